#pragma once

#include "bills/LabelWindow.h"

// "Print 3 Up Labels" of the per capita taxpayers, in light cyan.
class frmPCPrint3UpLabels : public LabelWindow
{
    Q_OBJECT
public:
    explicit frmPCPrint3UpLabels(QWidget* parent = nullptr);
};
