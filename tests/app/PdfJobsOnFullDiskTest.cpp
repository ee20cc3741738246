/*
 * Prints each job of the table twice in one program session: first into a folder whose disk has
 * been filled up, then into a folder with room. The fixture starts the program on a small demo
 * district and picks the PDF printer, and a job's run function works the window as a collector
 * would. The output folder setting decides where a run writes. The first run must end in a printer
 * error that carries the system's reason and must leave no print file; the second must leave one
 * file and the completion message, which shows that the failure did no lasting harm to the window.
 */
#include "app/frmLevykeep.h"
#include "SystemReason.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintTaxBills.h"
#include "makedb/DemoDistrict.h"
#include "receipts/frmREReprintReceipt.h"
#include "reports/frmREPrintReceiptReport.h"

#include "DemoMainWindow.h"
#include "ScriptedDialogs.h"
#include "SmallFileSystem.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <cerrno>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// Declared ahead because PdfJob's run takes the fixture by reference, while the fixture itself is
// a TestWithParam<PdfJob> and so needs PdfJob complete.
class PdfJobsOnFullDisk;

// One job a collector prints on the PDF printer: the run, as the window's boxes and button take
// it, and what the window says once it has printed.
struct PdfJob
{
    const char* name;
    // Called twice on the same fixture, so it has to set every box it depends on. It returns the
    // window so that the test can check it after the failed run.
    std::function<QWidget*(PdfJobsOnFullDisk&)> run;
    QString completion;  // the end of the text of the completion message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PdfJob's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const PdfJob& job, std::ostream* os)
{
    *os << job.name;
}

// A failure the window leaves to the program's last-resort box is a fault here.
void click(QPushButton* button)
{
    // The click runs the button's handler before it returns, so an exception the handler lets out
    // arrives here. The failure is recorded without ending the test, and the checks after the run
    // still take place.
    try {
        QTest::mouseClick(button, Qt::LeftButton);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "left to the last-resort box: " << e.what();
    }
}

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The program on a small demo district, printing on the PDF printer.
class PdfJobsOnFullDisk : public ::testing::TestWithParam<PdfJob>
{
public:
    ScriptedDialogs dialogs;

    QString scalar(const QString& sql) { return database.scalar(sql).toString(); }

protected:
    void SetUp() override
    {
        ResetProgramState();
        ASSERT_NO_FATAL_FAILURE(startOnSmallDemo(database, main));
        setPrinters(nullptr);
        setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
    }

    void TearDown() override
    {
        closeProgram(main);
        dialogs.verify();
    }

