/*
 * Fills a test database with one township's rates and a known set of bills, and reads back what a
 * print run drew. SetUp inserts the base rows alone; a test class then adds the bills it needs.
 * For a bill, withTwins turns faces into amounts, defaults follow, and the caller's own columns go
 * on last before the insert. Late-bill address rows repeat the master's usual name and street, so
 * the remaining differences are the cases. The page readers look at the last document of the laser
 * recorder.
 */
#include "BillFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

QVariantMap withTwins(const QVariantMap& faces)
{
    QVariantMap v;
    for (auto it = faces.begin(); it != faces.end(); ++it) {
        const double face = it.value().toDouble();
        v[it.key()] = face;
        v["D" + it.key()] = face * 0.98;
        v["P" + it.key()] = face * 1.1;
    }
    return v;
}

void BillFixture::SetUp()
{
    insertInstallation();
}

void BillFixture::TearDown()
{
    windows().closeAllExcept();
    ResetProgramState();
    // Verified last, so that dialogs raised while the windows close are covered too.
    dialogs.verify();
}

void BillFixture::insertInstallation()
{
    CurrentTaxYear = QStringLiteral("2014");
    database.insert("tbl_District", {{"District", "12"}, {"Ward", "0"}});
    database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "0"}, {"TwpBoro", "OAKVALE TOWNSHIP"}, {"BTFlag", "T"},
                                    {"SchoolName", "OAKVALE"}});
    database.insert("tbl_County", {{"County", "OSTREY"}});
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // Stored bill amounts are not figured from these mills: 92,500 assessed at the county's 5
    // mills would be 462.50, while insertREBill stores 100. Changing a millage here leaves the
    // bills as they are.
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 5.0}, {"S1MR", 0.5},
                                 {"S1TaxName", "DEBT"}, {"SD", 2.0}, {"SP", 10.0}, {"SPC", 5.0}, {"SMO", 0.0},
                                 {"PCSD", 2.0}, {"PCSP", 10.0}});
    // The fixture's clock, 15 April 2014, lies between MailDate and DiscDate and before
    // LateMailDate. A test of a later period has to move the clock.
    QVariantMap rate{{"District", "12"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"LMR", 0.25}, {"TMR", 3.0},
                     {"SMR", 20.0}, {"S1MR", 0.0}, {"TD", 2.0}, {"TP", 10.0}, {"SD", 2.0}, {"SP", 10.0},
                     {"TPC", 10.0}, {"TMO", 0.0}, {"PCTD", 2.0}, {"PCTP", 10.0}, {"SPC", 5.0}, {"SMO", 0.0},
                     {"PCSD", 1.5}, {"PCSP", 10.0},
                     {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "L"},
                     {"MailDate", "2014-03-01"}, {"DiscDate", "2014-04-30"}, {"FaceDate1", "2014-05-01"},
                     {"FaceDate2", "2014-06-30"}, {"PenDate", "2014-07-01"}, {"LastDate", "2014-12-31"},
                     {"TaxDate", "2015-01-15"},
                     {"LateMailDate", "2014-08-01"}, {"LateDiscDate", "2014-09-30"}, {"LateFaceDate1", "2014-10-01"},
                     {"LateFaceDate2", "2014-11-30"}, {"LatePenDate", "2014-12-01"}, {"LateLastDate", "2014-12-31"},
                     {"LateTaxDate", "2015-01-15"},
                     {"LatePayment1Date", "2014-09-30"}, {"LatePayment2Date", "2014-10-31"},
                     {"LatePayment3Date", "2014-11-30"}, {"Payment1Date", "2014-09-30"}, {"Payment2Date", "2014-10-31"},
                     {"Payment3Date", "2014-11-30"},
                     {"PrintEscrow", 1}, {"LatePrintEscrow", 0}};
    const char* lines[7] = {"JANE COLLECTOR", "1 MAIN ST", "OAKVALE PA 12345", "TUESDAY 9 TO 4", "THURSDAY 9 TO 4",
                            "", "CLOSED HOLIDAYS"};
    for (int i = 0; i < 7; ++i) {
        rate[QStringLiteral("Line%1").arg(i + 1)] = lines[i];
        // The late lines carry an L in front (LJANE COLLECTOR), so a printed page shows which set
        // it took.
        rate[QStringLiteral("LateLine%1").arg(i + 1)] = QStringLiteral("L") + lines[i];
    }
    database.insert("Millfile", rate);
    database.insert("Spectax", {{"District", "12"}, {"Ward", "0"}, {"TaxKey", "HYD"}, {"Desc1", "hydrant"}, {"Mill", 0.1}});
    database.insert("Spectax", {{"District", "12"}, {"Ward", "0"}, {"TaxKey", "PARK"}, {"Desc1", "PARK AND RECREATION"}, {"Mill", 0.2}});
}

