/*
 * Declares a per capita window whose behaviour comes from RecreateFilesWindow.
 */
#pragma once

#include "distribution/RecreateFilesWindow.h"

class frmPCCreateDistributionFile : public RecreateFilesWindow
{
    Q_OBJECT
public:
    explicit frmPCCreateDistributionFile(QWidget* parent = nullptr);
};
