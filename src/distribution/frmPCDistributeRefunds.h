/*
 * Declares a per capita window whose behaviour comes from DistributeRefundsWindow.
 */
#pragma once

#include "distribution/DistributeRefundsWindow.h"

class frmPCDistributeRefunds : public DistributeRefundsWindow
{
    Q_OBJECT
public:
    explicit frmPCDistributeRefunds(QWidget* parent = nullptr);
};