// Later steps win: extra overwrites defaults and amounts alike. An amount passed in extra gets no
// twins, so County 200 there would leave DCounty at 98. Passing faces replaces the whole default
// map instead of merging with it.
void BillFixture::insertREBill(const QString& billNo, const QVariantMap& extra, const QVariantMap& faces)
{
    QVariantMap v = withTwins(faces);
    const QString n = billNo.trimmed();
    // BillNo is stored as given, so callers pass it already padded to five characters. Control is
    // zero-filled to six: bill 1 gets 000001 and A0001 gets 0A0001.
    v.insert({{"District", "12"}, {"Ward", "0"}, {"Control", n.rightJustified(6, '0')}, {"BillNo", billNo},
              {"Name", "DOE JOHN " + n}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "000" + n},
              {"Addr1", n + " OAK LANE"}, {"City", "OAKVALE"}, {"State", "PA"}, {"ZipCode", "12345"},
              {"ZipCode2", ""}, {"Desc1", "LOT " + n}, {"AssLand", 12500.0}, {"AssImpr", 80000.0},
              {"DeedBook", "1234"}, {"DeedPage", "567"}, {"Acreage", 12.5}, {"TaxYear", "2014"}});
    for (const char* f : {"AdjFlag", "CAddrFlag", "HFFlag", "CPayFlag", "TPayFlag", "SPayFlag"})
        v[f] = " ";
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    database.insert("LKMaster", v);
}

void BillFixture::insertREAddress(const QString& billNo, int addrId, const QVariantMap& values)
{
    QVariantMap v{{"BillNo", billNo}, {"AddrID", addrId}, {"Control", billNo.trimmed().rightJustified(6, '0')},
                  {"City", "OAKVALE"}, {"State", "PA"}, {"ZipCode", "12345"}, {"ZipCode2", ""}, {"ADate", "2014-08-01"}};
    for (auto it = values.begin(); it != values.end(); ++it)
        v[it.key()] = it.value();
    database.insert("LKAddress", v);
}

// City and ZIP repeat insertREBill's defaults, not the bill's own row: bill 2 has 12340 in its
// master row and 12345 here.
void BillFixture::insertLateAddress(const char* table, const QString& billNo, const QVariantMap& values)
{
    QVariantMap v{{"BillNo", billNo}, {"City", "OAKVALE"}, {"State", "PA"}, {"ZipCode", "12345"}};
    for (auto it = values.begin(); it != values.end(); ++it)
        v[it.key()] = it.value();
    database.insert(QLatin1String(table), v);
}

