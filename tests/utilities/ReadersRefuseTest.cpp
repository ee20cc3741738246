#include "CollectorHands.h"
#include "DataFileRows.h"
#include "ReadsRecorded.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"
#include "SmallDemoDistrict.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include "addresses/frmREAddressChange.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintTaxBills.h"
#include "common/Keys.h"
#include "common/Text.h"
#include "db/ColumnCheck.h"
#include "db/ColumnLimits.h"
#include "db/ProgramSchema.h"
#include "db/ReadJudgement.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/Version.h"
#include "platform/WindowRegistry.h"
#include "receipts/frmREVoidReceipt.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmLateBillingRoutines.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// A value the file holds beyond the table, in a column a reader decides from, as an earlier version
// or another tool leaves it: the payment, the adjustment, the void, the late billing and the copy
// of the special taxes refuse the work in words naming the table that holds it, its row, its
// column and the value as stored, and write nothing.
using namespace hands;

namespace {

const QDate Today(Edition::TaxYear, 5, 15);

// The end of every refusal of a stored value.
const QString NotChanged = QStringLiteral(
    " The program does not change such a value: Verify Data Integrity names it, to be corrected before this is "
    "done again.");
const QString LongVersions = QStringLiteral("; the program's AdjNo holds whole numbers from 1 to 2,147,483,647.");

// "The table T holds a C of": the article as the program gives it.
QString holds(const QString& table, const QString& column)
{
    return QStringLiteral("The table %1 holds %2").arg(table, ColumnLimits::withArticle(column));
}

// The box clicked and text typed over what it holds.
void fill(QWidget* box, const QString& text)
{
    click(box);
    if (!box->hasFocus())
        box->setFocus(Qt::TabFocusReason);
    typeOver(box, text);
}

// Words and the window they are shown under.
struct Told
{
    QString title, text;
};

class ReadersRefuse;

// One kind of value left beyond the table, and the work it stops.
struct Case
{
    const char* name;
    // Leaves the value in the file; gives the refusal's words.
    std::function<Told(ReadersRefuse&)> leave;
    // Drives the window as the collector would to do the work.
    std::function<void(ReadersRefuse&)> drive;
};

class ReadersRefuse : public ::testing::TestWithParam<Case>
{
public:
    void SetUp() override { StartOnSmallDemoDistrict(database, shown); }
    void TearDown() override { ResetProgramState(); }

    // The bill the case works on.
    QString chooseBill(const QString& master)
    {
        bill = FirstUnpaidBill(database, master);
        EXPECT_FALSE(bill.isEmpty());
        return bill;
    }

    void set(const QString& table, const QString& sets)
    {
        database.exec(QStringLiteral("Update %1 set %2 where trim(BillNo) = '%3'").arg(table, sets, bill));
    }

    // The bill given one version of the number given, the columns set in it.
    void giveVersion(const QString& master, const QString& adjust, const QString& adjNo, const QString& sets)
    {
        set(master, "AdjFlag = 'A'");
        database.exec(QStringLiteral("Insert into %1 (Control, BillNo, AdjNo, Name, AdjDate) Select Control, BillNo, "
                                     "%3, Name, '2014-04-01' from %2 where trim(BillNo) = '%4'")
                          .arg(adjust, master, adjNo, bill));
        set(adjust, sets);
    }

    void runLateBilling(QCheckBox* frmLateBillingRoutines::*step)
    {
        // A window that refuses as it opens is shown no further.
        frmLateBillingRoutines* opened = nullptr;
        if (!RunTrapped([&] { opened = &OpenActive<frmLateBillingRoutines>(); }))
            return;
        if (!windows().isLoaded<frmLateBillingRoutines>())
            return;
        frmLateBillingRoutines& w = *opened;
        click(w.*step);
        click(w.cmdRunRoutines);
    }

