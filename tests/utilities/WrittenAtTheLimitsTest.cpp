#include "CollectorHands.h"
#include "DataFileRows.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"
#include "SmallDemoDistrict.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "WholeRows.h"

#include "addresses/AddressChange.h"
#include "addresses/frmPCAddressChange.h"
#include "addresses/frmREAddressChange.h"
#include "addresses/frmREMortgageCompanies.h"
#include "bills/PCAdjustRecording.h"
#include "bills/REAdjustRecord.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmREAdjustTaxBill.h"
#include "common/Keys.h"
#include "db/ColumnLimits.h"
#include "db/SqliteFile.h"
#include "distribution/frmREDistributeReceipts.h"
#include "makedb/DemoDistrict.h"
#include "payments/ReceivePayment.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmPCRefund.h"
#include "payments/frmREReceivePayment.h"
#include "payments/frmRERefund.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "platform/WindowRegistry.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREVoidReceipt.h"
#include "printing/frmSelectPrinter.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmEditSpecialTaxpayers.h"
#include "utilities/frmLateBillingRoutines.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmMaintainMillagesSchool.h"
#include "utilities/frmMaintainMillagesTownship.h"
#include "utilities/frmRestoreData.h"
#include "utilities/RateRows.h"
#include "utilities/SpecialTaxesStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

using namespace hands;

namespace {

// The day of the walk, in the edition's tax year, as the data file and the receipt numbers hold it.
const QDate Today(Edition::TaxYear, 5, 15);
const QString TodayIso = Today.toString(Qt::ISODate);
const QString TodayRecnum = Today.toString(QStringLiteral("yyyyMMdd"));
const QString YearText = QString::number(Edition::TaxYear);

// Answers as a collector who goes on: Yes and OK to every question, No to printing, and the
// offered text in an input box. Every box is recorded.
class GoingOnDialogs : public ScriptedDialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon icon, DialogButtons buttons) override
    {
        const bool printing = text.contains(QLatin1String("print"), Qt::CaseInsensitive);
        switch (buttons) {
        case DialogButtons::Ok: break;
        case DialogButtons::YesNo:
        case DialogButtons::YesNoCancel: answer(printing ? DialogAnswer::No : DialogAnswer::Yes); break;
        default: answer(DialogAnswer::Ok); break;
        }
        return ScriptedDialogs::message(title, text, icon, buttons);
    }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& defaultText) override
    {
        type(defaultText);
        return ScriptedDialogs::input(title, prompt, defaultText);
    }
};

// A text of n copies of c, typed where a box takes fewer: the box keeps what its column holds.
QString letters(int n, char c = 'W')
{
    return QString(n, QLatin1Char(c));
}

// The last entry of an action list, "Add A New Tax Bill To The Duplicate", picked with the End key.
void pickAdd(QComboBox* action)
{
    pickLast(action);
    ASSERT_EQ(action->currentText(), "Add A New Tax Bill To The Duplicate");
}

// The box clicked and text typed over what it holds. A window that moves the focus on as the
// previous box is left (a payor looked up) gets it back by a second click; a box scrolled out of
// the main window's sight takes the focus as Tab would give it.
void fill(QWidget* box, const QString& text)
{
    QWidget* top = box->window();
    QWidget* under = top->childAt(box->mapTo(top, box->rect().center()));
    if (under == box || box->isAncestorOf(under)) {
        click(box);
        if (!box->hasFocus())
            click(box);
    } else {
        box->setFocus(Qt::TabFocusReason);
        settle();
    }
    SCOPED_TRACE(box->toolTip().toStdString());
    typeOver(box, text);
}

// A real estate owner's name, co-owner and address lines, each typed past its 50 characters.
struct OwnerBoxes
{
    QLineEdit *name, *coOwner, *addr1, *addr2;
};
void fillOwner(const OwnerBoxes& b)
{
    fill(b.name, letters(60, 'N'));
    fill(b.coOwner, letters(60, 'O'));
    fill(b.addr1, letters(60, 'A'));
    fill(b.addr2, letters(60, 'B'));
}
const QVariantMap OwnerAtLimits{{"Name", letters(50, 'N')},
                                {"CoOwner", letters(50, 'O')},
                                {"Addr1", letters(50, 'A')},
                                {"Addr2", letters(50, 'B')}};

// A per capita taxpayer's name parts, care-of line and street, each typed past its width.
struct PersonBoxes
{
    QLineEdit *prefix, *fName, *mName, *lName, *suffix, *relationship, *addr1, *streetNumber, *streetName;
};
void fillPerson(const PersonBoxes& b)
{
    fill(b.prefix, letters(40, 'P'));
    fill(b.fName, letters(60, 'F'));
    fill(b.mName, letters(60, 'M'));
    fill(b.lName, letters(60, 'L'));
    fill(b.suffix, letters(40, 'S'));
    fill(b.relationship, letters(60, 'H'));
    fill(b.addr1, letters(60, 'A'));
    fill(b.streetNumber, letters(20, '9'));
    fill(b.streetName, letters(60, 'T'));
}
const QVariantMap PersonAtLimits{{"Prefix", letters(30, 'P')},       {"FName", letters(50, 'F')},
                                 {"MName", letters(50, 'M')},        {"LName", letters(50, 'L')},
                                 {"Suffix", letters(30, 'S')},       {"Relationship", letters(50, 'H')},
                                 {"Addr1", letters(50, 'A')},        {"StreetNumber", letters(10, '9')},
                                 {"StreetName", letters(50, 'T')}};

// The sort name and the print address built from those parts: last name, suffix, a comma, prefix,
// first and middle names; street number and street name.
const QString PersonSortName = letters(50, 'L') + " " + letters(30, 'S') + ", " + letters(30, 'P') + " " +
                               letters(50, 'F') + " " + letters(50, 'M');
const QString PersonPrintAddress = letters(10, '9') + " " + letters(50, 'T');

// A payor's or payee's name, address lines, city, state and ZIP code, each typed past its limit.
struct PostalBoxes
{
    QLineEdit *name, *addr1, *addr2, *city;
    QComboBox* state;
    QLineEdit *zip, *zip2;
};
void fillPostal(const PostalBoxes& b)
{
    fill(b.name, letters(60, 'N'));
    fill(b.addr1, letters(60, 'A'));
    fill(b.addr2, letters(60, 'B'));
    fill(b.city, letters(60, 'C'));
    fill(b.state, letters(300, 'S'));
    fill(b.zip, "123456");
    fill(b.zip2, "98765");
}

// What a window's name boxes were typed with, at their limits, and its city box.
struct NamesTyped
{
    QVariantMap atLimits;
    QWidget* city;
};

const QString LongPrinter = letters(127, 'Q');

// A written row and every column it must hold, the values at their limits among them.
struct Written
{
    QString sql;
    QVariantMap columns;
};

// A row of table as an insert that names none of its columns leaves it: texts empty, numbers 0,
// dates null.
QVariantMap emptyRow(const QString& file, const QString& table)
{
    QVariantMap row;
    for (const QStringList& c : directRows(file, QStringLiteral("pragma table_info(%1)").arg(table))) {
        const QString type = c.value(2).toUpper();
        if (type == "DATE")
            row[c.value(1)] = QVariant();
        else if (type.contains("CHAR") || type == "TEXT")
            row[c.value(1)] = QString();
        else
            row[c.value(1)] = 0.0;
    }
    return row;
}

// The update that gives a bill of the data file the texts named.
QString setTexts(const QString& table, const QString& billNo, const QVariantMap& texts)
{
    QStringList sets;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        sets << QStringLiteral("%1 = '%2'").arg(it.key(), it.value().toString());
    return QStringLiteral("Update %1 set %2 where trim(BillNo) = '%3'").arg(table, sets.join(", "), billNo);
}

// A real estate bill's texts, each at its column's width.
const QVariantMap PropertyAtLimits =
    WithColumns(OwnerAtLimits, {{"Map3", letters(8, '3')},     {"Map4", letters(6, '4')},     {"Map5", letters(9, '5')},
                                {"City", letters(35, 'C')},    {"State", "PA"},               {"ZipCode", "12345"},
                                {"ZipCode2", "9876"},          {"Desc1", letters(50, 'D')},   {"Desc2", letters(50, 'E')},
                                {"Desc3", letters(50, 'F')},   {"DeedBook", letters(6, '7')}, {"DeedPage", letters(4, '8')},
                                {"LandUse", letters(255, 'U')}, {"Acreage", letters(10, '1')}});

// The number an added bill takes from its counter: "A" and four digits.
QString addedBillNo(int counter)
{
    return "A" + QString::number(counter).rightJustified(4, QLatin1Char('0'));
}

// The log row of a bill added today under control number 123456, its reason typed past its 30.
QVariantMap addsRow(const QString& billNo)
{
    return {{"Control", "123456"}, {"BillNo", billNo}, {"AdjDate", TodayIso}, {"Reason", letters(30, 'R')}};
}

// A taxing body as a payment takes it: its flag on the receipt, its period on the fixed day and
// its amount columns by their face names.
struct PaidBody
{
    QString flag, period;
    QStringList items;
};

// The bodies of a kind, "LK" or "PC". On the fixed day the county and the municipality, billed
// early, are at face (discount to April 30, penalty from July 1); the school, billed late, is at
// discount to September 30.
std::vector<PaidBody> bodiesOf(const QString& kind)
{
    if (kind == "LK")
        return {{"CPayFlag", "F", {"County", "Library", "C1Face"}},
                {"TPayFlag", "F", {"Twp", "S1Face", "S2Face", "S3Face"}},
                {"SPayFlag", "D", {"School", "Sch1Face"}}};
    return {{"CPayFlag", "F", {"CPerCapita", "COccupation"}},
            {"TPayFlag", "F", {"TPerCapita", "TOccupation"}},
            {"SPayFlag", "D", {"SPerCapita", "SOccupation"}}};
}

