#pragma once

#include "RecordingCanvas.h"
#include "printing/Printers.h"

#include <map>
#include <memory>

// A fixed list of installed printers, each a recording canvas. Puts itself in place of the
// system's printers for its lifetime; the first printer is the default.
class FakePrinters : public Printers
{
public:
    explicit FakePrinters(QStringList deviceNames = {QStringLiteral("Office Laser"), QStringLiteral("Receipt Printer")});
    ~FakePrinters() override;
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;

    QStringList deviceNames() const override { return m_names; }
    QString defaultDeviceName() const override { return m_names.value(0); }
    Canvas& canvas(const QString& deviceName) override { return recorder(deviceName); }

    // The recording canvas of a device (made on first use, also for a name not installed).
    RecordingCanvas& recorder(const QString& deviceName);

private:
    QStringList m_names;
    std::map<QString, std::unique_ptr<RecordingCanvas>> m_canvases;
};
