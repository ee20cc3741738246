/*
 * Fills a test data file with one district's rates and bills, drafts and posts real estate
 * payments against it, and checks the rows they leave. SetUp seeds the installation but no bill,
 * so a test inserts its bill before drafting or posting. Drafting reads the installation and the
 * bill back from the database rather than from the seeding values, and posting is drafting plus
 * one write. The tests share the database and the district, which seedInstallation sets and
 * insertBill reads.
 */
#include "PaymentFixture.h"

#include "db/ColumnBlocks.h"
#include "platform/ProgramState.h"
#include "CollectorHands.h"

// Only the names in columns reach the result: a name found in named alone is dropped without a
// word.
QVariantMap amounts(const QStringList& columns, const QVariantMap& named)
{
    QVariantMap m;
    for (const QString& c : columns)
        m[c] = named.value(c, 0.0);
    return m;
}

// Nine items with three prefixes each give 27 names, for example County, DCounty and PCounty. The
// list is filled during static initialization, so a static in another source file must not count
// on it being ready.
const QStringList REAmountColumns = [] {
    QStringList c;
    for (const char* item : {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
        for (const char* prefix : {"", "D", "P"})
            c << QLatin1String(prefix) + QLatin1String(item);
    return c;
}();

void PaymentTest::SetUp()
{
    seedInstallation(district);
}

// May be called again to move a test to another district. Bills already in LKMaster are not
// cleared and keep the district they were inserted with.
void PaymentTest::seedInstallation(const QString& d)
{
    // SetUp passes the member itself, which makes this a harmless self-assignment; any other
    // argument changes the district of the bills inserted afterwards.
    district = d;
    database.exec("Delete from tbl_District");
    database.exec("Delete from Millfile");
    database.exec("Delete from tbl_TwpBoro");
    database.exec("Delete from Spectax");
    database.insert("tbl_District", {{"District", d}, {"Ward", "0"}});
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 5.0}, {"S1MR", 0.5},
                                 {"S1TaxName", "DEBT"}, {"LMR", 0.25}});
    // The two sets of dates let one day fall in different periods: 05/15/2014 is past DiscDate and
    // before PenDate, but still within LateDiscDate, so county and township are at face while the
    // school is at discount.
    database.insert("Millfile", {{"District", d}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 20.0}, {"TMR", 3.0},
                                 {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "L"},
                                 {"DiscDate", "2014-04-30"}, {"PenDate", "2014-07-01"},
                                 {"LateDiscDate", "2014-09-30"}, {"LatePenDate", "2014-12-01"},
                                 {"LatePayment1Date", "2014-09-30"}, {"LatePayment2Date", "2014-10-31"},
                                 {"LatePayment3Date", "2014-11-30"}, {"Tolerance", 1.0},
                                 {"Line1", "JANE COLLECTOR"}, {"Line2", "1 MAIN ST"}, {"Line3", "ANYTOWN PA 12345"}});
    database.insert("tbl_TwpBoro", {{"District", d}, {"Ward", "0"}, {"TwpBoro", "ALPHA"}, {"BTFlag", "T"}});
    database.insert("Spectax", {{"District", d}, {"Ward", "0"}, {"TaxKey", "HYD"}, {"Desc1", "HYDRANT"}, {"Mill", 0.1}});
    database.insert("Spectax", {{"District", d}, {"Ward", "0"}, {"TaxKey", "PARK"}, {"Desc1", "PARK"}, {"Mill", 0.2}});
    database.insert("Spectax", {{"District", d}, {"Ward", "0"}, {"TaxKey", "STLT"}, {"Desc1", "ST LIGHT"}, {"Mill", 0.0}});
}

