/*
 * These tests drive the printer assignment from three sides: the tbl_Printers rows, the role
 * look-up that makes a stored name the current printer, and the window that edits the two names.
 * The fixture writes rows straight into the table, and rows() reads them back to check what a save
 * or a refused save left there. Dialogs are scripted and printers are fakes, so messages, the
 * current printer and the printed output can be examined after the call. A last group prints a
 * window's picture and uses the stored-name functions with no window.
 */
#include "FakePrinters.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "printing/PrinterSettings.h"
#include "printing/PrintHelpers.h"
#include "printing/frmSelectPrinter.h"
#include "platform/WindowRegistry.h"
#include "printing/WindowImage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh set of fakes beside the database that DatabaseTest supplies. A role may
// be given several rows, or none, so a test states its whole table through addPrinterRow before it
// acts.
class PrinterSettings : public DatabaseTest
{
protected:
    void addPrinterRow(const QString& type, const QString& device)
    {
        database.insert(QStringLiteral("tbl_Printers"), {{QStringLiteral("PrinterType"), type}, {QStringLiteral("DeviceName"), device}});
    }
    QStringList rows()
    {
        QStringList list;
        // Rows come back in the order they were inserted, which the comparisons below rely on: one
        // row Letter and PDF gives the text Letter=PDF.
        Recordset rs = database.db().open(QStringLiteral("Select * from tbl_Printers order by rowid"));
        for (; !rs.eof(); rs.moveNext())
            list.append(rs.text(QStringLiteral("PrinterType")) + QLatin1Char('=') + rs.text(QStringLiteral("DeviceName")));
        return list;
    }

    // The first name is the current printer at the start, and the order is the one the combo boxes
    // list. The apostrophe in the second name would break an SQL text built without quoting it.
    FakePrinters printers{{QStringLiteral("Office Laser"), QStringLiteral("Bob's Receipt"), QStringLiteral("PDF")}};
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PrinterSettings, EmptyTableStopsEveryRoleWithItsMessage)
{
    // The plain look-up reports a missing row by its result and shows nothing; the job form adds
    // the message. Four calls therefore leave two dialogs.
    EXPECT_FALSE(SelectPrinterByRole(PrinterRole::Letter));
    EXPECT_FALSE(SelectPrinterByRole(PrinterRole::Receipt));
    EXPECT_FALSE(SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterSizePrinter));
    EXPECT_FALSE(SelectPrinterForJob(PrinterRole::Receipt, PrinterMessages::NoReceiptPrinter));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Printer Error"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("There is currently no LETTER size printer assigned."));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("There is currently no receipt printer assigned."));
    EXPECT_EQ(currentPrinterName(), QStringLiteral("Office Laser"));  // the default stays

    // The five texts exactly as the windows show them.
    EXPECT_EQ(PrinterMessages::NoLetterSizePrinterLower, QStringLiteral("There is currently no letter size printer assigned."));
    EXPECT_EQ(PrinterMessages::NoLetterPrinter, QStringLiteral("There is currently no letter printer assigned."));
    EXPECT_EQ(PrinterMessages::NoLaserPrinter, QStringLiteral("There is currently no Laser size printer assigned."));
}

TEST_F(PrinterSettings, RoleSelectsTheInstalledPrinterByExactName)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("PDF"));
    addPrinterRow(QStringLiteral("Receipt"), QStringLiteral("Bob's Receipt"));
    EXPECT_TRUE(SelectPrinterByRole(PrinterRole::Receipt));
    EXPECT_EQ(currentPrinterName(), QStringLiteral("Bob's Receipt"));
    // Printer() has to hand out the selected device itself, not just report its name, so the
    // addresses are compared.
    EXPECT_EQ(&Printer(), &printers.recorder(QStringLiteral("Bob's Receipt")));
    EXPECT_TRUE(SelectPrinterByRole(PrinterRole::Letter));
    EXPECT_EQ(currentPrinterName(), QStringLiteral("PDF"));
}

TEST_F(PrinterSettings, UninstalledOrMiscasedPrinterLeavesTheCurrentOne)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("office laser"));
    addPrinterRow(QStringLiteral("Receipt"), QStringLiteral("Gone Printer"));
    // The current printer is moved off Office Laser first. Otherwise a look-up that ignored case
    // would select the printer already current and the test could not tell.
    setCurrentPrinterName(QStringLiteral("PDF"));
    // True here means that a row for the role was found, not that the printer changed. A caller
    // can go on with a different printer than the stored one.
    EXPECT_TRUE(SelectPrinterByRole(PrinterRole::Letter));
    EXPECT_EQ(currentPrinterName(), QStringLiteral("PDF"));
    EXPECT_TRUE(SelectPrinterByRole(PrinterRole::Receipt));
    EXPECT_EQ(currentPrinterName(), QStringLiteral("PDF"));
}

