/*
 * Holds the current printer by name and finds its canvas in the set in force, a replacement going
 * before the system's. The default is read on first request and then kept until a selection or a
 * change of set.
 */
#include "printing/Printers.h"

#include <stdexcept>

namespace {

Printers* g_replacement = nullptr;
QString g_current;
bool g_currentChosen = false;

Printers* g_system = nullptr;

Printers& systemPrinters()
{
    if (!g_system)
        throw std::logic_error("no printers: the system's printers were not put in place");
    return *g_system;
}

} // namespace

Printers& printers()
{
    return g_replacement ? *g_replacement : systemPrinters();
}

void setPrinters(Printers* replacement)
{
    g_replacement = replacement;
    g_currentChosen = false;
}

QString currentPrinterName()
{
    if (!g_currentChosen) {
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

void setSystemPrinters(Printers* system)
{
    g_system = system;
    // While a replacement is in force, the current name did not come from the system's set, so it
    // stays.
    if (!g_replacement)
        g_currentChosen = false;
}
