/*
 * Declares a per capita desktop window whose behaviour comes from TransferFilesWindow.
 */
#pragma once

#include "distribution/TransferFilesWindow.h"

class frmPCTransferDistributionDesktop : public TransferFilesWindow
{
    Q_OBJECT
public:
    explicit frmPCTransferDistributionDesktop(QWidget* parent = nullptr);
};
