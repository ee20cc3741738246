/*
 * Declares a per capita e-mail window whose behaviour comes from TransferFilesWindow.
 */
#pragma once

#include "distribution/TransferFilesWindow.h"

class frmPCTransferDistributionEMail : public TransferFilesWindow
{
    Q_OBJECT
public:
    explicit frmPCTransferDistributionEMail(QWidget* parent = nullptr);
};
