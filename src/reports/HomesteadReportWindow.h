#pragma once

// The window both homestead reports share: Preview, Print and Exit over the progress display of
// a run (control, map and name of the bill being read). Each report derives from it with its
// caption, its map boxes, and how it gathers and draws.

#include "platform/ReportWindowControls.h"
#include "db/CurrentBill.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

class DatabaseConnection;
class ReportPages;

class HomesteadReportWindow : public QWidget, public BillProgressControls
{
    Q_OBJECT
public:
    // map3Limit, map4Limit: what the first two map boxes hold.
    HomesteadReportWindow(const QString& caption, int map3Limit, int map4Limit, QWidget* parent);

    void Form_Load();
    void cmdExit_Click();
    // The print run; true when it completed (the window has then closed).
    virtual bool cmdPrint_Click() = 0;
    virtual void cmdPrintPreview_Click() = 0;

    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    struct Report
    {
        QString completionTitle;
        // Reads the run's rows; a text is why there is no report.
        std::function<QString(DatabaseConnection&)> gather;
        // Draws the report; a text is the integrity stop that ended it.
        std::function<QString(ReportPages&)> draw;
    };
    // Portrait letter at Arial 10 bold; a completed run or an integrity stop closes the window.
    bool runPrint(const Report& report);
    // Landscape letter at Arial 8 bold on a surface 1.4 printer pages wide; printAgain is the
    // preview's Print button.
    void runPreview(const Report& report, std::function<void()> printAgain);

private:
    void createControls(int map3Limit, int map4Limit);
};
