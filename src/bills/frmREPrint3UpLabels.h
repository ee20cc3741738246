#pragma once

#include "bills/LabelWindow.h"

// "Print 3 Up Labels" of the real estate taxpayers.
class frmREPrint3UpLabels : public LabelWindow
{
    Q_OBJECT
public:
    explicit frmREPrint3UpLabels(QWidget* parent = nullptr);
};
