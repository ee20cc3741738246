#pragma once

#include "utilities/EmailDataFileWindow.h"

// Zip and Email Data File (Utilities menu).
class frmEmailDataFile : public EmailDataFileWindow
{
    Q_OBJECT
public:
    explicit frmEmailDataFile(QWidget* parent = nullptr);
};