// Money to the cent's hundredth, as the data file keeps it.
double money(double v)
{
    return std::round(v * 10000) / 10000;
}

// A receipt's amounts and flags for the bodies paid from the bill: each item's face, and its
// discount or penalty difference (that period's column less the face) in its period only. A body
// whose face items come to nothing is not ticked: its columns 0 and its flag blank.
QVariantMap paidAmounts(const QVariantMap& bill, const std::vector<PaidBody>& bodies)
{
    QVariantMap row;
    for (const PaidBody& b : bodies) {
        double face = 0;
        for (const QString& item : b.items)
            face += bill[item].toDouble();
        const bool paid = face > 0;
        row[b.flag] = paid ? b.period : QStringLiteral(" ");
        for (const QString& item : b.items) {
            const double f = bill[item].toDouble();
            row[item] = paid ? f : 0.0;
            row["D" + item] = paid && b.period == "D" ? money(bill["D" + item].toDouble() - f) : 0.0;
            row["P" + item] = paid && b.period == "P" ? money(bill["P" + item].toDouble() - f) : 0.0;
        }
    }
    return row;
}

// The demo district's data file, the program started on it; the cases drive its windows.
class WrittenAtTheLimits : public ::testing::Test
{
public:
    void SetUp() override { StartOnSmallDemoDistrict(database, shown); }
    void TearDown() override { ResetProgramState(); }

    template <class W>
    W& open()
    {
        return OpenActive<W>();
    }

    // A bill of the kind's duplicate that is still unpaid, with no version and no address change.
    QString unpaidBill(const QString& master) { return FirstUnpaidBill(database, master); }

    // The number the kind's next receipt of today takes ("LK" or "PC").
    QString nextRecnum(const QString& kind)
    {
        return TodayRecnum + QString::number(database.scalar("Select ReceiptNum from " + kind + "ReceiptNum").toInt())
                                 .rightJustified(4, QLatin1Char('0'));
    }

    // A bill paid with 100.00 more than it owes, the payor's boxes and then the refund's typed past
    // their limits, the whole overpayment refunded to the payee typed. kind: "LK" or "PC".
    template <class Payment, class Refund>
    std::vector<Written> paymentAndRefund(const QString& kind)
    {
        const QString master = kind == "LK" ? "LKMaster" : "PCMaster";
        const QString billNo = unpaidBill(master);
        const QVariantMap bill = database.row("Select * from " + master + " where trim(BillNo) = '" + billNo + "'");
        const QString recnum = nextRecnum(kind);
        Payment& w = open<Payment>();
        fill(w.txtBillNo, billNo);
        tab();
        fillPostal({w.txtPayor, w.txtPAddr1, w.txtPAddr2, w.txtPCity, w.cboPState, w.txtPZipCode, w.txtPZipCode2});
        fill(w.txtChecknum, letters(90, 'K'));
        tab();
        const double due = w.txtAmount->text().remove('$').remove(',').toDouble();
        EXPECT_GT(due, 0.0);
        fill(w.txtAmount, QString::number(due + 100, 'f', 2));
        tab();
        if (w.chkPrintReceipt->isChecked())
            click(w.chkPrintReceipt);
        shown.onModal([&](QWidget& window) {
            auto& r = static_cast<Refund&>(window);
            fill(r.txtRefund, "100");
            tab();
            fillPostal({r.txtName, r.txtAddr1, r.txtAddr2, r.txtCity, r.cboState, r.txtZipCode, r.txtZipCode2});
            fill(r.txtDesc1, letters(60, 'R'));
            click(r.cmdApplyRefund);
        });
        click(w.cmdAccept);
        // A body owing nothing on its face is left unticked and unpaid.
        const std::vector<PaidBody> bodies = bodiesOf(kind);
        QVariantMap receipt = WithColumns(
            emptyRow(database.dataFile(), kind + "Receipt"),
            {{"Control", bill["Control"]}, {"BillNo", bill["BillNo"]}, {"AdjNo", 0}, {"Recnum", recnum},
             {"Name", bill["Name"].toString().trimmed()}, {"RDate", TodayIso}, {"Overage", 0}, {"Refund", 100},
             {"Payor", letters(50, 'N')}, {"PAddr1", letters(50, 'A')}, {"PAddr2", letters(50, 'B')},
             {"PCity", letters(25, 'C')}, {"PState", letters(2, 'S')}, {"PZipCode", "12345"},
             {"PZipCode2", "9876"}, {"Checknum", letters(80, 'K')}, {"CDisbNum", "      "},
             {"TDisbNum", "      "}, {"SDisbNum", "      "}});
        receipt = WithColumns(receipt, paidAmounts(bill, bodies));
        QVariantMap refund = WithColumns(
            emptyRow(database.dataFile(), kind + "Refund"),
            {{"Control", bill["Control"]}, {"BillNo", bill["BillNo"]}, {"AdjNo", 0}, {"RecNum", recnum},
             {"RecNumID", 1}, {"Refund", 100}, {"DisbNum", YearText + "00"}, {"RDate", TodayIso}});
        // The per capita refund window's boxes take 30 characters of name, address and reason.
        const int line = kind == "LK" ? 50 : 30;
        refund = WithColumns(refund, {{"Name", letters(line, 'N')}, {"Addr1", letters(line, 'A')},
                                      {"Addr2", letters(line, 'B')}, {"City", letters(25, 'C')},
                                      {"State", letters(2, 'S')}, {"ZipCode", "12345"}, {"ZipCode2", "9876"},
                                      {"Desc1", letters(line, 'R')}});
        if (kind == "LK") {
            const QVariantMap map{{"Map3", bill["Map3"].toString().trimmed()},
                                  {"Map4", bill["Map4"].toString().trimmed()},
                                  {"Map5", bill["Map5"].toString().trimmed()}};
            receipt = WithColumns(receipt, WithColumns(map, {{"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", " "}}));
            refund = WithColumns(refund, map);
        }
        return {{QStringLiteral("Select * from %1Receipt where Recnum like '%2%'").arg(kind, TodayRecnum), receipt},
                {QStringLiteral("Select * from %1Refund where RecNum like '%2%'").arg(kind, TodayRecnum), refund}};
    }

    // The receipt written today voided, its reason typed past its limit: the void is the receipt
    // with every amount negated, its distribution numbers kept aside and its own left blank.
    template <class Void>
    std::vector<Written> voided(const QString& kind)
    {
        const QVariantMap receipt =
            database.row(QStringLiteral("Select * from %1Receipt where Recnum like '%2%'").arg(kind, TodayRecnum));
        const QString recnum = receipt["Recnum"].toString();
        Void& w = open<Void>();
        fill(w.txtRecnum, recnum);
        fill(w.txtReason, letters(60, 'V'));
        click(w.cmdAccept);
        QStringList kept{"Control", "BillNo",   "AdjNo",  "Recnum",    "Name",     "RDate",  "Payor", "PAddr1",
                         "PAddr2",  "PCity",    "PState", "PZipCode",  "PZipCode2", "Checknum", "CPayFlag",
                         "TPayFlag", "SPayFlag"};
        QStringList negated{"Overage", "Refund"};
        for (const PaidBody& b : bodiesOf(kind))
            for (const QString& item : b.items)
                negated << item << "D" + item << "P" + item;
        if (kind == "LK") {
            kept << "Map3" << "Map4" << "Map5" << "Pay1Flag" << "Pay2Flag" << "Pay3Flag";
            negated << "Payment1" << "Payment2" << "Payment3" << "PenPayment1" << "PenPayment2" << "PenPayment3";
        }
        QVariantMap row = emptyRow(database.dataFile(), kind + "VoidReceipt");
        for (const QString& c : kept)
            row[c] = receipt[c];
        for (const QString& c : negated)
            row[c] = -receipt[c].toDouble();
        row = WithColumns(row, {{"RCDisbNum", receipt["CDisbNum"]}, {"RTDisbNum", receipt["TDisbNum"]},
                                {"RSDisbNum", receipt["SDisbNum"]}, {"VDate", TodayIso},
                                {"Reason", letters(50, 'V')}, {"CDisbNum", "      "}, {"TDisbNum", "      "},
                                {"SDisbNum", "      "}, {"SysDate", TodayIso}});
        return {{QStringLiteral("Select * from %1VoidReceipt where Recnum = '%2'").arg(kind, recnum), row}};
    }

    // A bill's mailing address changed: the names typed past their limits by typeNames, the city,
    // state and ZIP code past theirs, a reason of 60 characters, and "USPS Address Change" ticked,
    // unticked and ticked again: the words are in the reason once, the typed part giving way.
    template <class Window, class TypeNames>
    std::vector<Written> addressChange(const QString& kind, TypeNames typeNames)
    {
        const QString billNo = unpaidBill(kind + "Master");
        const QVariantMap bill =
            database.row("Select * from " + kind + "Master where trim(BillNo) = '" + billNo + "'");
        Window& w = open<Window>();
        fill(w.txtBillNo, billNo);
        tab();
        const NamesTyped names = typeNames(w);
        fill(names.city, letters(60, 'C'));
        fill(w.cboNewState, "PA" + letters(298, 'S'));
        fill(w.txtNewZipCode, "123456");
        fill(w.txtNewZipCode2, "98765");
        fill(w.txtReason, letters(60, 'R'));
        for (int i = 0; i < 3; ++i)
            click(w.chkUSPS);
        EXPECT_TRUE(w.chkUSPS->isChecked());
        click(w.cmdAccept);
        // The bill's first change; a USPS change is always reportable.
        QVariantMap row = WithColumns(emptyRow(database.dataFile(), kind + "Address"), names.atLimits);
        row = WithColumns(row, {{"Control", bill["Control"]}, {"BillNo", bill["BillNo"]}, {"AddrID", 1},
                                {"City", letters(35, 'C')}, {"State", "PA"}, {"ZipCode", "12345"},
                                {"ZipCode2", "9876"}, {"ADate", TodayIso},
                                {"Reason", letters(30, 'R') + " USPS Address Change"}, {"Reportable", "1"},
                                {"USPS", "1"}});
        if (kind == "LK")
            row = WithColumns(row, {{"Map3", bill["Map3"].toString().trimmed()},
                                    {"Map4", bill["Map4"].toString().trimmed()},
                                    {"Map5", bill["Map5"].toString().trimmed()}});
        return {{QStringLiteral("Select * from %1Address order by rowid desc").arg(kind), row}};
    }