void BillFixture::insertREBills()
{
    // Spelled exactly as insertREBill spells them; changing one side alone would make every plain
    // bill differ from its late row.
    auto late = [&](const QString& billNo) {
        insertLateAddress("LKLateBillAddress", billNo, {{"Name", "DOE JOHN " + billNo.trimmed()}, {"Addr1", billNo.trimmed() + " OAK LANE"}});
    };
    // The padding makes text order follow number order: a space sorts before a digit and a digit
    // before A, so 9 precedes 10 and A0001 follows both.
    insertREBill("    1");
    late("    1");
    insertREBill("    2", {{"ZipCode", "12340"}});
    late("    2");
    insertREBill("    3", {{"AdjFlag", "A"}});
    // County runs 100, 200, 300, so an amount tells which version was read. Version 1 has the
    // master's county amount; AssImpr, 80001 for it, still tells them apart.
    for (int k = 1; k <= 3; ++k) {
        QVariantMap v = withTwins({{"County", 100.0 * k}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"School", 400}});
        v.insert({{"BillNo", "    3"}, {"AdjNo", k}, {"Control", "000003"}, {"AssLand", 12500.0}, {"AssImpr", 80000.0 + k},
                  {"HFFlag", " "}, {"Name", "VERSION NAME"}, {"AdjDate", "2014-06-01"}});
        database.insert("LKAdjust", v);
    }
    late("    3");
    insertREBill("    4", {{"CAddrFlag", "A"}});
    insertREAddress("    4", 1, {{"Name", "DOE JOHN 4"}, {"Addr1", "99 NEW ROAD"}, {"ADate", "2014-08-01"}});
    late("    4");
    insertREBill("    5", {{"CAddrFlag", "A"}});
    // Dated eight years before the tax year, where bill 4's change falls on LateMailDate.
    insertREAddress("    5", 1, {{"Name", "DOE JOHN 5"}, {"Addr1", "55 NEW ROAD"}, {"ADate", "2006-06-15"}});
    late("    5");
    insertREBill("    6", {{"CAddrFlag", "A"}});
    insertREAddress("    6", 1, {{"Name", "ROE RICHARD"}, {"Addr1", "66 NEW ROAD"}, {"ADate", "2014-08-01"}});
    late("    6");
    insertREBill("    7", {{"CAddrFlag", "A"}});
    // The blanks belong to the case: trimmed, the street equals the late row's, which leaves
    // ZipCode2 as the difference.
    insertREAddress("    7", 1, {{"Name", "DOE JOHN 7"}, {"Addr1", " 7 OAK LANE "}, {"ZipCode2", "6789"}, {"ADate", "2014-08-01"}});
    late("    7");
    insertREBill("    8", {}, {{"School", 400}});
    late("    8");
    // School 340 and the excluded 60 make the usual 400, and the three payments also total 400.00.
    // Payments go in through extra because as faces they would gain twins.
    insertREBill("    9", {{"HFFlag", "A"}, {"HSExclusion", 15000.0}, {"Payment1", 133.33}, {"Payment2", 133.33},
                          {"Payment3", 133.34}, {"PenPayment2", 146.67}, {"PenPayment3", 146.66}},
                 {{"County", 100}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"School", 340}, {"ExcFace", 60}});
    late("    9");
    insertREBill("   10", {{"CAddrFlag", "A"}});
    insertREAddress("   10", 1, {{"Name", "DOE JOHN 10"}, {"Addr1", "10 NEW ROAD"}, {"ADate", "2014-09-01"}});
    insertREBill("A0001", {{"ZipCode", "12399"}});
    insertREBill("A0002");
}

QStringList BillFixture::pageTexts(int page) const
{
    auto& self = const_cast<BillFixture&>(*this);
    const RecordingCanvas& c = self.laser();
    const int doc = int(c.documents().size()) - 1;
    QStringList out;
    for (const auto& t : c.texts()) {
        // Texts marked readable are left out; a test that wants one must go to laser().texts().
        if (t.document == doc && t.page == page && !t.readable)
            out << t.text;
    }
    return out;
}

QStringList BillFixture::billsPrinted() const
{
    auto& self = const_cast<BillFixture&>(*this);
    const RecordingCanvas& c = self.laser();
    const int doc = int(c.documents().size()) - 1;
    QStringList out;
    for (const auto& t : c.texts()) {
        // Height and font size single out the upper copy's line, so a layout change can empty this
        // list although bills were printed. mid(7) drops the prefix, and repeats stay in drawing
        // order.
        if (t.document == doc && t.text.startsWith(QLatin1String("BILL # ")) && t.y < 7000 && t.font.size == 12)
            out << t.text.mid(7).trimmed();
    }
    return out;
}

