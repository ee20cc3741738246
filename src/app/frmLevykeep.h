#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;
class frmVorlane;

// The main window: the program. It opens the one connection of the tax year, carries the menu
// bar from which every task window is opened, and closing it ends the program.
class frmLevykeep : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmLevykeep(QWidget* parent = nullptr);
    ~frmLevykeep() override;

    // Start-up. False when it failed and the window has closed again (the program then ends).
    bool MDIForm_Load();
    // Shutdown, once the task windows are closed: the backup question, then the connection and
    // the splash window.
    void MDIForm_Unload();

    // A menu entry by its name (a sub-menu's entry is its menu action); nullptr when unknown.
    QAction* menuEntry(const QString& name) const;
    // Whether the entry's window is built (an entry waiting for its window stays disabled).
    bool hasClickHandler(const QString& name) const;

    QMdiArea* mdiArea = nullptr;
    QPointer<frmVorlane> splash;
    // The one entry that changes at run time.
    QAction* mnuREReportsPrintLeftForCollectionReportStLt = nullptr;

    // True from the moment start-up opens the connection; False again when opening it or the
    // repair failed. Only then does the shutdown ask about a backup.
    bool DatabaseOpened = false;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createMenus();
    // False with the driver's reason when the data source cannot be opened or its file not written.
    bool openDataSource(QString* reason);
    void readDistrictRow();
    void endStartup(const QString& text);
    // "Levykeep Database Not Available" with the reason under it, and the program ends.
    void notAvailable(const QString& reason);

    QHash<QString, QAction*> m_entries;
    QHash<QString, void (*)()> m_clicks;
    bool m_unloaded = false;
};
