#pragma once

#include "utilities/EmailDataFileWindow.h"

// The same for the county's IT office, named by [Mail] CountyOfficeName (its menu entry stays
// disabled).
class frmEmailDataFileCounty : public EmailDataFileWindow
{
    Q_OBJECT
public:
    explicit frmEmailDataFileCounty(QWidget* parent = nullptr);
};