void BillFixture::insertPCBill(const QString& billNo, const QVariantMap& extra, const QVariantMap& faces)
{
    QVariantMap v = withTwins(faces);
    const QString n = billNo.trimmed();
    // right(5) keeps Control at six characters: bill 1 gets 600001, A0001 gets 6A0001.
    v.insert({{"District", "12"}, {"Ward", "0"}, {"Control", "6" + n.right(5).rightJustified(5, '0')}, {"BillNo", billNo},
              {"Name", "PCNAME " + n}, {"FName", "FIRST"}, {"LName", "LAST" + n}, {"Addr1", n + " ELM ST"},
              {"City", "OAKVALE"}, {"State", "PA"}, {"ZipCode", "12345"}, {"ZipCode2", ""}, {"TaxYear", "2014"}});
    for (const char* f : {"AdjFlag", "CAddrFlag", "CPayFlag", "TPayFlag", "SPayFlag"})
        v[f] = " ";
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    database.insert("PCMaster", v);
}

void BillFixture::insertPCBills()
{
    auto late = [&](const QString& billNo) {
        insertLateAddress("PCLateBillAddress", billNo, {{"Name", "PCNAME " + billNo.trimmed()}, {"Addr1", billNo.trimmed() + " ELM ST"}});
    };
    auto moved = [&](const QString& billNo, const QVariantMap& values) {
        QVariantMap v{{"BillNo", billNo}, {"AddrID", 1}, {"Name", "PCNAME " + billNo.trimmed()}, {"FName", "FIRST"},
                      {"LName", "LAST" + billNo.trimmed()}, {"City", "OAKVALE"}, {"State", "PA"}, {"ZipCode", "12345"},
                      {"ADate", "2014-08-01"}};
        for (auto it = values.begin(); it != values.end(); ++it)
            v[it.key()] = it.value();
        database.insert("PCAddress", v);
    };
    insertPCBill("    1", {{"Prefix", "MR"}, {"FName", "JOHN"}, {"MName", "Q"}, {"LName", "PUBLIC"}, {"Suffix", "JR"}});
    late("    1");
    insertPCBill("    2", {{"CPayFlag", "F"}});
    late("    2");
    // Paid appears as three different letters, so a check for F alone would leave township and
    // school owing.
    insertPCBill("    3", {{"CPayFlag", "F"}, {"TPayFlag", "D"}, {"SPayFlag", "X"}});
    late("    3");
    insertPCBill("    4", {{"CAddrFlag", "A"}});
    moved("    4", {{"Addr1", "44 NEW ROAD"}});
    late("    4");
    insertPCBill("    5", {{"CAddrFlag", "A"}});
    // Trimmed, this is the late row's street: the flag says changed, the address is the same.
    moved("    5", {{"Addr1", " 5 ELM ST "}});
    late("    5");
    insertPCBill("    6", {{"CAddrFlag", "A"}});
    // Name alone differs from the late row; the street matches it.
    moved("    6", {{"Addr1", "6 ELM ST"}, {"Name", "NEWNAME SIX"}});
    late("    6");
    insertPCBill("    7", {{"AdjFlag", "A"}});
    {
        // County and township come to 20 here against 15 in the master row, which shows which of
        // the two was read.
        QVariantMap v = withTwins({{"CPerCapita", 0}, {"TPerCapita", 20}, {"SPerCapita", 5}});
        v.insert({{"BillNo", "    7"}, {"AdjNo", 1}, {"AdjDate", "2014-06-01"}, {"Name", "PCNAME 7"}});
        database.insert("PCAdjust", v);
    }
    late("    7");
    // Without county and township faces the row lacks those columns altogether; they are not
    // passed as zeros.
    insertPCBill("    8", {}, {{"SPerCapita", 5}});
    late("    8");
    insertPCBill("    9", {{"CAddrFlag", "A"}});
    moved("    9", {{"Addr1", "99 NEW ROAD"}});
    insertPCBill("A0001");
}