    // A real estate bill with no homestead exclusion, its texts at their widths and its land use
    // described in all 50 characters, adjusted: every face typed anew, the school split into
    // installments, a reason of 60 characters. The version carries the bill whole at those widths,
    // also when the bill holds the texts of stored past them (as an earlier version left them).
    std::vector<Written> reAdjustment(const QVariantMap& stored = {})
    {
        const QString bill =
            database
                .scalar("Select trim(BillNo) from LKMaster where CPayFlag = ' ' and TPayFlag = ' ' and SPayFlag = ' ' "
                        "and AdjFlag = ' ' and CAddrFlag = ' ' and trim(HFFlag) = '' and ExcFace = 0 order by BillNo")
                .toString();
        database.exec(setTexts("LKMaster", bill, WithColumns(PropertyAtLimits, stored)));
        database.insert("tbl_LandUse", {{"LandUse", letters(255, 'U')}, {"Desc1", letters(50, 'L')}});
        const QString where = "trim(BillNo) = '" + bill + "'";
        const QVariantMap before = database.row("Select * from LKMaster where " + where);
        frmREAdjustTaxBill& w = open<frmREAdjustTaxBill>();
        pickAdjust(w.cboAction);
        fill(w.txtBillNo, bill);
        tab();
        // A text stored beyond its column shows as the version will hold it.
        EXPECT_EQ(w.cboCity->currentText(), letters(35, 'C'));
        EXPECT_FALSE(w.chkInstallments->isChecked());
        // The school last: leaving it splits the school total, its special included.
        const std::pair<QLineEdit*, const char*> faces[] = {
            {w.txtCounty, "100"},       {w.txtLibrary, "10"},       {w.txtC1Face, "50"},
            {w.txtTwp, "200"},          {w.txtSpecFace[1], "10"},   {w.txtSpecFace[2], "20"},
            {w.txtSpecFace[3], "30"},   {w.txtSch1Face, "100"},     {w.txtSchool, "1000"}};
        for (const auto& [box, face] : faces)
            fill(box, QLatin1String(face));
        fill(w.txtReason, letters(60, 'R'));
        click(w.cmdAccept);
        // County and library at 2 and 10 percent; the county special at its face both ways; the
        // municipality's and the school's at 2 and 10 percent. 1100.00 of school in thirds, the
        // cents to the first two, the later two with 10 percent of penalty.
        QVariantMap version = WithColumns(PropertyAtLimits, {
            {"Control", before["Control"]}, {"BillNo", before["BillNo"]}, {"AdjNo", 1},
            {"LDesc", letters(50, 'L')}, {"AssLand", before["AssLand"]}, {"AssImpr", before["AssImpr"]},
            {"County", 100}, {"DCounty", 98}, {"PCounty", 110}, {"Library", 10}, {"DLibrary", 9.8},
            {"PLibrary", 11}, {"C1Face", 50}, {"DC1Face", 50}, {"PC1Face", 50}, {"Twp", 200}, {"DTwp", 196},
            {"PTwp", 220}, {"S1Face", 10}, {"DS1Face", 9.8}, {"PS1Face", 11}, {"S2Face", 20}, {"DS2Face", 19.6},
            {"PS2Face", 22}, {"S3Face", 30}, {"DS3Face", 29.4}, {"PS3Face", 33}, {"School", 1000},
            {"DSchool", 980}, {"PSchool", 1100}, {"Sch1Face", 100}, {"DSch1Face", 98}, {"PSch1Face", 110},
            {"Payment1", 366.67}, {"Payment2", 366.67}, {"Payment3", 366.66}, {"PenPayment1", 0},
            {"PenPayment2", 403.34}, {"PenPayment3", 403.33}, {"AdjDate", TodayIso},
            {"Reason", letters(30, 'R')}, {"AdjFlag", "A"}, {"MapRef", ""}, {"Lot1", ""}, {"AAFlag", " "},
            {"HFFlag", " "}, {"HomesteadFlag", " "}, {"FarmsteadFlag", " "},
            {"HSExclusion", before["HSExclusion"]}, {"FSExclusion", before["FSExclusion"]}, {"ExcFace", 0},
            {"DExcFace", 0}, {"PExcFace", 0},
            // The version goes on with the market values of the version on show.
            {"MVLand", before["MVLand"]}, {"MVImpr", before["MVImpr"]}});
        return {{"Select * from LKMaster where " + where, WithColumns(before, {{"AdjFlag", "A"}})},
                {"Select * from LKAdjust where " + where,
                 WithColumns(emptyRow(database.dataFile(), "LKAdjust"), version)}};
    }

    // A per capita bill, its name parts, care-of line and street at their widths, adjusted: the
    // occupation described and a reason typed past their widths, a birth date without leading
    // zeros, every amount typed anew; the bill may hold the texts of stored beyond those widths.
    std::vector<Written> pcAdjustment(const QVariantMap& stored = {})
    {
        const QString bill = unpaidBill("PCMaster");
        const QVariantMap person = WithColumns(PersonAtLimits, {{"Name", PersonSortName},
                                                                {"Addr2", PersonPrintAddress},
                                                                {"City", letters(35, 'C')},
                                                                {"State", "PA"},
                                                                {"ZipCode", "12345"},
                                                                {"ZipCode2", "9876"}});
        database.exec(setTexts("PCMaster", bill, WithColumns(person, stored)));
        const QString where = "trim(BillNo) = '" + bill + "'";
        const QVariantMap before = database.row("Select * from PCMaster where " + where);
        frmPCAdjustTaxBill& w = open<frmPCAdjustTaxBill>();
        pickAdjust(w.cboAction);
        fill(w.txtBillNo, bill);
        tab();
        EXPECT_EQ(w.cboCity->currentText(), letters(35, 'C'));
        fill(w.txtOccuDesc, letters(60, 'O'));
        fill(w.txtBirthdate, "7/4/1950");
        // The county levies no per capita tax and the municipality no occupation tax: those boxes
        // stay closed at the bill's 0.
        const std::pair<QLineEdit*, const char*> faces[] = {
            {w.txtTPerCapita, "5"}, {w.txtSPerCapita, "5"}, {w.txtSOccupation, "10"}};
        for (const auto& [box, face] : faces)
            fill(box, QLatin1String(face));
        fill(w.txtReason, letters(60, 'R'));
        click(w.cmdAccept);
        // Every body at 2 percent of discount and 10 of penalty.
        const QVariantMap version = WithColumns(person, {
            {"Control", before["Control"]}, {"BillNo", before["BillNo"]}, {"AdjNo", 1},
            {"OccuCode", before["OccuCode"]}, {"OccuDesc", letters(50, 'O')}, {"OccuValue", before["OccuValue"]},
            {"Birthdate", "1950-07-04"}, {"CPerCapita", 0}, {"DCPerCapita", 0}, {"PCPerCapita", 0},
            {"COccupation", 0}, {"DCOccupation", 0}, {"PCOccupation", 0}, {"TPerCapita", 5},
            {"DTPerCapita", 4.9}, {"PTPerCapita", 5.5}, {"TOccupation", 0}, {"DTOccupation", 0},
            {"PTOccupation", 0}, {"SPerCapita", 5}, {"DSPerCapita", 4.9}, {"PSPerCapita", 5.5},
            {"SOccupation", 10}, {"DSOccupation", 9.8}, {"PSOccupation", 11}, {"AdjDate", TodayIso},
            {"Reason", letters(30, 'R')}, {"AdjFlag", "A"}});
        return {{"Select * from PCMaster where " + where, WithColumns(before, {{"AdjFlag", "A"}})},
                {"Select * from PCAdjust where " + where,
                 WithColumns(emptyRow(database.dataFile(), "PCAdjust"), version)}};
    }

