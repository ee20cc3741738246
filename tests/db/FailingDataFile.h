#pragma once

#include "FailingWrites.h"
#include "TestDatabase.h"

#include <stdexcept>

// A fresh data file whose connection writes through the failing layer.
struct FailingDataFile
{
    TestDatabase database{false};
    FailingWrites writes{database.dataFile()};
    FailingDataFile()
    {
        QString error;
        if (!Connection().open(database.dataSourceName(), &error))
            throw std::runtime_error(error.toStdString());
    }
};
