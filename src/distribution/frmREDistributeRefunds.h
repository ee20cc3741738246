/*
 * Declares a real estate window whose behaviour comes from DistributeRefundsWindow.
 */
#pragma once

#include "distribution/DistributeRefundsWindow.h"

class frmREDistributeRefunds : public DistributeRefundsWindow
{
    Q_OBJECT
public:
    explicit frmREDistributeRefunds(QWidget* parent = nullptr);
};
