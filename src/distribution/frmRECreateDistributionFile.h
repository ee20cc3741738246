/*
 * Declares a real estate window whose behaviour comes from RecreateFilesWindow.
 */
#pragma once

#include "distribution/RecreateFilesWindow.h"

class frmRECreateDistributionFile : public RecreateFilesWindow
{
    Q_OBJECT
public:
    explicit frmRECreateDistributionFile(QWidget* parent = nullptr);
};