void PaymentTest::insertBill(const QString& billNo, const QVariantMap& extra)
{
    // Control takes the trimmed number and BillNo keeps its padding: "  101" gives Control
    // "000101". Lookups need the padded form.
    QVariantMap v{{"District", district}, {"Ward", "0"}, {"Control", "000" + billNo.trimmed()}, {"BillNo", billNo},
                  {"Name", "DOE JOHN"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"Addr1", "12 OAK LANE"},
                  {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"}, {"AssLand", 12500.0},
                  {"AssImpr", 80000.0}, {"TaxYear", "2014"}};
    // The odd cent sits in the third installment so that the sums are exact: 400.00 here, and
    // 440.00 for the penalty ones, which is 400 plus 10 %.
    v["Payment1"] = 133.33;
    v["Payment2"] = 133.33;
    v["Payment3"] = 133.34;
    v["PenPayment1"] = 146.67;
    v["PenPayment2"] = 146.67;
    v["PenPayment3"] = 146.66;
    insertBillRow("LKMaster", v,
                  {{"County", 100}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"S3Face", 20}, {"School", 400}},
                  {"AdjFlag", "CAddrFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                   "StLtFlag", "TwpPaidFlag", "StLtPaidFlag", "TaxClaimFlag", "HFFlag"},
                  extra);
}

void PaymentTest::seedBillToReceive()
{
    CurrentTaxYear = "2014";
    insertBill("  101");
    database.insert("tbl_States", {{"State", "PA"}});
}

CurrentBill PaymentTest::bill(const QString& billNo)
{
    return readCurrentBill(database.db(), TaxKind::RealEstate, billNo);
}

PaymentTest::REPosting PaymentTest::postREPayment(const QString& billNo, const QDate& received, REPaymentChoice choice,
                                                std::optional<Money> amount, const QVector<RefundEntry>& refunds,
                                                const QDate& entered)
{
    REPosting r = draftREPayment(billNo, received, choice, amount);
    // Posts the rows as the tolerance step left them. The due and draft returned still describe
    // the bill as it was before this write.
    r.posted = postPayment<RealEstate>(database.db(), r.draft.rows, refunds, entered, "2014");
    return r;
}

PaymentTest::REPosting PaymentTest::draftREPayment(const QString& billNo, const QDate& received, REPaymentChoice choice,
                                                 std::optional<Money> amount)
{
    REPosting r;
    const Installation inst = readInstallation(database.db());
    const CurrentBill b = bill(billNo);
    r.due = reAmountsDue(b, inst.districtRates, received, choice);
    REReceiptInput in;
    // The input holds the addresses of b, inst and r.due, so all three must be filled before
    // draftREReceipt runs and must outlive that call.
    in.bill = &b;
    in.installation = &inst;
    in.due = &r.due;
    in.choice = choice;
    in.streetLightDistrict = inst.streetLightDistrict();
    in.received = received;
    // An explicit amount of zero is kept as zero; only a missing amount falls back to the payment
    // due.
    in.amountReceived = amount.value_or(r.due.payment);
    // The payor and the map numbers are fixed to insertBill's defaults, while the name is read
    // from the bill. A bill whose Name is replaced through extra therefore still has DOE JOHN as
    // payor.
    in.payor = {"DOE JOHN", "12 OAK LANE", "", "ANYTOWN", "PA", "12345", ""};
    in.checknum = "1001";
    in.name = b.bill.text("Name");
    in.map3 = "01";
    in.map4 = "002";
    in.map5 = "0003";
    r.draft = draftREReceipt(in);
    // The remainder exists only once the receipt is drafted, and the rule must be applied before
    // the rows are returned, since postREPayment posts them as they stand.
    r.tolerance = toleranceCase(r.draft.remainder, inst.tolerance());
    applyTolerance(r.draft.rows, r.tolerance, r.draft.remainder);
    return r;
}

void PaymentDataTest::insertPCBill(const QString& billNo, const QVariantMap& extra)
{
    // The district is written out because this class has no district member; a test using another
    // one passes it in extra.
    QVariantMap v{{"District", "12"}, {"Ward", "0"}, {"Control", "C" + billNo.trimmed()}, {"BillNo", billNo},
                  {"Name", "DOE JANE"}, {"LName", "DOE"}, {"FName", "JANE"}, {"Addr1", "12 OAK LANE"},
                  {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"}, {"OccuCode", "TAX"},
                  {"OccuDesc", "CLERK"}, {"OccuValue", 150.0}, {"TaxYear", "2014"}};
    insertBillRow("PCMaster", v,
                  {{"CPerCapita", 5}, {"COccupation", 10}, {"TPerCapita", 10}, {"TOccupation", 20}, {"SPerCapita", 5},
                   {"SOccupation", 15}},
                  {"AdjFlag", "CAddrFlag", "CPayFlag", "TPayFlag", "SPayFlag", "BankFlag", "SecondNotice", "Exempt"}, extra);
}

QVariantMap PaymentDataTest::row(const QString& sql)
{
    return database.row(sql);
}

// The order settles which value wins: items, then blank flags, then extra. The twins are computed
// before extra is applied, so replacing School alone leaves DSchool at 392 and PSchool at 440.
void PaymentDataTest::insertBillRow(const char* table, QVariantMap v,
                                    const std::vector<std::pair<const char*, double>>& items,
                                    const QStringList& blankFlags, const QVariantMap& extra)
{
    for (const auto& [name, face] : items) {
        const QString item = QString::fromLatin1(name);
        v[item] = face;
        v["D" + item] = face * 0.98;
        v["P" + item] = face * 1.1;
    }
    // Blank means one space, not an empty or null value.
    for (const QString& f : blankFlags)
        v[f] = " ";
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    database.insert(QLatin1String(table), v);
}

QVariantMap PaymentTest::ownersCashReceiptOf101(const QVariantMap& overrides)
{
    QVariantMap r{{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"Recnum", "201405150000"},
                  {"Name", "DOE JOHN"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"RDate", "2014-05-15"},
                  {"Overage", 0.0}, {"Refund", 0.0}, {"Payor", "DOE JOHN"}, {"PAddr1", "12 OAK LANE"},
                  {"PAddr2", ""}, {"PCity", "ANYTOWN"}, {"PState", "PA"}, {"PZipCode", "12345"},
                  {"PZipCode2", ""}, {"Checknum", "CASH"}, {"CPayFlag", "F"}, {"TPayFlag", "F"},
                  {"SPayFlag", "D"}, {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "},
                  {"Payment1", 0.0}, {"Payment2", 0.0}, {"Payment3", 0.0}, {"PenPayment1", 0.0},
                  {"PenPayment2", 0.0}, {"PenPayment3", 0.0}, {"Pay1Flag", " "}, {"Pay2Flag", " "},
                  {"Pay3Flag", " "}, {"VDate", QVariant()}, {"Map", ""}, {"PayFlag", ""}, {"DisbNum", ""}};
    // DSchool is 392 less 400, so -8. Money columns not named here become 0, and overrides come
    // last so that they can replace any of these.
    r = WithColumns(r, amounts(REAmountColumns, {{"County", 100.0}, {"Library", 5.0}, {"C1Face", 10.0}, {"Twp", 60.0},
                                            {"S3Face", 20.0}, {"School", 400.0}, {"DSchool", -8.0}}));
    return WithColumns(r, overrides);
}

// billBefore must be read before the payment is posted, as it supplies every bill column except
// the six flags replaced below.
void PaymentTest::expectOwnersCashPaymentOf101Stored(const QVariantMap& billBefore, const QString& recnum)
{
    // The query has no filter, so the check relies on this being the only receipt in the table,
    // which the count confirms.
    ExpectWholeRow(row("Select * from LKReceipt"), ownersCashReceiptOf101({{"Recnum", recnum}}));
    EXPECT_EQ(database.count("LKReceipt"), 1);
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '  101'"),
                   WithColumns(billBefore, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"TwpPaidFlag", " "},
                                       {"StLtPaidFlag", " "}, {"SPayFlag", "D"}, {"StLtFlag", " "}}));
    // The last four digits of recnum are the receipt's number: 201405150000 ends in 0000, so the
    // counter must stand at 1.
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toLongLong(), recnum.right(4).toLongLong() + 1);
}
