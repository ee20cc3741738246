#include "app/frmLevykeep.h"

#include "app/MenuTable.h"
#include "app/ProgramLook.h"
#include "app/frmVorlane.h"
#include "db/DatabaseConnection.h"
#include "db/DataFileWait.h"
#include "platform/Dialogs.h"
#include "platform/DrawNow.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/WindowRegistry.h"
#include "platform/Version.h"
#include "db/DatabaseConnection.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"
#include "bills/REAdjustRecord.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmScanData.h"
#include "platform/MainWindowCaption.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <vector>

frmLevykeep::frmLevykeep(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmLevykeep"));
    setWindowTitle(QStringLiteral("Ostrey County Levykeep"));
    // Every window under this one shows it in its title bar too.
    setWindowIcon(programIcon());
    mdiArea = new QMdiArea(this);
    // A task window larger than the work area (a small screen) opens at its top-left corner; the
    // area then scrolls to the rest of it, its title bar's buttons included.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    windows().setMainWindow(this, mdiArea);
    createMenus();
    RegisterScanWindow();
}

frmLevykeep::~frmLevykeep()
{
    if (windows().mainWindow() == this) {
        windows().setMainWindow(nullptr, nullptr);
        ScanOpener::setOpener({});
    }
}

void frmLevykeep::createMenus()
{
    // The open menu of each level while the table is walked.
    std::vector<QMenu*> open;
    for (const MenuEntry& e : menuTable()) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        open.resize(e.level);
        QMenu* parentMenu = e.level > 0 ? open[e.level - 1] : nullptr;
        const bool isMenu = &e + 1 != menuTable().data() + menuTable().size() && (&e + 1)->level > e.level;

        QAction* action = nullptr;
        if (isMenu) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            action = menu->menuAction();
            open.push_back(menu);
        } else if (caption == QLatin1String("-")) {
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu ? parentMenu->addAction(caption) : menuBar()->addAction(caption);
            if (e.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            if (e.click) {
                m_clicks.insert(name, e.click);
                connect(action, &QAction::triggered, this, Trapped(e.click));
            }
        }
        action->setObjectName(name);
        action->setVisible(!(e.state & MenuEntry::Hidden));
        action->setEnabled(!(e.state & MenuEntry::Disabled));
        m_entries.insert(name, action);
    }
    mnuREReportsPrintLeftForCollectionReportStLt = m_entries.value(QStringLiteral("mnuREReportsPrintLeftForCollectionReportStLt"));
}

QAction* frmLevykeep::menuEntry(const QString& name) const
{
    return m_entries.value(name);
}

bool frmLevykeep::hasClickHandler(const QString& name) const
{
    const auto click = m_clicks.value(name);
    return click != nullptr;
}

bool frmLevykeep::MDIForm_Load()
{
    showMaximized();
    setWindowTitle(MainWindowCaptionWithoutYear());
    splash = new frmVorlane(mdiArea);
    splash->Form_Load();
    // Opening the data source holds up the event loop (a large or busy file takes seconds): the
    // main window and the start-up screen go on the screen first.
    drawNow(*this);

    ClearStartupFlags();
    DatabaseOpened = true;
    QString reason;
    if (!openDataSource(&reason)) {
        notAvailable(reason);
        return false;
    }

    // A data file without its county rate row or its district row cannot be worked with; say
    // which row is missing and end, instead of going on with an empty tax year.
    try {
        RereadTaxYearAndCaption();
        readDistrictRow();
    } catch (const WaitStopped& e) {
        // The collector stopped waiting for another program's hold on the file: as a file that
        // could not be opened.
        Connection().close();
        notAvailable(e.text());
        return false;
    } catch (const DbError& e) {
        endStartup(e.text());
        return false;
    }
    return true;
}

void frmLevykeep::notAvailable(const QString& reason)
{
    // The reason underneath tells a missing data source from a read-only or busy data file, or a
    // wait for it that the collector stopped.
    QString text = DatabaseNotAvailableText;
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    dialogs().message(programTitle(), text, DialogIcon::None, DialogButtons::Ok);
    DatabaseOpened = false;
    close();
}

bool frmLevykeep::openDataSource(QString* reason)
{
    if (!Connection().open(QString::fromLatin1(Edition::DataSourceName), reason))
        return false;
    try {
        // Runs on every start.
        RepairAdjustmentCountySpecialCopies(Connection());
    } catch (const DbError& e) {
        *reason = e.text();
        Connection().close();
        return false;
    }
    return true;
}

void frmLevykeep::readDistrictRow()
{
    Recordset district = districtRow(Connection());
    // Only the street-light district shows its report; a null district leaves it hidden.
    const QVariant value = district[QStringLiteral("District")];
    mnuREReportsPrintLeftForCollectionReportStLt->setVisible(!value.isNull() && value.toString() == QLatin1String("39"));
}

void frmLevykeep::endStartup(const QString& text)
{
    dialogs().message(programTitle(), text, DialogIcon::Critical, DialogButtons::Ok);
    // The backup window needs the same rows; there is nothing to back up from here.
    DatabaseOpened = false;
    close();
}

void frmLevykeep::closeEvent(QCloseEvent* e)
{
    if (!m_unloaded) {
        m_unloaded = true;
        // Task windows close first, each with its own unload.
        windows().closeAllExcept();
        MDIForm_Unload();
    }
    e->accept();
}

void frmLevykeep::MDIForm_Unload()
{
    if (DatabaseOpened) {
        const DialogAnswer answer = dialogs().message(
            QStringLiteral("Backup Data"),
            QStringLiteral("It is recommended that you back up your data to avoid any accidentalal data loss. "
                           "Would you like to backup your data now?"),
            DialogIcon::Question, DialogButtons::YesNo);
        if (answer == DialogAnswer::Yes)
            windows().showModal<frmBackupData>();
    }
    // From here on nothing may stop the program from ending.
    try {
        Connection().close();
    } catch (...) {
    }
    if (splash)
        splash->close();
}
