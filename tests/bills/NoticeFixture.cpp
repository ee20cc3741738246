/*
 * Seeds the rows that the notice tests read and gives them two ways to look at what was printed.
 * SetUp adds a second district and ward to the base installation; the bills come from two separate
 * calls, so a test can read or change the rates before it has bills. The two readers work on the
 * recorded laser output and look only at its last document, so an earlier print in the same test
 * does not count.
 */
#include "NoticeFixture.h"

void NoticeFixture::SetUp()
{
    BillFixture::SetUp();
    database.insert("tbl_TwpBoro", {{"District", "39"}, {"Ward", "1"}, {"TwpBoro", "RIVER BEND BOROUGH"}, {"BTFlag", "B"},
                                    {"SchoolName", "RIVER BEND"}});
    // E for county and borough and L for the school decide what an early notice asks: bill 11 owes
    // 100 + 5 + 10 + 12 = 127 early, and its school 400 stays out.
    database.insert("Millfile", {{"District", "39"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"LMR", 0.25}, {"TMR", 2.0},
                                 {"SMR", 20.0}, {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "L"},
                                 {"Line1", "SAM COLLECTOR"}, {"Line2", "2 RIVER RD"}, {"Line3", "RIVER BEND PA 12399"},
                                 {"LKPhone", "555-0139"}});
    database.insert("Spectax", {{"District", "39"}, {"Ward", "1"}, {"TaxKey", "A1"}, {"Desc1", "FIRE"}, {"Mill", 0.1}, {"TaxYear", "2014"}});
    database.insert("Spectax", {{"District", "39"}, {"Ward", "1"}, {"TaxKey", "B2"}, {"Desc1", "PARK"}, {"Mill", 0.1}, {"TaxYear", "2014"}});
    // Third in key order, so S3Face on a 39-1 bill is its amount. The notice rows show the
    // description in capitals and cut to ten characters, "STREET LIG".
    database.insert("Spectax", {{"District", "39"}, {"Ward", "1"}, {"TaxKey", "C3"}, {"Desc1", "street lights"}, {"Mill", 0.3}, {"TaxYear", "2014"}});
    // No district 12 row is inserted here, so this statement needs the rows from the base SetUp;
    // run before that call it would match nothing.
    database.exec("Update Millfile set LKPhone = '555-0100' where District = '12'");
}

void NoticeFixture::insertNoticeBills()
{
    insertREBill("    1");
    insertREBill("    2", {{"CPayFlag", "D"}});
    insertREBill("    3", {{"CPayFlag", "F"}, {"TPayFlag", "P"}});
    insertREBill("    4", {{"CPayFlag", "X"}, {"TPayFlag", "X"}, {"SPayFlag", "P"}});
    insertREBill("    5", {{"AdjFlag", "A"}});
    // County becomes 100 + 50 * 1 = 150, then 200. The tests expect the second version to count:
    // 200 + 5 + 10 + 60 = 275 early.
    for (int k = 1; k <= 2; ++k) {
        QVariantMap v = withTwins({{"County", 100.0 + 50 * k}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"School", 400}});
        v.insert({{"BillNo", "    5"}, {"AdjNo", k}, {"Control", "000005"}, {"AdjDate", "2014-06-01"}});
        database.insert("LKAdjust", v);
    }
    insertREBill("    6", {{"CAddrFlag", "A"}});
    insertREAddress("    6", 1, {{"Name", "FIRST OWNER 6"}, {"Addr1", "1 OLD ROAD"}});
    insertREAddress("    6", 2, {{"Name", "NEW OWNER 6"}, {"Addr1", "2 NEW ROAD"}, {"ZipCode", "10000"}, {"ZipCode2", "0001"}});
    // The school's 900 is split into three parts of 300, 330 with penalty. Only the first is paid,
    // so the notice lines show 600 and 660 while the unpaid total still gives the full 900.
    insertREBill("    7", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Payment1", 300},
                          {"Payment2", 300}, {"Payment3", 300}, {"PenPayment1", 330}, {"PenPayment2", 330}, {"PenPayment3", 330}},
                 {{"County", 100}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"School", 900}});
    insertREBill("    8", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"},
                          {"Pay3Flag", "F"}});
    insertREBill("    9", {}, {{"County", 0}});
    // TwpPaidFlag settles the borough's 60 and leaves the street lights' 12. Bill 12 is the
    // reverse: its early total is 175, with the 60 and without the 12.
    insertREBill("   11", {{"District", "39"}, {"Ward", "1"}, {"StLtFlag", "T"}, {"TwpPaidFlag", "F"}},
                 {{"County", 100}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"S3Face", 12}, {"School", 400}});
    insertREBill("   12", {{"District", "39"}, {"Ward", "1"}, {"StLtFlag", "S"}, {"StLtPaidFlag", "D"}},
                 {{"County", 100}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"S3Face", 12}, {"School", 400}});
    insertREBill("A0001");
    // The selection stops at BillNo < 'N', which lets A0001 in and keeps this one out although
    // nothing on it is paid.
    insertREBill("X0001");
}

void NoticeFixture::insertNoticePCBills()
{
    // The names run against the bill numbers, so an order by name shows. Bills 4 and 6 share a
    // name and need the number as second key, and the apostrophe in bill 5 has to be doubled
    // inside an SQL literal.
    insertPCBill("    1", {{"Name", "ZIMMER ANN"}});
    insertPCBill("    2", {{"Name", "ADAMS BOB"}});
    insertPCBill("    3", {{"Name", "MILLER CAROL"}, {"CPayFlag", "F"}, {"TPayFlag", "F"}});
    insertPCBill("    4", {{"Name", "MILLER ABE"}});
    insertPCBill("    5", {{"Name", "O'NEIL DAN"}});
    insertPCBill("    6", {{"Name", "MILLER ABE"}, {"TPayFlag", "F"}});
}

QStringList NoticeFixture::billsNoticed() const
{
    auto& self = const_cast<NoticeFixture&>(*this);
    const RecordingCanvas& c = self.laser();
    const int doc = int(c.documents().size()) - 1;
    QStringList out;
    for (const auto& t : c.texts()) {
        // The prefix is eight characters long, and the number after it is padded to five, so "Bill
        // #:     1" yields "1".
        if (t.document == doc && t.text.startsWith(QLatin1String("Bill #: ")))
            out << t.text.mid(8).trimmed();
    }
    return out;
}

const RecordingCanvas::Text* NoticeFixture::textOn(int page, const QString& text) const
{
    auto& self = const_cast<NoticeFixture&>(*this);
    const RecordingCanvas& c = self.laser();
    const int doc = int(c.documents().size()) - 1;
    for (const auto& t : c.texts()) {
        // The match is on the whole run, padding blanks included; the first one recorded on the
        // page is returned.
        if (t.document == doc && t.page == page && t.text == text)
            return &t;
    }
    return nullptr;
}