TEST_F(PrinterSettings, WindowStartsEmptyWithEveryPrinterListed)
{
    frmSelectPrinter w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Printer"));
    EXPECT_EQ(w.cboLetter->currentText(), QString());
    EXPECT_EQ(w.cboReceipt->currentText(), QString());
    // The casts give both boxes one common type, which the braced list needs for its element type
    // to be deduced.
    for (QComboBox* box : {static_cast<QComboBox*>(w.cboLetter), static_cast<QComboBox*>(w.cboReceipt)}) {
        // Three entries for three printers: the empty start is an empty text, not a blank item in
        // the list.
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(0), QStringLiteral("Office Laser"));
        EXPECT_EQ(box->itemText(2), QStringLiteral("PDF"));
    }
    EXPECT_EQ(w.lblLetter->text(), QStringLiteral("Letter Size Printer:"));
    EXPECT_EQ(w.lblReceipt->text(), QStringLiteral("Receipt Printer:"));
}

TEST_F(PrinterSettings, StoredNamesStayEvenWhenUninstalledAndTheLastRowWins)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Old Laser"));
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Retired Laser"));
    addPrinterRow(QStringLiteral("Other"), QStringLiteral("Plotter"));
    addPrinterRow(QStringLiteral("Receipt"), QStringLiteral("Bob's Receipt"));
    frmSelectPrinter w;
    w.Form_Load();
    // Neither Letter name is among the installed printers, so the box must show a text that its
    // list lacks. Rows are taken in turn and the later one replaces the earlier.
    EXPECT_EQ(w.cboLetter->currentText(), QStringLiteral("Retired Laser"));
    EXPECT_EQ(w.cboReceipt->currentText(), QStringLiteral("Bob's Receipt"));
}

TEST_F(PrinterSettings, OkNeedsBothBoxesAndLeavesTheTableAlone)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Old Laser"));
    const QStringList before = rows();
    frmSelectPrinter w;
    w.Form_Load();
    w.cboReceipt->setEditText(QString());
    w.cmdOK_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Select Printers"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Receipt Printer Must Be Specified"));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(rows(), before);

    // With both boxes empty the letter message comes up and the receipt one does not: the check
    // stops at the first empty box, so one click adds one dialog.
    w.cboLetter->setEditText(QString());
    w.cmdOK_Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Letter Printer Must Be Specified"));
    EXPECT_EQ(rows(), before);
}

TEST_F(PrinterSettings, EnterInAPrinterBoxPressesOk)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Office Laser"));
    // Shown through the registry, which also loads the stored names, as the last check on the
    // box's text relies on. The matching unload at the end takes the window away again.
    frmSelectPrinter& w = windows().show<frmSelectPrinter>();
    // No receipt printer is stored, so the message about it is the proof that the key reached the
    // OK handler.
    QTest::keyClick(w.cboLetter->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Receipt Printer Must Be Specified"));
    EXPECT_EQ(w.cboLetter->currentText(), QStringLiteral("Office Laser"));
    windows().unload(&w);
}

TEST_F(PrinterSettings, OkLeavesExactlyTwoRowsWithApostrophesKept)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("A"));
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("B"));
    addPrinterRow(QStringLiteral("Receipt"), QStringLiteral("C"));
    addPrinterRow(QStringLiteral("Other"), QStringLiteral("D"));
    frmSelectPrinter w;
    w.Form_Load();
    // The drop-down handler comes before the choice, as it does when a user opens the list. Index
    // 1 is Bob's Receipt in both boxes.
    w.cboLetter_DropDown();
    w.cboLetter->setCurrentIndex(1);
    w.cboReceipt_DropDown();
    w.cboReceipt->setCurrentIndex(1);  // the same printer for both roles is allowed
    w.cmdOK_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    // Saving replaces the whole table: both old Letter rows, the Receipt row and even the row of
    // the unrelated role are gone.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Letter=Bob's Receipt"), QStringLiteral("Receipt=Bob's Receipt")}));

    // Found again unchanged, by the window and by the role look-up.
    frmSelectPrinter again;
    again.Form_Load();
    EXPECT_EQ(again.cboLetter->currentText(), QStringLiteral("Bob's Receipt"));
    EXPECT_TRUE(SelectPrinterByRole(PrinterRole::Letter));
    EXPECT_EQ(currentPrinterName(), QStringLiteral("Bob's Receipt"));
}

