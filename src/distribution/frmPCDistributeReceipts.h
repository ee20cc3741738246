/*
 * Declares a per capita window whose behaviour comes from DistributeReceiptsWindow.
 */
#pragma once

#include "distribution/DistributeReceiptsWindow.h"

class frmPCDistributeReceipts : public DistributeReceiptsWindow
{
    Q_OBJECT
public:
    explicit frmPCDistributeReceipts(QWidget* parent = nullptr);
};