    // The filler file does not match the pattern and is not counted. Sorting by name keeps the
    // joined list of names the same from run to run.
    static QStringList jobFiles(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("print-*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Members are destroyed from the last to the first, so the main window goes before the
    // database and the home folder, and the dialogs outlive all three.
    TempHome home;
    TestDatabase database;
    std::unique_ptr<frmLevykeep> main;
};

// Another file takes all the room the folder's disk has.
void fillUp(const QString& folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    // Unbuffered, so that each write reaches the file system and reports the full disk itself; a
    // buffered write could succeed in memory and fail only when flushed.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // A block that fits only in part still returns a positive count, so the loop goes on until a
    // write stores nothing or returns -1. The file stays behind and keeps the room taken.
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
}

// Turns the stored ISO form into what the date boxes are given: "2014-07-20" becomes "07/20/2014".
QString mmddyyyy(const QString& stored)
{
    return QDate::fromString(stored, Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy"));
}

const PdfJob Jobs[] = {
    {"TaxBillRun",
     [](PdfJobsOnFullDisk&) -> QWidget* {
         auto& w = windows().show<frmREPrintTaxBills>();
         w.txtBillNo->clear();
         typeInto(w.txtNumberOfMailers, QStringLiteral("300"));
         click(w.cmdOK);
         return &w;
     },
     QStringLiteral("Printing Complete.")},
    {"Receipt",
     [](PdfJobsOnFullDisk& t) -> QWidget* {
         auto& w = windows().show<frmREReprintReceipt>();
         w.txtRecnum->setText(t.scalar(QStringLiteral("Select Recnum from LKReceipt order by Recnum limit 1")));
         // setText moves no focus, so the handler for leaving the box is called directly.
         w.txtRecnum_LostFocus();
         // Queued before the click, because the input box is raised and answered while the click
         // is still running.
         t.dialogs.type(QStringLiteral("1"));
         click(w.cmdPrint);
         return &w;
     },
     QStringLiteral("Receipt Printed")},
    {"ReceiptReport",
     [](PdfJobsOnFullDisk& t) -> QWidget* {
         ReceiptReportOrder = "RECN";
         auto& w = windows().show<frmREPrintReceiptReport>();
         // The first and last dates in the table bound the report, so it covers the dated receipts
         // whatever dates the demo district has.
         typeInto(w.txtStartDateEntered, mmddyyyy(t.scalar(QStringLiteral("Select min(RDate) from LKReceipt"))));
         typeInto(w.txtEndDateEntered, mmddyyyy(t.scalar(QStringLiteral("Select max(RDate) from LKReceipt"))));
         click(w.cmdPrint);
         return &w;
     },
     QStringLiteral("Printing Complete.")},
    {"MailingLabels",
     [](PdfJobsOnFullDisk&) -> QWidget* {
         auto& w = windows().show<frmREPrint3UpLabels>();
         w.txtBillNo->clear();
         typeInto(w.txtNumberOfLabels, QStringLiteral("30"));
         typeInto(w.txtStartLabelNumber, QStringLiteral("1"));
         click(w.cmdPrint);
         return &w;
     },
     QStringLiteral(" Labels Printed.")},
};

} // namespace

TEST_P(PdfJobsOnFullDisk, FailsWithTheReasonAndLeavesNoFileAndTheWindowPrintsAgain)
{
    const PdfJob& job = GetParam();
    SmallFileSystem small(64);
    if (!small.ok())
        GTEST_SKIP() << small.why().toStdString();
    fillUp(small.path());
    Settings::setValue(QStringLiteral("Paths/OutputFolder"), small.path());

    const QPointer<QWidget> window = job.run(*this);
    EXPECT_EQ(jobFiles(small.path()).join(' ').toStdString(), "");
    const QString failure =
        QStringLiteral("The printer %1 could not finish printing: %2.").arg(small.path(), Reason);
    // An assertion rather than an expectation, since back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.shown().empty());
    const ScriptedDialogs::Box& last = dialogs.shown().back();
    EXPECT_EQ(last.title.toStdString(), "Printer Error");
    EXPECT_TRUE(saysWithReason(last.text, failure, ENOSPC));
    EXPECT_EQ(last.icon, DialogIcon::Critical);
    // Looks at every box, not just the last, because a completion message shown before the error
    // would be just as wrong.
    for (const ScriptedDialogs::Box& box : dialogs.shown())
        EXPECT_FALSE(box.text.endsWith(job.completion)) << box.text.toStdString();

    // The window is still there and prints once the folder has room.
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isEnabled());
    // Drops the boxes of the failed run, so that the checks below judge the second run alone.
    dialogs.clear();
    Settings::setValue(QStringLiteral("Paths/OutputFolder"), QString());
    // Asked for only after the setting has changed, so that it names the folder the second run
    // prints into.
    const QString roomy = Paths::outputFolder();
    job.run(*this);
    EXPECT_EQ(jobFiles(roomy).join(' ').toStdString(), "print-0001.pdf");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_TRUE(dialogs.shown().back().text.endsWith(job.completion)) << dialogs.shown().back().text.toStdString();
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Jobs, PdfJobsOnFullDisk, ::testing::ValuesIn(Jobs),
                         [](const ::testing::TestParamInfo<PdfJob>& info) { return std::string(info.param.name); });