TEST_F(PrinterSettings, CancelTouchesNothing)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Old Laser"));
    frmSelectPrinter w;
    w.Form_Load();
    // Both boxes are changed before cancelling, so a save on this path would show as a changed
    // Letter row and a new Receipt row.
    w.cboLetter->setCurrentIndex(0);
    w.cboReceipt->setCurrentIndex(0);
    w.cmdCancel_Click();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Letter=Old Laser")});
}

TEST_F(PrinterSettings, TypingChangesNothingChoosingFromTheListDoes)
{
    frmSelectPrinter w;
    w.Form_Load();
    w.cboLetter->setCurrentIndex(0);
    // The keys cover typing, erasing in both directions and stepping through the list; Down would
    // otherwise move from index 0 to index 1.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Down, Qt::Key_Delete}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_X ? QStringLiteral("x") : QString());
        QApplication::sendEvent(w.cboLetter->lineEdit(), &press);
        EXPECT_EQ(w.cboLetter->currentText(), QStringLiteral("Office Laser"));
    }
    // Nor does the mouse wheel turn a closed box to another printer.
    for (int delta : {-120, 120}) {
        // A delta of 120 is one notch. From index 0 the downward notch is the one that could move
        // to the next printer, so it goes first.
        QWheelEvent wheel(QPointF(5, 5), w.cboLetter->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.cboLetter, &wheel);
        EXPECT_EQ(w.cboLetter->currentText(), QStringLiteral("Office Laser"));
    }
    EXPECT_TRUE(w.cboLetter->lineEdit()->isReadOnly());
    // Opening the list lifts the read-only state, and the key press handler sets it again. The
    // handler takes the key by reference and returns 0 in it to swallow the character.
    w.cboLetter_DropDown();
    EXPECT_FALSE(w.cboLetter->lineEdit()->isReadOnly());
    w.cboLetter->setCurrentIndex(2);
    EXPECT_EQ(w.cboLetter->currentText(), QStringLiteral("PDF"));
    int key = 'a';
    w.cboLetter_KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(w.cboLetter->lineEdit()->isReadOnly());
}

TEST_F(PrinterSettings, ScreenPrintGoesOnOnePageOfTheCurrentPrinter)
{
    QLabel window(QStringLiteral("Query Taxpayers"));
    window.resize(400, 300);
    RecordingCanvas& laser = printers.recorder(QStringLiteral("Office Laser"));
    // Both styles are switched on beforehand so that the checks at the end show the print turning
    // them off, not merely finding them off.
    laser.setFontItalic(true);
    laser.setFontUnderline(true);
    PrintWindowImage(&window);
    // A finished document is expected, so the call must close its own job; the caller does not end
    // it.
    ASSERT_EQ(laser.documents().size(), 1);
    EXPECT_EQ(laser.documents()[0].pages, 1);
    ASSERT_EQ(laser.pictures().size(), 1);
    EXPECT_EQ(laser.pictures()[0].rect.topLeft(), QPointF(0, 0));
    EXPECT_GT(laser.pictures()[0].rect.width(), 0);
    EXPECT_FALSE(laser.fontItalic());
    EXPECT_FALSE(laser.fontUnderline());
}

TEST_F(PrinterSettings, StoredPrintersReadAndReplacedWithoutTheWindow)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Old Letter"));
    addPrinterRow(QStringLiteral("Receipt"), QStringLiteral("Old Receipt"));
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Office Laser"));
    addPrinterRow(QStringLiteral("letter"), QStringLiteral("Miscased"));  // the role exactly
    // The third row replaces the first for the letter printer. The fourth comes later still but is
    // passed over because its role differs in case.
    const StoredPrinters stored = readStoredPrinters(database.db());
    EXPECT_EQ(stored.letter, QStringLiteral("Office Laser"));
    EXPECT_EQ(stored.receipt, QStringLiteral("Old Receipt"));

    // Bob's Laser is not installed, yet it is stored as given: saving does not check names against
    // the printers. The four earlier rows give way to two.
    saveStoredPrinters(database.db(), {QStringLiteral("Bob's Laser"), QStringLiteral("Bob's Receipt")});
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Letter=Bob's Laser"), QStringLiteral("Receipt=Bob's Receipt")}));
}
