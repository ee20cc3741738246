/*
 * Registers itself through setPrinters while it lives, and makes each device's recording canvas
 * when it is first asked for.
 */
#include "FakePrinters.h"

FakePrinters::FakePrinters(QStringList deviceNames) : m_names(std::move(deviceNames))
{
    setPrinters(this);
}

FakePrinters::~FakePrinters()
{
    setPrinters(nullptr);
}

RecordingCanvas& FakePrinters::recorder(const QString& deviceName)
{
    auto& slot = m_canvases[deviceName];
    if (!slot)
        slot = std::make_unique<RecordingCanvas>(deviceName);
    return *slot;
}
