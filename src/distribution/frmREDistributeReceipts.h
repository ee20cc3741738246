/*
 * Declares a real estate window whose behaviour comes from DistributeReceiptsWindow.
 */
#pragma once

#include "distribution/DistributeReceiptsWindow.h"

class frmREDistributeReceipts : public DistributeReceiptsWindow
{
    Q_OBJECT
public:
    explicit frmREDistributeReceipts(QWidget* parent = nullptr);
};
