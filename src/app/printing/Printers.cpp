/*
 * Keeps the list of printers and the name of the current one, and hands out the canvas to print
 * on. Printer() looks up the current name, then asks printers() for its canvas; that is the
 * system's list unless setPrinters() has put another in its place. The state is global to the
 * program and has no locking.
 */
#include "app/printing/Printers.h"

#include "app/printing/PrinterCanvas.h"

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
        // With no default printer on the system, the PDF pseudo-printer takes its place, so there
        // is always a name to use.
        return name.isEmpty() ? PrinterCanvas::pdfDeviceName() : name;
    }

    Canvas& canvas(const QString& deviceName) override
    {
        // The lookup adds an empty slot for a new name, filled just below. Later calls get the
        // same canvas with its settings, and references stay valid because slots are not removed.
        auto& slot = m_canvases[deviceName];
        if (!slot)
            slot = std::make_unique<PrinterCanvas>(deviceName);
        return *slot;
    }

private:
    std::map<QString, std::unique_ptr<PrinterCanvas>> m_canvases;
};

Printers* g_replacement = nullptr;
QString g_current;
// Tells whether g_current holds a choice, so that an empty name can be one too.
bool g_currentChosen = false;

SystemPrinters& systemPrinters()
{
    static SystemPrinters p;
    return p;
}

} // namespace

Printers& printers()
{
    return g_replacement ? *g_replacement : static_cast<Printers&>(systemPrinters());
}

void setPrinters(Printers* replacement)
{
    g_replacement = replacement;
    // The old name may mean nothing to the new list, so the next question takes that list's
    // default.
    g_currentChosen = false;
}

QString currentPrinterName()
{
    if (!g_currentChosen) {
        // The default is asked for once and kept: a later change of the system's default is not
        // followed.
        g_current = printers().defaultDeviceName();
        g_currentChosen = true;
    }
    return g_current;
}

void setCurrentPrinterName(const QString& deviceName)
{
    g_current = deviceName;
    g_currentChosen = true;
}

Canvas& Printer()
{
    return printers().canvas(currentPrinterName());
}
