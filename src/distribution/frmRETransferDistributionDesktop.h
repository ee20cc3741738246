/*
 * Declares a real estate desktop window whose behaviour comes from TransferFilesWindow.
 */
#pragma once

#include "distribution/TransferFilesWindow.h"

class frmRETransferDistributionDesktop : public TransferFilesWindow
{
    Q_OBJECT
public:
    explicit frmRETransferDistributionDesktop(QWidget* parent = nullptr);
};