    // A bill whose name, city and state an earlier version left beyond the table (ten characters
    // past the name's width, a city of 40, "PAX") paid in cash by its owner, "O", with exactly what
    // it owes: the payor boxes show the bill's name and address as the receipt will hold them, the
    // name cut at its width, the city at its 35 characters, the state at its 2; the receipt's own
    // copy of the name alike. Overpaid by 100.00, the overpayment is refunded to the payee the
    // refund window proposes, the payor, with the reason typed.
    template <class Payment, class Refund = frmRERefund>
    std::vector<Written> ownerPayment(const QString& kind, bool overpaid = false)
    {
        const QString master = kind + "Master";
        const QString billNo = unpaidBill(master);
        // A per capita name holds what the windows build from its parts: 50 + 1 + 30 + 2 + 30 + 1 +
        // 50 + 1 + 50 characters.
        const int name = kind == "LK" ? 50 : 215;
        database.exec(setTexts(master, billNo,
                               {{"Name", letters(name + 10, 'N')}, {"City", letters(40, 'C')}, {"State", "PAX"}}));
        const QVariantMap bill = database.row("Select * from " + master + " where trim(BillNo) = '" + billNo + "'");
        const QString recnum = nextRecnum(kind);
        Payment& w = open<Payment>();
        fill(w.txtBillNo, billNo);
        tab();
        fill(w.txtPayor, "O");
        tab();
        EXPECT_EQ(w.txtPayor->text(), letters(name, 'N'));
        EXPECT_EQ(w.txtPCity->text(), letters(35, 'C'));
        EXPECT_EQ(w.cboPState->currentText(), "PA");
        fill(w.txtChecknum, "C");
        tab();
        const QString due = w.txtAmount->text().remove('$').remove(',');
        fill(w.txtAmount, overpaid ? QString::number(due.toDouble() + 100, 'f', 2) : due);
        tab();
        if (w.chkPrintReceipt->isChecked())
            click(w.chkPrintReceipt);
        if (overpaid)
            shown.onModal([&](QWidget& window) {
                auto& r = static_cast<Refund&>(window);
                fill(r.txtRefund, "100");
                tab();
                fill(r.txtDesc1, "OVERPAID");
                click(r.cmdApplyRefund);
            });
        click(w.cmdAccept);
        const auto trimmed = [&](const char* column) { return bill[column].toString().trimmed(); };
        QVariantMap receipt = WithColumns(
            emptyRow(database.dataFile(), kind + "Receipt"),
            {{"Control", bill["Control"]}, {"BillNo", bill["BillNo"]}, {"AdjNo", 0}, {"Recnum", recnum},
             {"Name", letters(name, 'N')}, {"RDate", TodayIso}, {"Overage", 0}, {"Refund", 0},
             {"Payor", letters(name, 'N')}, {"PAddr1", trimmed("Addr1")}, {"PAddr2", trimmed("Addr2")},
             {"PCity", letters(35, 'C')}, {"PState", "PA"}, {"PZipCode", trimmed("ZipCode")},
             {"PZipCode2", trimmed("ZipCode2")}, {"Checknum", "CASH"}, {"CDisbNum", "      "},
             {"TDisbNum", "      "}, {"SDisbNum", "      "}});
        receipt = WithColumns(receipt, paidAmounts(bill, bodiesOf(kind)));
        if (kind == "LK")
            receipt = WithColumns(receipt, {{"Map3", trimmed("Map3")}, {"Map4", trimmed("Map4")},
                                            {"Map5", trimmed("Map5")}, {"Pay1Flag", " "}, {"Pay2Flag", " "},
                                            {"Pay3Flag", " "}});
        std::vector<Written> written{
            {QStringLiteral("Select * from %1Receipt where Recnum = '%2'").arg(kind, recnum), receipt}};
        if (!overpaid)
            return written;
        written[0].columns = WithColumns(receipt, {{"Refund", 100}});
        // The payee proposed is the payor as the receipt holds it.
        QVariantMap refund = WithColumns(
            emptyRow(database.dataFile(), kind + "Refund"),
            {{"Control", bill["Control"]}, {"BillNo", bill["BillNo"]}, {"AdjNo", 0}, {"RecNum", recnum},
             {"RecNumID", 1}, {"Name", letters(name, 'N')}, {"Addr1", trimmed("Addr1")},
             {"Addr2", trimmed("Addr2")}, {"City", letters(35, 'C')}, {"State", "PA"},
             {"ZipCode", trimmed("ZipCode")}, {"ZipCode2", trimmed("ZipCode2")}, {"Desc1", "OVERPAID"},
             {"Refund", 100}, {"DisbNum", YearText + "00"}, {"RDate", TodayIso}});
        if (kind == "LK")
            refund = WithColumns(refund,
                                 {{"Map3", trimmed("Map3")}, {"Map4", trimmed("Map4")}, {"Map5", trimmed("Map5")}});
        written.push_back({QStringLiteral("Select * from %1Refund where RecNum = '%2'").arg(kind, recnum), refund});
        return written;
    }

    // The receipt paid today, as an earlier version's payment left it: a payor's city of 40
    // characters and a state of three letters. Voided, the void row holds them within the table.
    template <class Void>
    std::vector<Written> voidedAsLeft(const QString& kind)
    {
        database.exec(QStringLiteral("Update %1Receipt set PCity = '%2', PState = 'PAX' where Recnum like '%3%'")
                          .arg(kind, letters(40, 'P'), TodayRecnum));
        std::vector<Written> written = voided<Void>(kind);
        written[0].columns = WithColumns(written[0].columns, {{"PCity", letters(35, 'P')}, {"PState", "PA"}});
        return written;
    }

    // A real estate bill whose city an earlier version left at 40 characters, its address changed
    // by a new first line alone: the new lines start from the bill's, the city as the history row
    // holds it.
    std::vector<Written> addressKeptAsLeft()
    {
        const QString billNo = unpaidBill("LKMaster");
        database.exec(setTexts("LKMaster", billNo, {{"City", letters(40, 'C')}}));
        const QVariantMap bill = database.row("Select * from LKMaster where trim(BillNo) = '" + billNo + "'");
        frmREAddressChange& w = open<frmREAddressChange>();
        fill(w.txtBillNo, billNo);
        tab();
        EXPECT_EQ(w.txtNewCity->text(), letters(35, 'C'));
        fill(w.txtNewAddr1, "12 NEW STREET");
        fill(w.txtReason, "MOVED");
        click(w.cmdAccept);
        const auto trimmed = [&](const char* column) { return bill[column].toString().trimmed(); };
        return {{"Select * from LKAddress where trim(BillNo) = '" + billNo + "'",
                 WithColumns(emptyRow(database.dataFile(), "LKAddress"),
                             {{"Control", bill["Control"]}, {"BillNo", bill["BillNo"]}, {"AddrID", 1},
                              {"Name", trimmed("Name")}, {"Map3", trimmed("Map3")}, {"Map4", trimmed("Map4")},
                              {"Map5", trimmed("Map5")}, {"CoOwner", trimmed("CoOwner")}, {"Addr1", "12 NEW STREET"},
                              {"Addr2", trimmed("Addr2")}, {"City", letters(35, 'C')}, {"State", trimmed("State")},
                              {"ZipCode", trimmed("ZipCode")}, {"ZipCode2", trimmed("ZipCode2")},
                              {"ADate", TodayIso}, {"Reason", "MOVED"}, {"Reportable", "0"}, {"USPS", "0"}})}};
    }

    // The versions the adjustments above added, as another tool leaves them: the real estate one
    // with its county exonerated and an AA flag "Y" the program never writes, the per capita one
    // (its county tax taken off) with a city of 40 characters. The school is billed late: each gets a version
    // more, the latest copied with its school zeroed and the flag and city within the table.
    std::vector<Written> exonerationsAsLeft()
    {
        QString county;
        for (const char* item : {"County", "Library", "C1Face"})
            for (const char* prefix : {"", "D", "P"})
                county += QStringLiteral("%1%2%3 = 0").arg(county.isEmpty() ? "" : ", ", prefix, item);
        database.exec("Update LKAdjust set " + county + ", AAFlag = 'Y' where rowid = (Select max(rowid) from LKAdjust)");
        database.exec("Update PCAdjust set City = '" + letters(40, 'Q') +
                      "' where rowid = (Select max(rowid) from PCAdjust)");
        const QVariantMap re = database.row("Select * from LKAdjust where rowid = (Select max(rowid) from LKAdjust)");
        const QVariantMap pc = database.row("Select * from PCAdjust where rowid = (Select max(rowid) from PCAdjust)");
        // Its bill as billed with a county per capita tax, which the version took off.
        database.exec("Update PCMaster set CPerCapita = 5 where BillNo = '" + pc["BillNo"].toString() + "'");
        frmLateBillingRoutines& w = open<frmLateBillingRoutines>();
        for (QCheckBox* step : {w.chkREExonerations, w.chkPCExonerations})
            click(step);
        click(w.cmdRunRoutines);
        EXPECT_TRUE(dialogs.texts().contains("Late Billing Routines have been completed SUCCESSFULLY!"))
            << dialogs.texts().join("\n").toStdString();
        const QVariantMap exonerated{{"AdjNo", 2}, {"AdjDate", TodayIso},
                                     {"Reason", "UPDATED FROM LATE BILLING ROUTINE"}, {"AdjFlag", "A"}};
        QVariantMap reRow = WithColumns(re, WithColumns(exonerated, {{"AAFlag", ""}}));
        for (const char* c : {"School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face", "Payment1",
                              "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3", "ExcFace",
                              "DExcFace", "PExcFace"})
            reRow[c] = 0.0;
        QVariantMap pcRow = WithColumns(pc, WithColumns(exonerated, {{"City", letters(35, 'Q')}}));
        for (const char* c : {"SPerCapita", "DSPerCapita", "PSPerCapita", "SOccupation", "DSOccupation", "PSOccupation"})
            pcRow[c] = 0.0;
        return {{"Select * from LKAdjust where BillNo = '" + re["BillNo"].toString() + "' and AdjNo = 2", reRow},
                {"Select * from PCAdjust where BillNo = '" + pc["BillNo"].toString() + "' and AdjNo = 2", pcRow}};
    }