    TempHome home;
    TestDatabase database;
    FixedClock clock{Today};
    FakePrinters printers{{QStringLiteral("PDF")}};
    ScriptedDialogs dialogs;
    ShownMainWindow shown;
    QString bill;
};

Told payFlagRefused(const QString& title, const QString& table, const QString& column, const QString& value,
                    const QString& bill, const QString& codes)
{
    return {title, holds(table, column) + QStringLiteral(" of '%1' in bill %2; the program's %3 holds %4.")
                                             .arg(value, bill, column, codes) + NotChanged};
}

template <class Payment>
void payWhole(ReadersRefuse& t)
{
    // A window that refuses as it opens is shown no further.
    Payment* opened = nullptr;
    if (!RunTrapped([&] { opened = &OpenActive<Payment>(); }))
        return;
    Payment& w = *opened;
    fill(w.txtBillNo, t.bill);
    tab();
    // The whole bill as its amount box shows it, unless the look-up refused it.
    if (!w.cmdAccept->isEnabled())
        return;
    if (w.txtPayor->text().trimmed().isEmpty())
        fill(w.txtPayor, "JOHN DOE");
    if (w.txtChecknum->text().trimmed().isEmpty())
        fill(w.txtChecknum, "CASH");
    if (w.chkPrintReceipt->isChecked())
        click(w.chkPrintReceipt);
    click(w.cmdAccept);
}

// The same, Yes answered to the question before the payment is written.
template <class Payment>
void payWholeAnsweringYes(ReadersRefuse& t)
{
    t.dialogs.answer(DialogAnswer::Yes);
    payWhole<Payment>(t);
}

template <class Adjustment>
void adjust(ReadersRefuse& t)
{
    Adjustment* opened = nullptr;
    if (!RunTrapped([&] { opened = &OpenActive<Adjustment>(); }))
        return;
    Adjustment& w = *opened;
    pickAdjust(w.cboAction);
    fill(w.txtBillNo, t.bill);
    tab();
    if (!w.txtReason->isEnabled())
        return;
    fill(w.txtReason, "REASSESSED");
    click(w.cmdAccept);
}

// The end of the refusal of text in an amount.
QString NoNumber(const QString& column)
{
    return QStringLiteral("; the program's %1 holds a number.").arg(column) + NotChanged;
}

// The refusal of a bill whose last version has the last number the table holds.
QString LastVersion(const QString& adjust, const QString& bill)
{
    return QStringLiteral("Bill %1 cannot be adjusted again: its version 2,147,483,647 is the last the table numbers. "
                          "The table %2 would hold an AdjNo of 2,147,483,648; the program's AdjNo holds whole numbers "
                          "from 1 to 2,147,483,647.")
        .arg(bill, adjust);
}

// The bill's county share paid by receipt 201405010001, its date and county amount as SQL.
void countyReceipt(ReadersRefuse& t, const QString& rDate, const QString& county)
{
    t.chooseBill("LKMaster");
    t.set("LKMaster", "CPayFlag = 'F'");
    t.database.exec(QStringLiteral("Insert into LKReceipt (Control, BillNo, Recnum, Name, RDate, County, CPayFlag, "
                                   "CDisbNum, TDisbNum, SDisbNum) Select Control, BillNo, '201405010001', Name, %1, %2, "
                                   "'F', '      ', '      ', '      ' from LKMaster where trim(BillNo) = '%3'")
                        .arg(rDate, county, t.bill));
}

void voidTheReceipt(ReadersRefuse&)
{
    frmREVoidReceipt& w = OpenActive<frmREVoidReceipt>();
    fill(w.txtRecnum, "201405010001");
    fill(w.txtReason, "WRONG BILL");
    click(w.cmdAccept);
}

// The installation's own rate row, and its municipality row, as SQL conditions.
const QString OwnRateRow =
    QStringLiteral("District || Ward = (Select District || Ward from tbl_District) and TaxYear = (Select TaxYear from "
                   "Millfile where District = '00')");
const QString OwnMunicipality = QStringLiteral("District || Ward = (Select District || Ward from tbl_District)");

// A set-up row's value beyond the table, as the judgement of the file tells it: the row by its place.
Told setUpValue(ReadersRefuse& t, const QString& title, const QString& table, const QString& where,
                const QString& column, const QString& stored, const QString& shown, const QString& holds);

// A receipt counter of 'abc': read under the payment's lock, after its question, and the payment
// refused with nothing written.
Told counterRefused(ReadersRefuse& t, const QString& master, const QString& counter)
{
    t.chooseBill(master);
    Told told = setUpValue(t, "Receive Payment", counter, "1", "ReceiptNum", "'abc'", "'abc'", "holds a number");
    told.text = "The payment was not recorded: " + told.text;
    return told;
}

// The real estate tax bills of the whole duplicate, early billing in bill order, as the collector
// asks for them; a window that refuses as it opens is shown no further. Nothing may be printed.
void printRealEstateBills(ReadersRefuse& t);

const Case Cases[] = {
    {"RealEstateTaxBillsOfACountyBillingCodeE",
     [](ReadersRefuse& t) {
         return setUpValue(t, programTitle(), "Millfile", OwnRateRow, "BillCounty", "'e'", "'e'", "holds E, L or a blank");
     },
     printRealEstateBills},
    {"RealEstateTaxBillsOfAMunicipalMillageAbc",
     [](ReadersRefuse& t) {
         return setUpValue(t, programTitle(), "Millfile", OwnRateRow, "TMR", "'abc'", "'abc'", "holds a number");
     },
     printRealEstateBills},
    {"RealEstateTaxBillsOfASpecialTaxMillAbc",
     [](ReadersRefuse& t) {
         t.database.exec("Insert into Spectax (District, Ward, TaxKey, Desc1, Mill, ExFlag, SpecFlag, TaxYear) Select "
                         "District, Ward, 'SL', 'LIGHTS', 0.5, 'N', 'N', TaxYear from Millfile where " + OwnRateRow);
         return setUpValue(t, programTitle(), "Spectax", "TaxKey = 'SL'", "Mill", "'abc'", "'abc'", "holds a number");
     },
     printRealEstateBills},
    {"RealEstateTaxBillsOfAMunicipalityWardWithABlankAfter",
     [](ReadersRefuse& t) {
         return setUpValue(t, programTitle(), "tbl_TwpBoro", OwnMunicipality, "Ward", "Ward || ' '", "2 characters",
                           "holds 1 character");
     },
     printRealEstateBills},
    {"RealEstatePaymentOfACountyBillingCodeE",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         return setUpValue(t, programTitle(), "Millfile", OwnRateRow, "BillCounty", "'e'", "'e'",
                           "holds E, L or a blank");
     },
     payWhole<frmREReceivePayment>},
    {"RealEstatePaymentOfAReceiptCounterAbc",
     [](ReadersRefuse& t) { return counterRefused(t, "LKMaster", "LKReceiptNum"); },
     payWholeAnsweringYes<frmREReceivePayment>},
    {"PerCapitaPaymentOfAReceiptCounterAbc",
     [](ReadersRefuse& t) { return counterRefused(t, "PCMaster", "PCReceiptNum"); },
     payWholeAnsweringYes<frmPCReceivePayment>},
    {"RealEstateAdjustmentOfASchoolMillageAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         return setUpValue(t, programTitle(), "Millfile", OwnRateRow, "SMR", "'abc'", "'abc'", "holds a number");
     },
     adjust<frmREAdjustTaxBill>},
    {"RealEstateAdjustmentOfASpecialTaxMillAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.database.exec("Insert into Spectax (District, Ward, TaxKey, Desc1, Mill, ExFlag, SpecFlag, TaxYear) Select "
                         "District, Ward, 'SL', 'LIGHTS', 0.5, 'N', 'N', TaxYear from Millfile where " + OwnRateRow);
         return setUpValue(t, programTitle(), "Spectax", "TaxKey = 'SL'", "Mill", "'abc'", "'abc'", "holds a number");
     },
     adjust<frmREAdjustTaxBill>},
    {"RealEstatePaymentOfAMunicipalFlagQ",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "TPayFlag = 'Q'");
         return payFlagRefused("Receive Payment", "LKMaster", "TPayFlag", "Q", t.bill, "D, F, P, X or a blank");
     },
     payWhole<frmREReceivePayment>},
    {"RealEstatePaymentOfALowerCaseSchoolFlag",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "SPayFlag = 'p'");
         return payFlagRefused("Receive Payment", "LKMaster", "SPayFlag", "p", t.bill, "D, F, P, X, I or a blank");
     },
     payWhole<frmREReceivePayment>},
    {"PerCapitaPaymentOfAMunicipalFlagQ",
     [](ReadersRefuse& t) {
         t.chooseBill("PCMaster");
         t.set("PCMaster", "TPayFlag = 'Q'");
         return payFlagRefused("Receive Payment", "PCMaster", "TPayFlag", "Q", t.bill, "D, F, P, X or a blank");
     },
     payWhole<frmPCReceivePayment>},
    {"RealEstateAdjustmentOfAVersionPast32Bits",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.giveVersion("LKMaster", "LKAdjust", "4294967297", "County = 10");
         return Told{"Adjust Tax Bill",
                     holds("LKAdjust", "AdjNo") + " of 4,294,967,297 in bill " + t.bill + LongVersions + NotChanged};
     },
     adjust<frmREAdjustTaxBill>},
    {"RealEstateAdjustmentOfAMunicipalFlagQ",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "TPayFlag = 'Q'");
         return payFlagRefused("Adjust Tax Bill", "LKMaster", "TPayFlag", "Q", t.bill, "D, F, P, X or a blank");
     },
     adjust<frmREAdjustTaxBill>},
    {"PerCapitaAdjustmentOfAVersionPast32Bits",
     [](ReadersRefuse& t) {
         t.chooseBill("PCMaster");
         t.giveVersion("PCMaster", "PCAdjust", "4294967297", "CPerCapita = 10");
         return Told{"Adjust Tax Bill",
                     holds("PCAdjust", "AdjNo") + " of 4,294,967,297 in bill " + t.bill + LongVersions + NotChanged};
     },
     adjust<frmPCAdjustTaxBill>},
    {"VoidOfAReceiptDatedAbc",
     [](ReadersRefuse& t) {
         countyReceipt(t, "'abc'", "County");
         return Told{"Void Receipt", "The receipt was not voided: " + holds("LKReceipt", "RDate") + " of 'abc' in receipt " +
                                         ReceiptNumberPrintForm("201405010001") +
                                         "; the program's RDate holds a calendar day, as yyyy-mm-dd." + NotChanged};
     },
     voidTheReceipt},
    // The county share taken off by the version, the school (billed late) still owed: the
    // exoneration would add a version more, copied from it.
    {"LateBillingExonerationOfAVersionPast32Bits",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "County = 5");
         t.giveVersion("LKMaster", "LKAdjust", "4294967297", "School = 100");
         return Told{"Exonerate Late Bills", "The late billing was not recorded: " + holds("LKAdjust", "AdjNo") +
                                             " of 4,294,967,297 in bill " + t.bill + LongVersions};
     },
     [](ReadersRefuse& t) { t.runLateBilling(&frmLateBillingRoutines::chkREExonerations); }},
    {"LateBillingExonerationOfTheLastVersionNumber",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "County = 5");
         t.giveVersion("LKMaster", "LKAdjust", "2147483647", "School = 100");
         return Told{"Exonerate Late Bills", "The late billing was not recorded: " + LastVersion("LKAdjust", t.bill)};
     },
     [](ReadersRefuse& t) { t.runLateBilling(&frmLateBillingRoutines::chkREExonerations); }},
    {"LateBillingCopyOfAHomesteadFlagAB",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "County = 5");
         t.giveVersion("LKMaster", "LKAdjust", "1", "School = 100, HFFlag = 'AB'");
         return Told{"Exonerate Late Bills",
                     "The late billing was not recorded: " + holds("LKAdjust", "HFFlag") +
                         " of 'AB' in bill " + t.bill + "; the program's HFFlag holds A or a blank."};
     },
     [](ReadersRefuse& t) { t.runLateBilling(&frmLateBillingRoutines::chkREExonerations); }},
    {"LateBillingCopyOfABirthdateAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("PCMaster");
         t.set("PCMaster", "CPerCapita = 5");
         t.giveVersion("PCMaster", "PCAdjust", "1", "SPerCapita = 10, Birthdate = 'abc'");
         return Told{"Exonerate Late Bills",
                     "The late billing was not recorded: " + holds("PCAdjust", "Birthdate") +
                         " of 'abc' in bill " + t.bill + "; the program's Birthdate holds a calendar day, as yyyy-mm-dd."};
     },
     [](ReadersRefuse& t) { t.runLateBilling(&frmLateBillingRoutines::chkPCExonerations); }},
    {"LateBillingOfAnAddedBillBesideASpecialTaxMillAbc",
     [](ReadersRefuse& t) {
         t.database.exec("Insert into LKMaster (Control, BillNo, Name, AssLand, Exempt, CPayFlag, TPayFlag, SPayFlag, "
                         "AdjFlag, CAddrFlag) Values ('777777', 'A0077', 'ADDED LATE', 1000, 'N', ' ', ' ', ' ', ' ', ' ')");
         t.database.exec("Insert into Spectax (District, Ward, TaxKey, Desc1, Mill, ExFlag, SpecFlag, TaxYear) Select "
                         "District, Ward, 'SL', 'LIGHTS', 0.5, 'N', 'N', TaxYear from Millfile where " + OwnRateRow);
         // The window reads the special taxes as it opens: refused there, under its caption, nothing run.
         return setUpValue(t, "Update Late Billing Exonerations", "Spectax", "TaxKey = 'SL'", "Mill", "'abc'", "'abc'", "holds a number");
     },
     [](ReadersRefuse& t) { t.runLateBilling(&frmLateBillingRoutines::chkREUpdateAdds); }},
    {"LateBillingOfAnAddedBillExemptEX",
     [](ReadersRefuse& t) {
         t.database.exec("Insert into LKMaster (Control, BillNo, Name, AssLand, Exempt, CPayFlag, TPayFlag, SPayFlag, "
                         "AdjFlag, CAddrFlag) Values ('777777', 'A0077', 'ADDED LATE', 1000, 'EX', ' ', ' ', ' ', ' ', ' ')");
         return Told{"Exonerate Late Bills",
                     "The late billing was not recorded: " + holds("LKMaster", "Exempt") +
                         " of 'EX' in bill A0077; the program's Exempt holds E, N or a blank."};
     },
     [](ReadersRefuse& t) { t.runLateBilling(&frmLateBillingRoutines::chkREUpdateAdds); }},
    // Its county share taken off, its school billed late: with "A" a version more is stored. With a
    // blank beside the code the bill is neither passed over in silence nor taken as adjusted.
    {"LateBillingExonerationOfAnAdjustedFlagWithABlankBeside",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "County = 5");
         t.giveVersion("LKMaster", "LKAdjust", "1", "School = 100, County = 0");
         t.set("LKMaster", "AdjFlag = 'A '");
         return Told{"Exonerate Late Bills", "The late billing was not recorded: " + holds("LKMaster", "AdjFlag") +
                                                 " of 'A ' in bill " + t.bill + "; the program's AdjFlag holds A or a blank."};
     },
     [](ReadersRefuse& t) { t.runLateBilling(&frmLateBillingRoutines::chkREExonerations); }},
    {"RealEstatePaymentOfACountyAmountAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "County = 'abc'");
         return Told{"Receive Payment", holds("LKMaster", "County") + " of 'abc' in bill " + t.bill + NoNumber("County")};
     },
     payWhole<frmREReceivePayment>},
    {"RealEstatePaymentOfAVersionsSchoolAmountAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.giveVersion("LKMaster", "LKAdjust", "1", "School = 'abc'");
         return Told{"Receive Payment",
                     holds("LKAdjust", "School") + " of 'abc' in version 1 of bill " + t.bill + NoNumber("School")};
     },
     payWhole<frmREReceivePayment>},
    {"RealEstatePaymentOfATaxClaimFlagQ",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "TaxClaimFlag = 'Q'");
         return payFlagRefused("Receive Payment", "LKMaster", "TaxClaimFlag", "Q", t.bill, "Y or a blank");
     },
     payWhole<frmREReceivePayment>},
    {"PerCapitaPaymentOfAnOccupationAmountAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("PCMaster");
         t.set("PCMaster", "PTOccupation = 'abc'");
         return Told{"Receive Payment",
                     holds("PCMaster", "PTOccupation") + " of 'abc' in bill " + t.bill + NoNumber("PTOccupation")};
     },
     payWhole<frmPCReceivePayment>},
    {"RealEstateAdjustmentOfAVersionsTwpAmountAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.giveVersion("LKMaster", "LKAdjust", "2", "Twp = 'abc'");
         return Told{"Adjust Tax Bill",
                     holds("LKAdjust", "Twp") + " of 'abc' in version 2 of bill " + t.bill + NoNumber("Twp")};
     },
     adjust<frmREAdjustTaxBill>},
    {"PerCapitaAdjustmentOfACountyAmountAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("PCMaster");
         t.set("PCMaster", "DCPerCapita = 'abc'");
         return Told{"Adjust Tax Bill",
                     holds("PCMaster", "DCPerCapita") + " of 'abc' in bill " + t.bill + NoNumber("DCPerCapita")};
     },
     adjust<frmPCAdjustTaxBill>},
    // The last version the table numbers: a version past it would be beyond the table.
    {"RealEstateAdjustmentOfTheLastVersionNumber",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.giveVersion("LKMaster", "LKAdjust", "2147483647", "County = 10");
         return Told{"Adjust Tax Bill", LastVersion("LKAdjust", t.bill)};
     },
     adjust<frmREAdjustTaxBill>},
    {"PerCapitaAdjustmentOfTheLastVersionNumber",
     [](ReadersRefuse& t) {
         t.chooseBill("PCMaster");
         t.giveVersion("PCMaster", "PCAdjust", "2147483647", "CPerCapita = 10");
         return Told{"Adjust Tax Bill", LastVersion("PCAdjust", t.bill)};
     },
     adjust<frmPCAdjustTaxBill>},
    // The look-ups judge every column of the rows they decide from that is not written out as
    // describing: none keeps a list of its own.
    {"RealEstatePaymentOfAnExemptCodeInLowerCase",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "Exempt = 'e'");
         return payFlagRefused("Receive Payment", "LKMaster", "Exempt", "e", t.bill, "E, N or a blank");
     },
     payWhole<frmREReceivePayment>},
    {"RealEstateAdjustmentOfAnAddressChangeFlagWithABlankBefore",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "CAddrFlag = ' A'");
         return payFlagRefused("Adjust Tax Bill", "LKMaster", "CAddrFlag", " A", t.bill, "A or a blank");
     },
     adjust<frmREAdjustTaxBill>},
    {"RealEstateAdjustmentOfAnEarlierVersionsAmountAbc",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.giveVersion("LKMaster", "LKAdjust", "1", "County = 'abc'");
         t.database.exec(QStringLiteral("Insert into LKAdjust (Control, BillNo, AdjNo, Name, AdjDate, County) Select "
                                        "Control, BillNo, 2, Name, '2014-04-02', 10 from LKMaster where trim(BillNo) = '%1'")
                             .arg(t.bill));
         return Told{"Adjust Tax Bill",
                     holds("LKAdjust", "County") + " of 'abc' in version 1 of bill " + t.bill + NoNumber("County")};
     },
     adjust<frmREAdjustTaxBill>},
    {"VoidOfAReceiptWhoseCountyIsAbc",
     [](ReadersRefuse& t) {
         countyReceipt(t, "'2014-05-01'", "'abc'");
         return Told{"Void Receipt", "The receipt was not voided: " + holds("LKReceipt", "County") + " of 'abc' in receipt " +
                                         ReceiptNumberPrintForm("201405010001") + NoNumber("County")};
     },
     voidTheReceipt},
    {"RealEstateAddressChangeOfAFlagInLowerCase",
     [](ReadersRefuse& t) {
         t.chooseBill("LKMaster");
         t.set("LKMaster", "CAddrFlag = 'a'");
         return payFlagRefused("Change Address", "LKMaster", "CAddrFlag", "a", t.bill, "A or a blank");
     },
     [](ReadersRefuse& t) {
         frmREAddressChange& w = OpenActive<frmREAddressChange>();
         fill(w.txtBillNo, t.bill);
         tab();
     }},
    {"SpecialTaxesCopyOfAnExemptsPayFlagYN",
     [](ReadersRefuse& t) {
         t.database.exec(QStringLiteral("Insert into Spectax (District, Ward, TaxYear, TaxKey, Desc1, Mill, ExFlag, "
                                        "SpecFlag) Values ('14', '1', '%1', 'HYD', 'HYDRANT', 1, 'YN', 'N')")
                             .arg(Edition::TaxYear - 1));
         return Told{"Edit Special Taxes", QStringLiteral("The special taxes were not changed: ") +
                                               holds("Spectax", "ExFlag") +
                                               QStringLiteral(" of 'YN' in the special tax HYD of %1; the program's "
                                                              "ExFlag holds Y, N or a blank.")
                                                   .arg(Edition::TaxYear - 1) +
                                               NotChanged};
     },
     [](ReadersRefuse&) {
         frmEditSpecialTaxes& w = OpenActive<frmEditSpecialTaxes>();
         click(w.cmdPreviousYear);
     }},
};

