/*
 * Offers the printers Qt reports, plus a PDF device, through the Printers interface, and makes
 * each device's canvas on first request.
 */
#include "printing/SystemPrinters.h"

#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"

#include <QPrinterInfo>
#include <map>
#include <memory>

namespace {

class SystemPrinters : public Printers
{
public:
    QStringList deviceNames() const override
    {
        QStringList names = QPrinterInfo::availablePrinterNames();
        names.append(PrinterCanvas::pdfDeviceName());
        return names;
    }

    QString defaultDeviceName() const override
    {
        const QString name = QPrinterInfo::defaultPrinterName();
        return name.isEmpty() ? PrinterCanvas::pdfDeviceName() : name;
    }

    Canvas& canvas(const QString& deviceName) override
    {
        // A new name gets an empty slot here, filled once; later calls return the same canvas,
        // with whatever settings it has by then.
        auto& slot = m_canvases[deviceName];
        if (!slot)
            slot = std::make_unique<PrinterCanvas>(deviceName);
        return *slot;
    }

private:
    std::map<QString, std::unique_ptr<PrinterCanvas>> m_canvases;
};

} // namespace

void useSystemPrinters()
{
    // Static, so the pointer handed over outlives this call.
    static SystemPrinters p;
    setSystemPrinters(&p);
}