    // A mortgage company's payment of a bill that owes 100.00 of county tax in every period, its
    // payor at the 30 characters of the file's field and a check number of 6. The bill may hold a
    // name of 60 characters as an earlier version left it: the receipt copies its first 50.
    std::vector<Written> mortgageImport(bool nameAsLeft = false)
    {
        const QString bill = unpaidBill("LKMaster");
        QString sets = "County = 100, DCounty = 100, PCounty = 100";
        for (const char* item : {"Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
            for (const char* prefix : {"", "D", "P"})
                sets += QStringLiteral(", %1%2 = 0").arg(QLatin1String(prefix), QLatin1String(item));
        if (nameAsLeft)
            sets += ", Name = '" + letters(60, 'N') + "'";
        database.exec(QStringLiteral("Update LKMaster set %1 where trim(BillNo) = '%2'").arg(sets, bill));
        const QString control =
            database.scalar("Select Control from LKMaster where trim(BillNo) = '" + bill + "'").toString();
        QDir(home.path()).mkpath("mortgage");
        QFile f(QDir(home.path()).filePath("mortgage/levyk.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        const QString record = control.leftJustified(6, ' ', true) + bill.rightJustified(5, ' ') + "000010000" +
                               letters(6, 'K') + letters(30, 'M') + "\r\n";
        f.write(record.toLatin1());
        f.close();
        const QVariantMap billRow = database.row("Select * from LKMaster where trim(BillNo) = '" + bill + "'");
        const QString name = nameAsLeft ? letters(50, 'N') : billRow["Name"].toString().trimmed();
        const QString recnum =
            TodayRecnum + QString::number(database.scalar("Select ReceiptNum from LKReceiptNum").toInt())
                             .rightJustified(4, QLatin1Char('0'));
        open<frmREMortgageCompanies>();
        // The discount total is tried first and matches: its differences are 0 here. Beside its
        // bill-wide flag and map the receipt carries the per-body columns payment posting
        // writes: the county and municipal flags at the period, the school's and the
        // installments' blank, the map parts, nothing distributed.
        return {{"Select * from LKReceipt where Payor like 'MMM%'",
                 WithColumns(emptyRow(database.dataFile(), "LKReceipt"),
                             {{"Control", billRow["Control"]}, {"BillNo", billRow["BillNo"]}, {"AdjNo", 0},
                              {"Recnum", recnum}, {"Name", name},
                              {"Map", billRow["Map"].toString().trimmed()}, {"RDate", TodayIso},
                              {"County", 100}, {"Overage", 0}, {"Refund", 0},
                              {"Payor", letters(30, 'M') + QString(20, ' ')},
                              {"Checknum", letters(6, 'K') + "    "}, {"PayFlag", "D"},
                              {"DisbNum", "      "}, {"CPayFlag", "D"}, {"TPayFlag", "D"}, {"SPayFlag", " "},
                              {"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", " "},
                              {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "},
                              {"Map3", billRow["Map3"].toString().trimmed()},
                              {"Map4", billRow["Map4"].toString().trimmed()},
                              {"Map5", billRow["Map5"].toString().trimmed()}})}};
    }

    // Today's real estate receipt and its void distributed to the county, the receipt's name as an
    // earlier version left it, 60 characters: the distribution row holds it at its 50, the void's
    // as the void wrote it.
    std::vector<Written> distributedAsLeft()
    {
        database.exec("Update LKReceipt set Name = '" + letters(60, 'N') + "' where Recnum like '" + TodayRecnum + "%'");
        const QString recnum =
            database.scalar("Select Recnum from LKReceipt where Recnum like '" + TodayRecnum + "%'").toString();
        const QString voidName = database.scalar("Select Name from LKVoidReceipt where Recnum = '" + recnum + "'").toString();
        // The demo district's county distributions all made before today.
        database.exec("Update tbl_DisbDates set DisbDate = '" + Today.addDays(-1).toString(Qt::ISODate) +
                      "' where CTS = 'C' and DisbType = 'RE' and DisbDate >= '" + TodayIso + "'");
        QDir(Paths::programFolder()).mkpath(QStringLiteral("Distributions"));
        frmREDistributeReceipts& w = open<frmREDistributeReceipts>();
        click(w.chkCounty);
        clickAndType(w.txtCDisbDate, Today.toString(QStringLiteral("MM/dd/yyyy")));
        tab();
        click(w.cmdDistribute);
        EXPECT_TRUE(dialogs.texts().contains("Distibution Complete.")) << dialogs.texts().join("\n").toStdString();
        const QString columns = "Select CTS, Recnum, Name from ";
        return {{columns + "LKDistribution where Recnum = '" + recnum + "'",
                 {{"CTS", "C"}, {"Recnum", recnum}, {"Name", letters(50, 'N')}}},
                {columns + "LKVoidDistribution where Recnum = '" + recnum + "'",
                 {{"CTS", "C"}, {"Recnum", recnum}, {"Name", voidName}}}};
    }

    // The special tax taxKey of the installation's district and ward recorded on bill at 25.00
    // through its window: the taxpayer row holds the bill's control and map parts, and its map and
    // name as given.
    std::vector<Written> specialTaxpayer(const QString& bill, const QString& taxKey, const QString& map,
                                         const QString& name)
    {
        frmEditSpecialTaxpayers& w = open<frmEditSpecialTaxpayers>();
        fill(w.txtBillNo, bill);
        tab();
        fill(w.txtTaxName, taxKey);
        tab();
        fill(w.txtAmount, "25.00");
        click(w.cmdAccept);
        const QVariantMap billRow = database.row("Select * from LKMaster where trim(BillNo) = '" + bill + "'");
        return {{"Select * from Specpay where TaxKey = '" + taxKey + "'",
                 WithColumns(emptyRow(database.dataFile(), "Specpay"),
                             {{"District", "14"}, {"Ward", "1"}, {"Control", billRow["Control"]}, {"TaxKey", taxKey},
                              {"Map", map}, {"Map3", billRow["Map3"]}, {"Map4", billRow["Map4"]},
                              {"Map5", billRow["Map5"]}, {"Name", name}, {"Amount", 25}})}};
    }

    // A rate window's special tax name typed past its 10 characters and accepted: the rate row is
    // as it was but for the name.
    template <class Window>
    std::vector<Written> specialTaxName(const QString& where, QLineEdit* Window::*name, char c)
    {
        const QString sql = "Select * from Millfile where " + where;
        const QVariantMap before = database.row(sql);
        Window& w = open<Window>();
        fill(w.*name, letters(20, c));
        click(w.cmdAccept);
        return {{sql, WithColumns(before, {{"S1TaxName", letters(10, c)}})}};
    }

    // The backup written by the backup window, then restored by the restore window.
    void backUpAndRestore()
    {
        dialogs.clear();
        frmBackupData& b = open<frmBackupData>();
        click(b.cmdBackup);
        EXPECT_EQ(dialogs.texts(), QStringList{"Your data has been backed up successfully!"});
        dialogs.clear();
        frmRestoreData& r = open<frmRestoreData>();
        click(r.cmdRestore);
        ASSERT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join("\n").toStdString();
        EXPECT_EQ(dialogs.texts().value(1).toStdString(), "Your data has been restored successfully!");
        settle();
        // The safety copy is named by the clock, which stands still: the next restore's takes its name.
        for (const QString& copy : QDir(database.folder()).entryList({"Levyk *.tmp"}, QDir::Files))
            QFile::remove(database.folder() + QLatin1Char('/') + copy);
    }

    // The bills the walk added, whole, by kind: the late billing refigures them.
    std::map<QString, QVariantMap> addedBills;
    TempHome home;
    TestDatabase database;
    FixedClock clock{Today};
    FakePrinters printers{{QStringLiteral("PDF"), LongPrinter}};
    GoingOnDialogs dialogs;
    ShownMainWindow shown;
};

using Driver = std::function<std::vector<Written>(WrittenAtTheLimits&)>;

// One writer driven through its window, named.
struct WriterCase
{
    const char* name;
    Driver write;
};

// A row as read back by its statement.
struct ReadBack
{
    QString sql;
    QVariantMap row;
};

// The case's writes made through its windows, the windows closed, and each row the case names
// read back and compared whole with the row worked out by hand. A fatal failure when one is missing.
std::vector<ReadBack> writtenWhole(WrittenAtTheLimits& t, const WriterCase& c)
{
    t.dialogs.clear();
    const std::vector<Written> written = c.write(t);
    const QStringList boxes = t.dialogs.texts();
    windows().closeAllExcept();
    settle();
    std::vector<ReadBack> rows;
    for (const Written& x : written) {
        SCOPED_TRACE(x.sql.toStdString());
        const QVariantMap row = t.database.row(x.sql);
        [&] { ASSERT_FALSE(row.isEmpty()) << boxes.join("\n").toStdString(); }();
        if (row.isEmpty())
            return rows;
        expectWholeRow(row, x.columns);
        rows.push_back({x.sql, row});
    }
    return rows;
}

} // namespace

// Each window that writes texts into the data file, every box filled past its limit through the
// keyboard and every built value at its widest: each row is whole, every value at its column's
// width and every other column as the window's rules give it, and the backup the program then
// makes restores every row as it was written.
TEST_F(WrittenAtTheLimits, TheProgramsOwnBackupOfEveryWriteRestores)
{
    const WriterCase cases[] = {
        {"real estate payment and refund",
         [](WrittenAtTheLimits& t) { return t.paymentAndRefund<frmREReceivePayment, frmRERefund>("LK"); }},
        {"per capita payment and refund",
         [](WrittenAtTheLimits& t) { return t.paymentAndRefund<frmPCReceivePayment, frmPCRefund>("PC"); }},
        {"real estate address change", [](WrittenAtTheLimits& t) {
             return t.addressChange<frmREAddressChange>("LK", [](frmREAddressChange& w) {
                 fillOwner({w.txtNewName, w.txtNewCoOwner, w.txtNewAddr1, w.txtNewAddr2});
                 return NamesTyped{OwnerAtLimits, w.txtNewCity};
             });
         }},
        {"per capita address change", [](WrittenAtTheLimits& t) {
             return t.addressChange<frmPCAddressChange>("PC", [](frmPCAddressChange& w) {
                 fillPerson({w.txtNewPrefix, w.txtNewFName, w.txtNewMName, w.txtNewLName, w.txtNewSuffix,
                             w.txtNewRelationship, w.txtNewAddr1, w.txtNewStreetNumber, w.txtNewStreetName});
                 // The sort name and print address built whole from the parts at their widest, as
                 // the added bill builds them.
                 return NamesTyped{WithColumns(PersonAtLimits, {{"Name", PersonSortName},
                                                                {"Addr2", PersonPrintAddress}}),
                                   w.cboNewCity};
             });
         }},
        {"real estate added bill", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             // A city of the ZIP code list wider than a bill's: the bill takes what its city holds.
             t.database.insert("tbl_ZipCodes", {{"ZipCode", "19999"}, {"City", letters(40, 'Z')}, {"State", "PA"}});
             const QString billNo = addedBillNo(t.database.scalar("Select BillNum from LKBillNum").toInt());
             frmREAdjustTaxBill& w = t.open<frmREAdjustTaxBill>();
             pickAdd(w.cboAction);
             fill(w.txtControl, "1234567");
             fill(w.txtMap3, letters(12, '3'));
             fill(w.txtMap4, letters(12, '4'));
             fill(w.txtMap5, letters(12, '5'));
             fillOwner({w.txtName, w.txtCoOwner, w.txtAddr1, w.txtAddr2});
             fill(w.txtZipCode, "199999");
             tab();
             fill(w.txtZipCode2, "98765");
             fill(w.cboState, "PA" + letters(278, 'S'));
             fill(w.txtDesc1, letters(60, 'D'));
             fill(w.txtDesc2, letters(60, 'E'));
             fill(w.txtDesc3, letters(60, 'F'));
             fill(w.txtDeedBook, letters(10, '7'));
             fill(w.txtDeedPage, letters(10, '8'));
             fill(w.cboLandUse, letters(300, 'U'));
             fill(w.txtAcreage, letters(12, '1'));
             fill(w.txtAssLand, "10000");
             tab();
             fill(w.txtReason, letters(60, 'R'));
             click(w.cmdAccept);
             // 10000 of land and none of improvements at the demo district's millages: the county's
             // and the library's at 2 and 10 percent, the county special at its face both ways, the
             // municipality's and its specials' (fire, hydrant, a street light of no millage) and the
             // school's at 2 and 10 percent; 535.00 of school in thirds, the cent to the first, the
             // later two with 10 percent of penalty. A land use not listed is described by blanks.
             QVariantMap added = WithColumns(emptyRow(t.database.dataFile(), "LKMaster"), OwnerAtLimits);
             added = WithColumns(added, {
                 {"District", "14"}, {"Ward", "1"}, {"Control", "123456"}, {"BillNo", billNo},
                 {"Map3", letters(8, '3')}, {"Map4", letters(6, '4')}, {"Map5", letters(9, '5')},
                 {"City", letters(35, 'Z')}, {"State", "PA"}, {"ZipCode", "19999"}, {"ZipCode2", "9876"},
                 {"Desc1", letters(50, 'D')}, {"Desc2", letters(50, 'E')}, {"Desc3", letters(50, 'F')},
                 {"Acreage", letters(10, '1')}, {"LandUse", letters(255, 'U')}, {"LDesc", QString(50, ' ')},
                 {"AssLand", 10000}, {"AssImpr", 0}, {"MVLand", 0}, {"MVImpr", 0},
                 {"DeedBook", letters(6, '7')}, {"DeedPage", letters(4, '8')},
                 {"County", 46.5}, {"DCounty", 45.57}, {"PCounty", 51.15}, {"Library", 2.5}, {"DLibrary", 2.45},
                 {"PLibrary", 2.75}, {"C1Face", 3.5}, {"DC1Face", 3.5}, {"PC1Face", 3.5}, {"Twp", 18.5},
                 {"DTwp", 18.13}, {"PTwp", 20.35}, {"S1Face", 5}, {"DS1Face", 4.9}, {"PS1Face", 5.5},
                 {"S2Face", 2}, {"DS2Face", 1.96}, {"PS2Face", 2.2}, {"S3Face", 0}, {"DS3Face", 0},
                 {"PS3Face", 0}, {"School", 527.5}, {"DSchool", 516.95}, {"PSchool", 580.25},
                 {"Sch1Face", 7.5}, {"DSch1Face", 7.35}, {"PSch1Face", 8.25}, {"Payment1", 178.34},
                 {"Payment2", 178.33}, {"Payment3", 178.33}, {"PenPayment1", 0}, {"PenPayment2", 196.16},
                 {"PenPayment3", 196.16}, {"TaxYear", YearText}, {"MapRef", ""}, {"Lot1", ""},
                 {"HSExclusion", 0}, {"FSExclusion", 0}, {"ExcFace", 0}, {"DExcFace", 0}, {"PExcFace", 0},
                 {"WebSite", ""}, {"WebControl", ""}, {"WebPassword", ""}, {"Zip", ""}});
             for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                                      "CAddrFlag", "BankFlag", "SecondNotice", "Exempt", "AAFlag", "HFFlag",
                                      "Defaulted", "TaxClaimFlag", "HomesteadFlag", "FarmsteadFlag", "CleanAndGreen"})
                 added[flag] = " ";
             t.addedBills["LK"] = added;
             return {{"Select * from LKMaster where Control = '123456'", added},
                     {"Select * from LKAdds where Control = '123456'", addsRow(billNo)}};
         }},
        {"per capita added bill", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             const QString zip = t.database.scalar("Select ZipCode from tbl_ZipCodes order by ZipCode").toString();
             const QString billNo = addedBillNo(t.database.scalar("Select BillNum from PCBillNum").toInt());
             frmPCAdjustTaxBill& w = t.open<frmPCAdjustTaxBill>();
             pickAdd(w.cboAction);
             fill(w.txtControl, "1234567");
             fillPerson({w.txtPrefix, w.txtFName, w.txtMName, w.txtLName, w.txtSuffix, w.txtRelationship,
                         w.txtAddr1, w.txtStreetNumber, w.txtStreetName});
             fill(w.txtZipCode, zip + "9");
             tab();
             fill(w.txtZipCode2, "98765");
             fill(w.cboCity, letters(60, 'C'));
             fill(w.cboState, "PA" + letters(298, 'S'));
             fill(w.cboOccuCode, "TAX");
             fill(w.txtOccuDesc, letters(60, 'O'));
             fill(w.txtReason, letters(60, 'R'));
             click(w.cmdAccept);
             // The occupation value box, passed on the way and left blank, becomes 0 and figures the
             // bill from the rates: the county levies nothing, the municipality 5.00 per capita and
             // no occupation tax, the school 5.00 and 10.00, each at 2 and 10 percent. No birth date.
             QVariantMap added = WithColumns(emptyRow(t.database.dataFile(), "PCMaster"), PersonAtLimits);
             added = WithColumns(added, {
                 {"District", "14"}, {"Ward", "1"}, {"Control", "123456"}, {"BillNo", billNo},
                 {"ZipCode", zip}, {"ZipCode2", "9876"}, {"City", letters(35, 'C')}, {"State", "PA"},
                 {"OccuCode", "TAX"}, {"OccuDesc", letters(50, 'O')}, {"OccuValue", 0}, {"TaxYear", YearText},
                 {"TPerCapita", 5}, {"DTPerCapita", 4.9}, {"PTPerCapita", 5.5}, {"SPerCapita", 5},
                 {"DSPerCapita", 4.9}, {"PSPerCapita", 5.5}, {"SOccupation", 10}, {"DSOccupation", 9.8},
                 {"PSOccupation", 11},
                 // The name and print address built from the parts at their widest.
                 {"Name", PersonSortName}, {"Addr2", PersonPrintAddress}});
             for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "BankFlag",
                                      "SecondNotice", "Exempt", "PCExempt", "SCExempt", "OtherExempt", "Over65"})
                 added[flag] = " ";
             t.addedBills["PC"] = added;
             return {{"Select * from PCMaster where Control = '123456'", added},
                     {"Select * from PCAdds where Control = '123456'", addsRow(billNo)}};
         }},
        {"real estate adjustment", [](WrittenAtTheLimits& t) { return t.reAdjustment(); }},
        {"per capita adjustment", [](WrittenAtTheLimits& t) { return t.pcAdjustment(); }},
        // The receipts the payments above wrote, voided with their refunds.
        {"real estate void", [](WrittenAtTheLimits& t) { return t.voided<frmREVoidReceipt>("LK"); }},
        {"per capita void", [](WrittenAtTheLimits& t) { return t.voided<frmPCVoidReceipt>("PC"); }},
        {"special tax", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             frmEditSpecialTaxes& w = t.open<frmEditSpecialTaxes>();
             fill(w.txtTaxName, letters(10, 'X'));
             tab();
             fill(w.txtDescription, letters(20, 'D'));
             fill(w.txtMillage, "0.75");
             click(w.chkSpecFlag);
             click(w.cmdAccept);
             // A new tax of the installation's district, ward and year; only the specials box ticked.
             return {{"Select * from Spectax where TaxKey = 'XXXXXX'",
                      {{"District", "14"}, {"Ward", "1"}, {"TaxKey", "XXXXXX"}, {"Desc1", letters(10, 'D')},
                       {"Mill", 0.75}, {"ExFlag", "N"}, {"SpecFlag", "Y"}, {"TaxYear", YearText}}}};
         }},
        {"special taxpayer", [](WrittenAtTheLimits& t) {
             // A bill's map wider than the taxpayer's: the restore takes the bill's up to 255. The
             // map at the 20 characters of the box, the name trimmed.
             const QString bill = t.unpaidBill("LKMaster");
             t.database.exec(setTexts("LKMaster", bill, {{"Map", letters(23, 'M')}}));
             const QString name =
                 t.database.scalar("Select trim(Name) from LKMaster where trim(BillNo) = '" + bill + "'").toString();
             return t.specialTaxpayer(bill, "XXXXXX", letters(20, 'M'), name);
         }},
        {"municipal rates and bill lines", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             const QVariantMap before = t.database.row("Select * from Millfile where District = '14' and Ward = '1'");
             frmMaintainMillagesTownship& w = t.open<frmMaintainMillagesTownship>();
             const QList<QLineEdit*> lines = {w.txtLine1,     w.txtLine2,     w.txtLine3,     w.txtLine4,
                                              w.txtLine5,     w.txtLine6,     w.txtLine7,     w.txtLateLine1,
                                              w.txtLateLine2, w.txtLateLine3, w.txtLateLine4, w.txtLateLine5,
                                              w.txtLateLine6, w.txtLateLine7};
             for (int i = 0; i < lines.size(); ++i)
                 fill(lines[i], letters(60, char('A' + i)));
             fill(w.txtLKPhone, letters(20, '1'));
             fill(w.txtLateLKPhone, letters(20, '2'));
             click(w.cmdAccept);
             QVariantMap columns{{"LKPhone", letters(14, '1')}, {"LateLKPhone", letters(14, '2')}};
             for (int i = 0; i < 7; ++i) {
                 columns[QStringLiteral("Line%1").arg(i + 1)] = letters(50, char('A' + i));
                 columns[QStringLiteral("LateLine%1").arg(i + 1)] = letters(50, char('A' + 7 + i));
             }
             // The rest of the row is written back as the window read it.
             return {{"Select * from Millfile where Line1 = '" + letters(50, 'A') + "'", WithColumns(before, columns)}};
         }},
        {"county rates", [](WrittenAtTheLimits& t) {
             return t.specialTaxName<frmMaintainMillagesCounty>("District = '00' and Ward = '0'",
                                                                &frmMaintainMillagesCounty::txtC1TaxName, 'C');
         }},
        {"school rates", [](WrittenAtTheLimits& t) {
             return t.specialTaxName<frmMaintainMillagesSchool>("District = '14' and Ward = '1'",
                                                                &frmMaintainMillagesSchool::txtS1TaxName, 'S');
         }},
        // The bills added above refigured and the exonerations made, with the routine's own reason.
        {"late billing", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             // The school columns of the added bills cleared and their municipal faces marked first,
             // so that the run must figure the one and leave the other.
             t.database.exec("Update LKMaster set Twp = 1, School = 0, DSchool = 0, PSchool = 0, Sch1Face = 0, "
                             "DSch1Face = 0, PSch1Face = 0 where Control = '123456'");
             t.database.exec("Update PCMaster set TPerCapita = 1, SPerCapita = 0, DSPerCapita = 0, PSPerCapita = 0, "
                             "SOccupation = 0, DSOccupation = 0, PSOccupation = 0 where Control = '123456'");
             frmLateBillingRoutines& w = t.open<frmLateBillingRoutines>();
             for (QCheckBox* step : {w.chkREUpdateAdds, w.chkPCUpdateAdds, w.chkREExonerations, w.chkPCExonerations})
                 click(step);
             click(w.cmdRunRoutines);
             EXPECT_TRUE(t.dialogs.texts().contains("Late Billing Routines have been completed SUCCESSFULLY!"))
                 << t.dialogs.texts().join("\n").toStdString();
             // Only the school is billed late, at the rates the bills were added with: each added
             // bill's school comes out as it went in, its municipality as marked; neither is exonerated.
             return {{"Select * from LKMaster where Control = '123456'",
                      WithColumns(t.addedBills["LK"], {{"Twp", 1}})},
                     {"Select * from PCMaster where Control = '123456'",
                      WithColumns(t.addedBills["PC"], {{"TPerCapita", 1}})}};
         }},
        {"mortgage import", [](WrittenAtTheLimits& t) { return t.mortgageImport(); }},
        // Both printers chosen from their dropped lists: a queue's name as long as the print system
        // names one (127 characters).
        {"printer settings", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             frmSelectPrinter& w = t.open<frmSelectPrinter>();
             for (QComboBox* box : {static_cast<QComboBox*>(w.cboLetter), static_cast<QComboBox*>(w.cboReceipt)}) {
                 // The list dropped down, and its entry chosen as a click in it chooses one.
                 box->showPopup();
                 box->setCurrentIndex(box->findText(LongPrinter));
                 box->hidePopup();
                 settle();
                 EXPECT_EQ(box->currentText(), LongPrinter);
             }
             click(w.cmdOK);
             return {{"Select * from tbl_Printers where PrinterType = 'Letter'",
                      {{"PrinterType", "Letter"}, {"DeviceName", LongPrinter}}},
                     {"Select * from tbl_Printers where PrinterType = 'Receipt'",
                      {{"PrinterType", "Receipt"}, {"DeviceName", LongPrinter}}}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReadBack> rows = writtenWhole(*this, c);
        if (HasFatalFailure())
            return;
        const QStringList before = rowsOf(database.dataFile());
        backUpAndRestore();
        for (const ReadBack& r : rows)
            expectWholeRow(database.row(r.sql), r.row);
        EXPECT_EQ(rowsOf(database.dataFile()), before);
        dialogs.clear();
    }
}