Told setUpValue(ReadersRefuse& t, const QString& title, const QString& table, const QString& where,
                const QString& column, const QString& stored, const QString& shown, const QString& holds)
{
    const QString row =
        t.database.scalar(QStringLiteral("Select rowid from %1 where %2").arg(table, where)).toString();
    EXPECT_FALSE(row.isEmpty()) << table.toStdString();
    t.database.exec(QStringLiteral("Update %1 set %2 = %3 where rowid = %4").arg(table, column, stored, row));
    return {title, QStringLiteral("The table %1 holds %2 of %3 in row %4; the program's %5 %6.")
                       .arg(table, ColumnLimits::withArticle(column), shown, row, column, holds)};
}

void printRealEstateBills(ReadersRefuse& t)
{
    frmREPrintTaxBills* w = nullptr;
    if (!RunTrapped([&] { w = &OpenActive<frmREPrintTaxBills>(); }))
        return;
    click(w->optBillEarly);
    click(w->optBillNo);
    click(w->cmdOK);
    QDirIterator printed(t.home.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(printed.hasNext()) << "printed";
}

// Each kind through its window: the refusal's words in the box, and the data file row for row as
// it was, the value left beyond the table among them.
TEST_P(ReadersRefuse, InWordsAndWritesNothing)
{
    const Case& c = GetParam();
    const Told told = c.leave(*this);
    const QStringList before = rowsOf(database.dataFile());
    dialogs.clear();
    c.drive(*this);
    windows().closeAllExcept();
    settle();
    const auto& boxes = dialogs.shown();
    const auto refused =
        std::find_if(boxes.begin(), boxes.end(), [&](const ScriptedDialogs::Box& b) { return b.text == told.text; });
    ASSERT_NE(refused, boxes.end()) << "expected: " << told.text.toStdString() << "\nshown:\n"
                                    << dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(refused->title, told.title);
    EXPECT_EQ(rowsOf(database.dataFile()), before);
}

INSTANTIATE_TEST_SUITE_P(EachKind, ReadersRefuse, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A look-up that decides, as the collector makes it: the bill's number typed into the window and
// Tab pressed. A window that refuses as it opens is shown no further.
struct LookUp
{
    const char* name;
    const char* master;
    std::function<void(const QString& bill)> make;
};

template <class W>
void typedInto(const QString& bill, bool adjusting)
{
    QPointer<W> w;
    if (!RunTrapped([&] { w = &windows().show<W>(); }) || !w)
        return;
    w->activateWindow();
    settle();
    // Closed again by its own look-up as it opened.
    if (!w || !windows().isLoaded<W>())
        return;
    if constexpr (requires { w->cboAction; })
        if (adjusting)
            pickAdjust(w->cboAction);
    fill(w->txtBillNo, bill);
    tab();
}

} // namespace

class LookUpsJudged : public ReadersRefuse
{
};

// Built from what each look-up's own statements read, as SQLite names it: for each table of the
// program's read in a deciding column (a key of a bill's rows aside, by which the bill is found), a
// value beyond the table in the first such column, in a row of the district's set-up or in the
// bill's own row, is refused in words naming the table and the column, and nothing is written.
TEST_F(LookUpsJudged, EachLookUpIsJudgedInEveryTableItsStatementsRead)
{
    const LookUp lookUps[] = {
        {"real estate payment", "LKMaster", [](const QString& b) { typedInto<frmREReceivePayment>(b, false); }},
        {"per capita payment", "PCMaster", [](const QString& b) { typedInto<frmPCReceivePayment>(b, false); }},
        {"real estate adjustment", "LKMaster", [](const QString& b) { typedInto<frmREAdjustTaxBill>(b, true); }},
        {"per capita adjustment", "PCMaster", [](const QString& b) { typedInto<frmPCAdjustTaxBill>(b, true); }},
    };
    const ProgramSchema::Schema& schema = ProgramSchema::programSchema();
    for (const LookUp& l : lookUps) {
        SCOPED_TRACE(l.name);
        chooseBill(QLatin1String(l.master));
        QList<ReadJudgement::TableRead> read;
        {
            const ReadsRecorded recorded(database.db());
            l.make(bill);
            read = recorded.tables();
        }
        windows().closeAllExcept();
        settle();
        dialogs.clear();
        EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const auto& r) { return r.table == QLatin1String(l.master); }));
        for (const ReadJudgement::TableRead& t : read) {
            QStringList keys;
            for (const ProgramSchema::UniqueKey& k : schema.uniqueKeys.value(t.table))
                keys += k.columns;
            const bool ofTheBill = ColumnCheck::RowNames(schema.columns.value(t.table)).key() >= 0;
            const QString rowid =
                database
                    .scalar(ofTheBill ? QStringLiteral("Select min(rowid) from %1 where trim(BillNo) = '%2'").arg(t.table, bill)
                                      : QStringLiteral("Select min(rowid) from %1").arg(t.table))
                    .toString();
            const std::optional<ProgramSchema::Column> column = firstDecidingColumnRead(t, ofTheBill ? keys : QStringList());
            if (rowid.isEmpty() || !column)
                continue;
            SCOPED_TRACE((t.table + QLatin1Char('.') + column->name).toStdString());
            const PlantedBeyond planted(database, t.table, *column, rowid);
            const QStringList before = rowsOf(database.dataFile());
            dialogs.clear();
            l.make(bill);
            windows().closeAllExcept();
            settle();
            const QString named = planted.named();
            EXPECT_TRUE(std::any_of(dialogs.shown().begin(), dialogs.shown().end(),
                                    [&](const auto& b) { return b.text.contains(named); }))
                << dialogs.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(rowsOf(database.dataFile()), before);
        }
    }
}
