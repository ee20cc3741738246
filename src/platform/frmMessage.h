#pragma once

#include "platform/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The texts a caller puts into the wait window, spacing as the collector sees it.
namespace WaitText {
inline const QString Searching = QStringLiteral("   ***  Searching  ***   ***  Please Wait  ***");
inline const QString SavingData = QStringLiteral("   ***  Saving Data  ***   ***  Please Wait  ***");
inline const QString Zipping = QStringLiteral(" ***  Zipping  File  *** ***  Please Wait  ***");
inline const QString Emailing = QStringLiteral(" ***  Emailing File  *** ***  Please Wait  ***");
inline const QString DataFileBusy = QStringLiteral(" ***  Data File In Use  *** ***  Please Wait  ***");
inline const QString RestoringData = QStringLiteral("  ***  Restoring Data  ***   ***  Please Wait  ***");
} // namespace WaitText

// The wait window: a small window of its own, centred on the main window, that the user cannot
// close. Callers go through WaitMessage.
class frmMessage : public QWidget
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmMessage(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* lblMessage = nullptr;
    // Shown only while the program waits for another program's lock on the data file.
    QPushButton* cmdStopWaiting = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
};

// The wait window for one piece of work: shows it (loading it when needed), sets the text unless
// it is the design text, and returns once the window is on the screen and drawn (or after a short
// bound), since the work then holds up the event loop; at the end puts the design text back and
// closes it.
class WaitMessage
{
public:
    explicit WaitMessage(const QString& text = WaitText::Searching);
    ~WaitMessage();
    WaitMessage(const WaitMessage&) = delete;
    WaitMessage& operator=(const WaitMessage&) = delete;

    // Another text for the next step of the same work (zipping, then mailing), drawn at once.
    void setText(const QString& text);

private:
    bool m_changed = false;
};

// The wait for the data file while another program holds its lock (db/DataFileWait.h), as the
// collector sees it: the wait window says " ***  Data File In Use  *** ***  Please Wait  ***" with a
// button "Stop Waiting", and stays the one window that takes the collector's clicks until the
// wait ends. The program's events run between the tries, so the window is drawn and the button
// answers. Put in place at start-up.
void useWaitWindowForDataFile();