// What the data file already holds beyond the table, as an earlier version, the county or another
// tool leaves it, never stops a writer that carries it over: each row is written whole, every
// value within the table (a describing text cut at its end, a code that decides nothing blanked).
TEST_F(WrittenAtTheLimits, WhatTheFileHoldsBeyondTheTableIsCarriedOverWithinIt)
{
    const WriterCase cases[] = {
        {"real estate payment by the owner",
         [](WrittenAtTheLimits& t) { return t.ownerPayment<frmREReceivePayment>("LK"); }},
        {"per capita payment by the owner",
         [](WrittenAtTheLimits& t) { return t.ownerPayment<frmPCReceivePayment>("PC"); }},
        {"real estate void", [](WrittenAtTheLimits& t) { return t.voidedAsLeft<frmREVoidReceipt>("LK"); }},
        {"real estate overpayment by the owner",
         [](WrittenAtTheLimits& t) { return t.ownerPayment<frmREReceivePayment, frmRERefund>("LK", true); }},
        {"per capita overpayment by the owner",
         [](WrittenAtTheLimits& t) { return t.ownerPayment<frmPCReceivePayment, frmPCRefund>("PC", true); }},
        {"per capita void", [](WrittenAtTheLimits& t) { return t.voidedAsLeft<frmPCVoidReceipt>("PC"); }},
        {"real estate adjustment",
         [](WrittenAtTheLimits& t) { return t.reAdjustment({{"City", letters(40, 'C')}}); }},
        {"per capita adjustment",
         [](WrittenAtTheLimits& t) { return t.pcAdjustment({{"City", letters(40, 'C')}}); }},
        {"real estate address change", [](WrittenAtTheLimits& t) { return t.addressKeptAsLeft(); }},
        {"late billing exonerations", [](WrittenAtTheLimits& t) { return t.exonerationsAsLeft(); }},
        {"county distribution", [](WrittenAtTheLimits& t) { return t.distributedAsLeft(); }},
        // A mortgage company's payment of a bill whose name an earlier version left at 60 characters.
        {"mortgage import",
         [](WrittenAtTheLimits& t) { return t.mortgageImport(true); }},
        // The year before's special taxes copied into the year, one named past its 10 characters
        // as an earlier version left it: the year's row holds its first 10.
        {"special taxes of the year before", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             const QString before = QString::number(Edition::TaxYear - 1);
             t.database.insert("Spectax", {{"District", "14"}, {"Ward", "1"}, {"TaxKey", "HYD"},
                                           {"Desc1", letters(13, 'H')}, {"Mill", 0.5}, {"ExFlag", "N"},
                                           {"SpecFlag", "Y"}, {"TaxYear", before}});
             frmEditSpecialTaxes& w = t.open<frmEditSpecialTaxes>();
             click(w.cmdPreviousYear);
             return {{"Select * from Spectax where TaxKey = 'HYD' and TaxYear = '" + YearText + "'",
                      {{"District", "14"}, {"Ward", "1"}, {"TaxKey", "HYD"}, {"Desc1", letters(10, 'H')},
                       {"Mill", 0.5}, {"ExFlag", "N"}, {"SpecFlag", "Y"}, {"TaxYear", YearText}}}};
         }},
        // A special tax of a bill whose name an earlier version left at 60 characters: the
        // taxpayer row copies it at its 50.
        {"special taxpayer", [](WrittenAtTheLimits& t) {
             const QString bill = t.unpaidBill("LKMaster");
             t.database.exec(setTexts("LKMaster", bill, {{"Name", letters(60, 'N')}}));
             t.database.insert("Spectax", {{"District", "14"}, {"Ward", "1"}, {"TaxKey", "YYYYYY"},
                                           {"Desc1", "HYDRANT"}, {"Mill", 0.5}, {"ExFlag", "N"},
                                           {"SpecFlag", "Y"}, {"TaxYear", YearText}});
             const QString map =
                 t.database.scalar("Select trim(Map) from LKMaster where trim(BillNo) = '" + bill + "'").toString();
             return t.specialTaxpayer(bill, "YYYYYY", map, letters(50, 'N'));
         }},
        // The rate window writes back the row it read: a bill line of 60 characters, and a second
        // line typed anew.
        {"municipal rates", [](WrittenAtTheLimits& t) -> std::vector<Written> {
             const QString sql = "Select * from Millfile where District = '14' and Ward = '1'";
             t.database.exec("Update Millfile set Line1 = '" + letters(60, 'L') + "' where District = '14' and Ward = '1'");
             const QVariantMap before = t.database.row(sql);
             frmMaintainMillagesTownship& w = t.open<frmMaintainMillagesTownship>();
             EXPECT_EQ(w.txtLine1->text(), letters(50, 'L'));
             fill(w.txtLine2, "PAY AT THE MUNICIPAL BUILDING");
             click(w.cmdAccept);
             return {{sql, WithColumns(before, {{"Line1", letters(50, 'L')}, {"Line2", "PAY AT THE MUNICIPAL BUILDING"}})}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ReadBack& r : writtenWhole(*this, c)) {
            SCOPED_TRACE(r.sql.toStdString());
            // A written row within the table as the restore judges it. The bill an adjustment
            // flags keeps what it held, for Verify Data Integrity to mend.
            const QString table = r.sql.section(QLatin1Char(' '), 3, 3);
            if (table.endsWith(QLatin1String("Master")))
                continue;
            for (auto it = r.row.begin(); it != r.row.end(); ++it) {
                const std::optional<QString> beyond = ColumnLimits::refusalOf(table, it.key(), it.value());
                EXPECT_FALSE(beyond) << beyond.value_or(QString()).toStdString();
            }
        }
        if (HasFatalFailure())
            return;
    }
}

// A value beyond the table that decides what is paid is never changed on its way: the void of a
// receipt whose county flag another tool set to "Q" is refused in words naming the receipt and
// what to do, and nothing is written.
TEST_F(WrittenAtTheLimits, APayFlagBeyondTheTableStopsTheVoidInWords)
{
    ownerPayment<frmREReceivePayment>("LK");
    database.exec("Update LKReceipt set CPayFlag = 'Q' where Recnum like '" + TodayRecnum + "%'");
    const QString recnum = database.scalar("Select Recnum from LKReceipt where Recnum like '" + TodayRecnum + "%'").toString();
    windows().closeAllExcept();
    settle();
    const QStringList before = rowsOf(database.dataFile());
    dialogs.clear();
    frmREVoidReceipt& w = open<frmREVoidReceipt>();
    fill(w.txtRecnum, recnum);
    fill(w.txtReason, "WRONG BILL");
    click(w.cmdAccept);
    ASSERT_FALSE(dialogs.shown().empty());
    const auto& refused = dialogs.shown().back();
    EXPECT_EQ(refused.title, "Void Receipt");
    EXPECT_EQ(refused.text.toStdString(),
              "The receipt was not voided: The table LKReceipt holds a CPayFlag of 'Q' in receipt " +
                  ReceiptNumberPrintForm(recnum).toStdString() +
                  "; the program's CPayFlag holds D, F, P or a blank. The program does not change such a value: "
                  "Verify Data Integrity names it, to be corrected before this is done again.");
    windows().closeAllExcept();
    settle();
    EXPECT_EQ(rowsOf(database.dataFile()), before);
}

// The windows show a stored text as it will be written; their recordings bring what they are given
// within the table themselves, so that a value carried over without a box (or from a box not
// bound to its column) cannot reach the file past it.
TEST_F(WrittenAtTheLimits, TheRecordingsBringACopiedTextWithinTheTable)
{
    const QString city40 = letters(40, 'C');
    const struct
    {
        const char* name;
        std::function<QString(WrittenAtTheLimits&, const QString& billNo)> write;  // the table written
        const char* master;
    } cases[] = {
        {"real estate adjustment",
         [&](WrittenAtTheLimits&, const QString& billNo) {
             RERecording r;
             r.texts.BillNo = billNo;
             r.texts.Name = letters(60, 'N');
             r.texts.City = city40;
             r.texts.State = "PAX";
             r.today = Today;
             recordAdjustment(Connection(), r, 1);
             return QStringLiteral("LKAdjust");
         },
         "LKMaster"},
        {"per capita adjustment",
         [&](WrittenAtTheLimits&, const QString& billNo) {
             PCBillVersion v;
             v.billNo = billNo;
             v.taxpayer.name = letters(220, 'N');
             v.taxpayer.city = city40;
             v.taxpayer.state = "PAX";
             v.taxpayer.occuValue = "0";
             recordPCAdjustment(Connection(), v, 1, Today);
             return QStringLiteral("PCAdjust");
         },
         "PCMaster"},
        {"address change",
         [&](WrittenAtTheLimits&, const QString& billNo) {
             REAddressChangeRow row;
             for (QString* text : {&row.common.control, &row.common.zipCode, &row.common.zipCode2, &row.map3,
                                   &row.map4, &row.map5, &row.coOwner, &row.addr1, &row.addr2})
                 *text = QStringLiteral(" ");
             row.common.billNo = billNo;
             row.common.state = "PAX";
             row.common.changed = Today;
             row.common.reason = "MOVED";
             row.name = letters(60, 'N');
             row.city = city40;
             recordAddressChange(Connection(), TaxKind::RealEstate, billNo, {" ", 0}, historyColumns(row));
             return QStringLiteral("LKAddress");
         },
         "LKMaster"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString billNo = database.scalar(QStringLiteral("Select BillNo from %1 where AdjFlag = ' ' and "
                                                              "CAddrFlag = ' ' order by BillNo")
                                                   .arg(QLatin1String(c.master)))
                                   .toString();
        const QString table = c.write(*this, billNo);
        const QVariantMap row =
            database.row(QStringLiteral("Select * from %1 where BillNo = '%2'").arg(table, billNo));
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row["City"].toString(), letters(35, 'C'));
        EXPECT_EQ(row["State"].toString(), "PA");
        EXPECT_EQ(row["Name"].toString(), letters(table.startsWith("PC") ? 215 : 50, 'N'));
    }
}

// The rate row's write-back and the special taxpayer's write bring a describing text they are
// given within the table themselves, whatever the boxes held (a map, which names the parcel, is
// never cut): the rest of each row as it was given.
TEST_F(WrittenAtTheLimits, TheRateAndSpecialTaxpayerWritesBringACopiedTextWithinTheTable)
{
    const QString sql = "Select * from Millfile where District = '14' and Ward = '1'";
    const QVariantMap before = database.row(sql);
    ASSERT_FALSE(before.isEmpty());
    UpdateRateRow(Connection(), "14", "1", before["TaxYear"].toString(),
                  {{"Line1", letters(60, 'L')}, {"S1TaxName", letters(12, 'S')}, {"LKPhone", "555-1212"}});
    expectWholeRow(database.row(sql),
                   WithColumns(before, {{"Line1", letters(50, 'L')}, {"S1TaxName", letters(10, 'S')},
                                        {"LKPhone", "555-1212"}}));

    // The Specpay row whole: the key, the map parts and amount as given, the name as written.
    const auto specpay = [&](const QString& map, const QString& name, double amount) {
        expectWholeRow(database.row("Select * from Specpay where TaxKey = 'ZZZZZZ'"),
                       WithColumns(emptyRow(database.dataFile(), "Specpay"),
                                   {{"District", "14"}, {"Ward", "1"}, {"Control", "123456"}, {"TaxKey", "ZZZZZZ"},
                                    {"Map", map}, {"Map3", "11"}, {"Map4", "22"}, {"Map5", "33"}, {"Name", name},
                                    {"Amount", amount}}));
    };
    insertSpecialTaxpayer(Connection(), {"14", "1", "123456", "ZZZZZZ"},
                          {letters(20, 'M'), "11", "22", "33", letters(60, 'N'), 12.5});
    specpay(letters(20, 'M'), letters(50, 'N'), 12.5);
    updateSpecialTaxpayer(Connection(), {"14", "1", "123456", "ZZZZZZ"},
                          {letters(20, 'P'), "11", "22", "33", letters(51, 'O'), 7});
    specpay(letters(20, 'P'), letters(50, 'O'), 7);
}

// A payment's refund row brings the payee it is given within the table itself, whatever the refund
// window's boxes held: a name, a city and a reason past their width cut at the end, a state of
// three letters cut to two; the rest of the row as the posting writes it.
TEST_F(WrittenAtTheLimits, TheRefundRowBringsACopiedPayeeWithinTheTable)
{
    for (const QString kind : {"LK", "PC"}) {
        SCOPED_TRACE(kind.toStdString());
        const QString billNo = unpaidBill(kind + "Master");
        const QVariantMap bill = database.row("Select * from " + kind + "Master where trim(BillNo) = '" + billNo + "'");
        const int name = kind == "LK" ? 50 : 215;
        PostingRows rows;
        rows.billNo = bill["BillNo"].toString();
        rows.control = bill["Control"].toString();
        rows.map3 = "11";
        rows.map4 = "22";
        rows.map5 = "33";
        rows.billFlags = {{"CPayFlag", "P"}};
        rows.receiptColumns = {{"Control", rows.control}, {"BillNo", rows.billNo}, {"AdjNo", 0}, {"Recnum", {}},
                               {"Name", "BAKER ANN"}, {"RDate", TodayIso},
                               {kind == "LK" ? "County" : "CPerCapita", 12.5}};
        appendPaymentColumns(rows.receiptColumns, {"BAKER ANN", "1 ELM ST", "", "OSTREY", "PA", "15000", ""}, "CASH");
        rows.refund = Money::fromDouble(100);
        const RefundEntry refund{{letters(name + 5, 'N'), "1 ELM ST", "", letters(40, 'C'), "PAX", "15000", "9876"},
                                 letters(60, 'R'), Money::fromDouble(100)};
        const QString recnum =
            kind == "LK" ? postPayment<RealEstate>(Connection(), rows, {refund}, Today, YearText).recnum
                         : postPayment<PerCapita>(Connection(), rows, {refund}, Today, YearText).recnum;
        QVariantMap expected = WithColumns(
            emptyRow(database.dataFile(), kind + "Refund"),
            {{"Control", rows.control}, {"BillNo", rows.billNo}, {"AdjNo", 0}, {"RecNum", recnum}, {"RecNumID", 1},
             {"Name", letters(name, 'N')}, {"Addr1", "1 ELM ST"}, {"Addr2", ""}, {"City", letters(35, 'C')},
             {"State", "PA"}, {"ZipCode", "15000"}, {"ZipCode2", "9876"}, {"Desc1", letters(50, 'R')},
             {"Refund", 100}, {"DisbNum", YearText + "00"}, {"RDate", TodayIso}});
        if (kind == "LK")
            expected = WithColumns(expected, {{"Map3", "11"}, {"Map4", "22"}, {"Map5", "33"}});
        expectWholeRow(database.row("Select * from " + kind + "Refund where RecNum = '" + recnum + "'"), expected);
    }
}
