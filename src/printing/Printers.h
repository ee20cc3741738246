#pragma once

#include <QString>
#include <QStringList>

class Canvas;

// The installed printers by device name, and the printer object of each.
class Printers
{
public:
    virtual ~Printers() = default;
    // The installed printers in the order the system lists them.
    virtual QStringList deviceNames() const = 0;
    // The system's default printer: the program's current printer until one is selected.
    virtual QString defaultDeviceName() const = 0;
    // The printer object of a device; it lives as long as the Printers.
    virtual Canvas& canvas(const QString& deviceName) = 0;
};

// The system's printers (CUPS queues, then the pseudo-printer "PDF") unless a test has put its
// own in place. Replacing them makes their default printer the current printer.
Printers& printers();
// nullptr puts the system's printers back; the caller keeps ownership.
void setPrinters(Printers* replacement);
// The system's printers, put in place at start-up by the printer device's layer (useSystemPrinters).
void setSystemPrinters(Printers* system);

// The program's current printer: every print goes here until the next selection.
Canvas& Printer();
QString currentPrinterName();
void setCurrentPrinterName(const QString& deviceName);
