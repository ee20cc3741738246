/*
 * Declares a real estate e-mail window whose behaviour comes from TransferFilesWindow.
 */
#pragma once

#include "distribution/TransferFilesWindow.h"

class frmRETransferDistributionEMail : public TransferFilesWindow
{
    Q_OBJECT
public:
    explicit frmRETransferDistributionEMail(QWidget* parent = nullptr);
};
