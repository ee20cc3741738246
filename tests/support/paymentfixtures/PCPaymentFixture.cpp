/*
 * Sets up a per capita installation in a fresh data file and drives the payment window through its
 * handlers as a collector would. A test inserts its bills, looks one up, enters the payment and
 * accepts it, then compares the stored columns. The steps share one window, made on first use.
 */
#include "PCPaymentFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/Recordset.h"

PCPaymentTest::PCPaymentTest()
{
    ResetProgramState();
    CurrentTaxYear = "2014";
    database.insert("tbl_District", {{"District", "12"}, {"Ward", "0"}});
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SPC", 5.0}, {"SMO", 10.0}});
    // On the fixture's date, 07/20/2014, the county (E) is past PenDate and the township and
    // school (L) are still before LateDiscDate. A county per capita of 5 thus stands at 5.50, a
    // township one of 10 at 9.80.
    database.insert("Millfile", {{"District", "12"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"TPC", 10.0}, {"TMO", 20.0},
                                 {"SPC", 5.0}, {"SMO", 15.0}, {"BillCounty", "E"}, {"BillTwp", "L"}, {"BillSchool", "L"},
                                 {"DiscDate", "2014-04-30"}, {"PenDate", "2014-07-01"}, {"LateDiscDate", "2014-09-30"},
                                 {"LatePenDate", "2014-12-01"}, {"Tolerance", 1.0}, {"Line1", "JANE COLLECTOR"},
                                 {"Line2", "1 MAIN ST"}, {"Line3", "ANYTOWN PA 12345"}});
    database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "0"}, {"TwpBoro", "ALPHA"}, {"BTFlag", "T"}});
    database.insert("tbl_States", {{"State", "PA"}});
    database.insert("tbl_States", {{"State", "NJ"}});
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
}

PCPaymentTest::~PCPaymentTest()
{
    // The window goes first, while the program state and the modal runner it was used with are
    // still in place.
    w.reset();
    windows().setModalRunner(nullptr);
    ResetProgramState();
}

void PCPaymentTest::insertBill(const QString& billNo, const QVariantMap& extra)
{
    insertPCBill(billNo, extra);
}

// Looks only at the columns named, unlike expectWholeRow; numbers may differ by 0.00001.
void PCPaymentTest::expectColumns(const QVariantMap& r, const std::vector<std::pair<const char*, QVariant>>& expected)
{
    ASSERT_FALSE(r.isEmpty()) << "no row";
    for (const auto& [column, value] : expected) {
        SCOPED_TRACE(column);
        QVariant actual;
        for (auto it = r.begin(); it != r.end(); ++it)
            if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                actual = it.value();
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
            EXPECT_NEAR(actual.toDouble(), value.toDouble(), 0.00001);
        else
            EXPECT_EQ(actual.toString(), value.toString());
    }
}

// Form_Load runs once, at the first call, so rows it should find must be inserted before that.
frmPCReceivePayment& PCPaymentTest::window()
{
    if (!w) {
        w = std::make_unique<frmPCReceivePayment>();
        w->Form_Load();
    }
    return *w;
}

void PCPaymentTest::lookUp(const QString& typed)
{
    window().txtBillNo->setText(typed);
    // Setting the text moves no focus, so the handler is called directly.
    w->txtBillNo_LostFocus();
}

// Uses w without making it: window() or lookUp() must come first. Without an amount, the amount
// box keeps what it holds.
void PCPaymentTest::enter(const QString& payor, const QString& checknum, const std::optional<QString>& amount)
{
    w->txtPayor->setText(payor);
    w->txtPayor_LostFocus();
    w->txtChecknum->setText(checknum);
    w->txtChecknum_LostFocus();
    if (amount) {
        w->txtAmount->setText(*amount);
        w->txtAmount_LostFocus();
    }
}

void PCPaymentTest::accept()
{
    // Given before the click, because the question comes up while the handler runs.
    dialogs.answer(DialogAnswer::Yes);
    w->cmdAccept_MouseDown();
    w->cmdAccept_Click();
}
