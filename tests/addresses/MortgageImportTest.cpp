/*
 * Tests the mortgage company import from the bytes of its file to the receipts, bill flags and
 * exception list. The first tests call the steps one by one: cutting records into fields, matching
 * an amount to a period, recognising settled bills and choosing the flags to set. The later ones
 * run the whole import through the window's activation, on four equal bills in a temporary folder.
 * A record ends up either as a receipt or as a printed line, and messages, tables and recorded
 * paper are compared for both.
 */
#include "AddressFixture.h"

#include "addresses/MortgageImport.h"
#include "addresses/frmREMortgageCompanies.h"
#include "common/Dates.h"
#include "common/Windows1252.h"
#include "platform/WindowRegistry.h"
#include "db/ColumnBlocks.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One record as a mortgage company writes it.
QByteArray rec(const char* control, const char* billNo, const char* cents, const char* check, const QString& payor,
               const char* lineEnd = "\r\n")
{
    // Nothing is padded here, so the caller has to give each field its full width: 6, 5, 9 and 6
    // characters. A shorter one would shift all that follows. Only the payor, which comes last,
    // may be shorter than its 30.
    return QByteArray(control) + billNo + cents + check + ToWindows1252(payor) + lineEnd;
}

// Sets only the amounts named, which is enough for the matching of periods.
BillRecord billRow(const QVector<std::pair<const char*, double>>& amounts)
{
    BillRecord r;
    for (const auto& [column, value] : amounts)
        r.set(QLatin1String(column), value);
    return r;
}

} // namespace

TEST(MortgageRecords, ReadByColumnsOneLineEach)
{
    const QString payor30 = "FIRST NATIONAL MORTGAGE CO 123";
    // The name has to fill the payor field to its last character, the longest that is still taken
    // whole.
    ASSERT_EQ(payor30.size(), 30);
    // Seven line ends or breaks make six records: the empty line after the third is dropped, while
    // "SHORT" stays in the list as an unreadable one. The last record has a line end like the
    // others.
    const QByteArray file = rec("C00123", "00123", "000012345", "555001", "TEN CHARS.") +
                            rec("C00012", "A0012", "    12340", "555002", payor30) +
                            rec("C00013", "00013", "00001A345", "555003", "LETTERS") + "\r\n" +
                            rec("C00014", "   14", "000000100", "555004", QString::fromUtf8("SAVINGS \u00e9")) + "SHORT\r\n" +
                            rec("C00015", "00015", "000000005", "555005", "LAST");
    const QVector<MortgageRecord> r = readMortgageRecords(file);
    ASSERT_EQ(r.size(), 6) << "the empty line is skipped";

    EXPECT_EQ(r[0].control, "C00123");
    // Leading zeros turn into blanks, the way bill numbers are stored: 00123 becomes "  123". A
    // number that starts with a letter, such as A0012, is left as it is.
    EXPECT_EQ(r[0].billNo, "  123");
    EXPECT_EQ(r[0].amount, Money::fromCents(12345));
    // Check number and payor are padded to 10 and 50 characters, as they later stand on the
    // receipt.
    EXPECT_EQ(r[0].checknum, "555001    ");
    EXPECT_EQ(r[0].payor, QString("TEN CHARS.").leftJustified(50));
    EXPECT_TRUE(r[0].readable);

    EXPECT_EQ(r[1].billNo, "A0012");
    EXPECT_EQ(r[1].amount, Money::fromCents(12340)) << "leading blanks are read as zeros";
    EXPECT_EQ(r[1].payor, payor30.leftJustified(50));
    EXPECT_TRUE(r[1].readable);

    EXPECT_FALSE(r[2].readable) << "letters in the amount";
    // The amount is also kept as it was read, because the exception list prints that text when it
    // is not a number.
    EXPECT_EQ(r[2].amountText, "00001A345");
    EXPECT_EQ(r[3].control, "C00014") << "reading goes on after the bad record's line end";
    EXPECT_EQ(r[3].billNo, "   14");
    // The payor is read as Windows-1252, where the accented letter is a single byte; any other
    // reading would garble it.
    EXPECT_EQ(r[3].payor.trimmed(), QString::fromUtf8("SAVINGS \u00e9"));
    EXPECT_FALSE(r[4].readable) << "a line too short for a record";
    EXPECT_EQ(r[5].amount, Money::fromCents(5));
    EXPECT_TRUE(r[5].readable);
}

TEST(MortgageRecords, ExceptionLineIs104Characters)
{
    // Cut by columns this is C00015, 00015, 000000005, 555005 and 1ST BANK, so the amount is five
    // cents.
    const MortgageRecord r = readMortgageRecord("C00015000150000000055550051ST BANK");
    const QString line = mortgageExceptionLine(r);
    // The parts add up: 1 blank, control 6, gap 5, bill 5, gap 4, amount 13, gap 5, payor 50, gap
    // 5 and check number 10 make 104.
    ASSERT_EQ(line.size(), 104);
    EXPECT_EQ(line, " C00015" + QString(5, ' ') + "   15" + QString(4, ' ') + "         $.05" + QString(5, ' ')
                        + QString("1ST BANK").leftJustified(50) + QString(5, ' ') + "555005    ");
    // An unreadable record is listed with what was read.
    const MortgageRecord bad = readMortgageRecord("C0001300013000A1234555003X");
    EXPECT_FALSE(bad.readable);
    // The amount starts after 1 + 6 + 5 + 5 + 4 = 21 characters. An unreadable one is shown
    // without a dollar sign, set to the right in the same 13 places.
    EXPECT_EQ(mortgageExceptionLine(bad).mid(21, 13), "    000A12345");
}

TEST(MortgageRecords, ExceptionListPrintsItsHeadingOnceAndGoesOnOverThePage)
{
    RecordingCanvas canvas;
    MortgageExceptionList::setUp(canvas);
    MortgageExceptionList list(canvas);
    // Finishing an unused list must not open a document, or a run without exceptions would put out
    // an empty page.
    list.finish();
    EXPECT_EQ(canvas.documents().size(), 0) << "no exception, nothing printed";

    const MortgageRecord r = readMortgageRecord("C00015000150000000055550051ST BANK");
    for (int i = 0; i < 60; ++i)
        list.print(r);
    list.finish();
    const QStringList printed = canvas.printedTexts();
    // Sixty records and a single heading; the second page starts without one.
    ASSERT_EQ(printed.size(), 61);
    EXPECT_EQ(printed[0], MortgageExceptionHeading);
    EXPECT_EQ(printed.count(MortgageExceptionHeading), 1);
    // Text 0 is the heading, so this is the first record's line. Its columns line up only in a
    // font of fixed width.
    const auto& first = canvas.texts()[1];
    EXPECT_EQ(first.font.name, "Courier New");
    EXPECT_EQ(first.font.size, 9);
    EXPECT_TRUE(first.font.bold);
    ASSERT_EQ(canvas.documents().size(), 1);
    EXPECT_EQ(canvas.documents()[0].orientation, Orientation::Landscape);
    EXPECT_EQ(canvas.documents()[0].paper, PaperSize::Letter);
    EXPECT_TRUE(canvas.documents()[0].finished);
    EXPECT_EQ(canvas.documents()[0].pages, 2) << "landscape letter holds fewer than 61 lines of 9 point";
    // Each line has to start at least 200 units above the lower edge, so that none is cut off
    // where the page ends.
    for (const auto& t : canvas.texts())
        EXPECT_LE(t.y + 200, canvas.scaleHeight());
    EXPECT_EQ(canvas.texts().last().page, 2);
}

TEST(MortgageMatch, DiscountThenFaceThenPenaltyExactly)
{
    // County 100 (D 98, P 110), library 5 (D 4.90, P 5.50), township 60 (D 58.80, P 66), street lights 20.
    const BillRecord bill = billRow({{"County", 100}, {"DCounty", 98}, {"PCounty", 110}, {"Library", 5},
                                     {"DLibrary", 4.9}, {"PLibrary", 5.5}, {"Twp", 60}, {"DTwp", 58.8}, {"PTwp", 66},
                                     {"S1Face", 20}, {"DS1Face", 19.6}, {"PS1Face", 22}, {"School", 400},
                                     {"DSchool", 392}, {"PSchool", 440}});
    // Equal discount and face totals, as on a bill billed without a discount.
    const BillRecord even = billRow({{"County", 100}, {"DCounty", 100}, {"PCounty", 110}});
    // Discount is 98 + 4.90 + 58.80 + 19.60 = 181.30, face 185.00 and penalty 203.50. Leaving out
    // the library's 4.90 gives 176.40, and adding 400 for the school gives 581.30; neither may
    // match. Where discount and face are both $100, the discount is tried first and wins.
    const struct { const char* name; const BillRecord* bill; qint64 cents; std::optional<Period> expected; } cases[] = {
        {"discount, the library's share with the county", &bill, 18130, Period::Discount},
        {"face", &bill, 18500, Period::Face},
        {"penalty", &bill, 20350, Period::Penalty},
        {"one cent under the face", &bill, 18499, std::nullopt},
        {"one cent over the penalty", &bill, 20351, std::nullopt},
        {"without the library", &bill, 17640, std::nullopt},
        {"school not counted", &bill, 58130, std::nullopt},
        {"$100/$100/$110 is discount", &even, 10000, Period::Discount},
        {"$100/$100/$110 at penalty", &even, 11000, Period::Penalty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchMortgagePeriod(*c.bill, Money::fromCents(c.cents)), c.expected);
    }
}

TEST(MortgageMatch, SettledBillsAreNotPaidAgain)
{
    // Each row sets one column on an otherwise empty bill, so the result hangs on that column
    // alone. SPayFlag does not settle the bill, as the school's part is not paid here, and neither
    // does an A in PayFlag.
    const struct { const char* column; const char* value; bool settled; } cases[] = {
        {"PayFlag", "X", true},  {"PayFlag", "D", true},  {"PayFlag", "A", false}, {"CPayFlag", "F", true},
        {"TPayFlag", "X", true}, {"StLtFlag", "T", true}, {"SPayFlag", "D", false}, {"CPayFlag", " ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + "=" + c.value);
        BillRecord master;
        master.set(QLatin1String(c.column), QLatin1String(c.value));
        EXPECT_EQ(mortgageBillSettled(master), c.settled);
    }
}

TEST(MortgageMatch, StreetLightDistrictMarksBothMunicipalParts)
{
    CurrentBill bill;
    bill.status = BillLookup::Found;
    bill.master.set("BillNo", "  101");
    // Assigned after the number is set, so that both records of the bill carry it.
    bill.bill = bill.master;
    // The amount plays no part in this test, since the period is handed in directly below.
    const MortgageRecord r = readMortgageRecord("C0010100101000010000555001BANK");
    using Flags = QVector<QPair<QString, QString>>;
    // The last argument says whether the bill lies in a street light district. The flags are
    // compared as a list, so their order counts too.
    EXPECT_EQ(mortgagePostingRows(bill, r, Period::Face, QDate(2014, 7, 1), false).billFlags,
              Flags({{"CPayFlag", "F"}, {"TPayFlag", "F"}}));
    // Here the township and street light parts get a paid flag each, and StLtFlag is set back to
    // blank, so that it no longer marks the bill as settled.
    EXPECT_EQ(mortgagePostingRows(bill, r, Period::Face, QDate(2014, 7, 1), true).billFlags,
              Flags({{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"TwpPaidFlag", "F"}, {"StLtPaidFlag", "F"},
                     {"StLtFlag", " "}}));
}

namespace {

// Four unpaid bills, 101 to 104, a letter printer and a receipt counter at 17, so the first
// receipt of a run is 201407010017.
class MortgageImportRun : public AddressTest
{
protected:
    void SetUp() override
    {
        AddressTest::SetUp();
        // Set before any window is made, so that the program finds the mortgage folder in this
        // test's own directory.
        qputenv("LEVYKEEP_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("mortgage");
        seedRates();
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        database.exec("Update LKReceiptNum set ReceiptNum=17");
        for (const char* billNo : {"  101", "  102", "  103", "  104"})
            mortgageBill(billNo);
    }
    void TearDown() override
    {
        // The windows are closed while the variable still points to the folder they were opened
        // with.
        AddressTest::TearDown();
        qunsetenv("LEVYKEEP_HOME");
    }
    // County 100 (D 98, P 110), library 5 (D 4.90, P 5.50), township 60 (D 58.80, P 66),
    // street lights 20 (D 19.60, P 22), school 400: discount $181.30, face $185.00, penalty $203.50.
    void mortgageBill(const QString& billNo, const QVariantMap& extra = {})
    {
        QVariantMap c{{"County", 100}, {"DCounty", 98}, {"PCounty", 110}, {"Library", 5}, {"DLibrary", 4.9},
                      {"PLibrary", 5.5}, {"Twp", 60}, {"DTwp", 58.8}, {"PTwp", 66}, {"S1Face", 20},
                      {"DS1Face", 19.6}, {"PS1Face", 22}, {"School", 400}, {"DSchool", 392}, {"PSchool", 440},
                      {"Map", " 01-002-0003 "}, {"PayFlag", " "}, {"CPayFlag", " "}, {"TPayFlag", " "},
                      {"SPayFlag", " "}, {"StLtFlag", " "}};
        // The case's columns win over these amounts, and reBill in turn lets both win over its own
        // defaults.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            c[it.key()] = it.value();
        // Padded to six characters like the control field of a record. The two have to agree, or
        // the record is listed instead of posted.
        reBill(billNo, ("C" + billNo.trimmed()).leftJustified(6), c);
    }
    void writeFile(const QByteArray& bytes, const QString& name = "levyk.txt")
    {
        QFile f(QDir(home.path()).filePath("mortgage/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The window opened from the menu and activated once, the prompt answered.
    frmREMortgageCompanies& run(DialogAnswer prompt = DialogAnswer::Ok)
    {
        // Queued first, because the activation runs the whole import, prompt included, before it
        // returns.
        dialogs.answer(prompt);
        // The window is made but not shown, so no activation arrives by itself and the import runs
        // once, at the call below.
        auto& w = windows().window<frmREMortgageCompanies>();
        w.Form_Activate();
        // Use the reference only while the window is still loaded: a completed or cancelled run
        // closes it.
        return w;
    }
    // The name has to be the DeviceName given in tbl_Printers; another one would lead to a
    // different, empty recorder.
    RecordingCanvas& paper() { return printers.recorder("Office Laser"); }

    // The folder and the import file in it go away with the test.
    QTemporaryDir home;
};

// A receipt row as read back against the whole row expected: amounts not named are 0, texts
// not named empty.
void expectReceipt(const QVariantMap& actual, const QVariantMap& named)
{
    // An empty row would skip the loop and pass.
    ASSERT_FALSE(actual.isEmpty()) << "no such receipt";
    // These columns default to the number 0, the rest to empty text. They are compared within
    // 1e-9, as a difference such as 4.9 - 5 is not exact in a double.
    QStringList numbers = ColumnBlocks::REAmountBlock + ColumnBlocks::InstallmentBlock;
    numbers << "AdjNo" << "Overage" << "Refund";
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.key().compare("VDate", Qt::CaseInsensitive) == 0)
            EXPECT_TRUE(it.value().isNull());
        else if (it.key() == "RDate")
            EXPECT_EQ(StoredDate(it.value()), QDate(2014, 7, 1));
        else if (numbers.contains(it.key(), Qt::CaseInsensitive))
            EXPECT_NEAR(it.value().toDouble(), named.value(it.key(), 0.0).toDouble(), 1e-9);
        else
            EXPECT_EQ(it.value().toString(), named.value(it.key(), QString()).toString());
    }
}

// The receipt of a face payment ($185.00) of one of the run's bills, every column by hand.
QVariantMap faceReceipt(const QString& billNo, const QString& recnum, const QString& checknum, const QString& payor)
{
    // The control number follows from the bill number, "  101" giving "C101  ". Discount, penalty
    // and school amounts are not named, so expectReceipt wants them to be 0, although the bill
    // itself carries them.
    return {{"Control", ("C" + billNo.trimmed()).leftJustified(6)}, {"BillNo", billNo}, {"Recnum", recnum},
            {"Name", "DOE JOHN"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"County", 100},
            {"Library", 5}, {"Twp", 60}, {"S1Face", 20}, {"Payor", payor}, {"Checknum", checknum},
            {"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", " "}, {"CDisbNum", "      "},
            {"TDisbNum", "      "}, {"SDisbNum", "      "}, {"Pay1Flag", " "}, {"Pay2Flag", " "},
            {"Pay3Flag", " "}, {"Map", "01-002-0003"}, {"PayFlag", "F"}, {"DisbNum", "      "}};
}

} // namespace

TEST_F(MortgageImportRun, RecordsEndedByACarriageReturnAloneAreEachPosted)
{
    mortgageBill("  303");
    // With only carriage returns the file must still fall into two records; read as one line, the
    // second bank would end up in the first payor's text.
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "FIRST BANK", "\r")
              + rec("C303  ", "00303", "000018500", "CHK002", "SECOND BANK", "\r"));
    run();
    EXPECT_EQ(dialogs.texts().last(), "Update Complete");
    EXPECT_EQ(database.count("LKReceipt"), 2);
    expectReceipt(row("Select * from LKReceipt where Recnum = '201407010017'"),
                  faceReceipt("  101", "201407010017", "CHK001    ", QString("FIRST BANK").leftJustified(50)));
    expectReceipt(row("Select * from LKReceipt where Recnum = '201407010018'"),
                  faceReceipt("  303", "201407010018", "CHK002    ", QString("SECOND BANK").leftJustified(50)));
    // Not even a heading: a document is started only by the first exception.
    EXPECT_TRUE(paper().documents().isEmpty()) << "no record listed";
}

TEST_F(MortgageImportRun, EveryKindOfLineEndEndsARecordAndTheLastNeedsNone)
{
    mortgageBill("  303");
    // The line feed followed by CR LF leaves an empty line, which must be passed over. CR LF has
    // to count as one end, and the last record is complete without any.
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "LF ALONE, THEN AN EMPTY LINE", "\n") + "\r\n"
              + rec("C102  ", "00102", "000018500", "CHK002", "CR LF", "\r\n")
              + rec("C303  ", "00303", "000018500", "CHK003", "CR ALONE", "\r")
              + rec("C104  ", "00104", "000018500", "CHK004", "NO LINE END", ""));
    run();
    EXPECT_EQ(dialogs.texts().last(), "Update Complete");
    EXPECT_TRUE(paper().documents().isEmpty()) << "no record listed";
    ASSERT_EQ(database.count("LKReceipt"), 4);
    const struct { const char* billNo; const char* recnum; const char* checknum; const char* payor; } posted[] = {
        {"  101", "201407010017", "CHK001    ", "LF ALONE, THEN AN EMPTY LINE"},
        {"  102", "201407010018", "CHK002    ", "CR LF"},
        {"  303", "201407010019", "CHK003    ", "CR ALONE"},
        {"  104", "201407010020", "CHK004    ", "NO LINE END"},
    };
    // Receipt numbers follow the order of the file, so each one also shows which record was posted
    // when.
    for (const auto& p : posted) {
        SCOPED_TRACE(p.billNo);
        expectReceipt(row(QString("Select * from LKReceipt where Recnum = '%1'").arg(p.recnum)),
                      faceReceipt(p.billNo, p.recnum, p.checknum, QString(p.payor).leftJustified(50)));
    }
}

TEST_F(MortgageImportRun, RecordNotTakenWholeIsListedWithItsAmountInDollars)
{
    // 36 characters: more than the payor field holds, so the record is not taken whole.
    const QString payor36 = "FIRST NATIONAL MORTGAGE CO ESCROW 12";
    ASSERT_EQ(payor36.size(), 36);
    // The second record would match the face of its bill and is held back by its long payor alone.
    // The last has a payor that fits, so only the sign and the point in its amount keep it out.
    writeFile(rec("C102  ", "00102", "000023240", "CHK002", payor36)
              + rec("C101  ", "00101", "    18500", "CHK001", payor36)
              + rec("C104  ", "00104", "000000005", "CHK004", payor36)
              + rec("C103  ", "00103", "00001850X", "CHK003", payor36)
              + rec("C103  ", "00103", "-00185.00", "CHK005", "BANK"));
    run();
    EXPECT_EQ(dialogs.texts().last(), "Update Complete");
    EXPECT_EQ(database.count("LKReceipt"), 0);
    // A listed record must leave its bill untouched as well.
    EXPECT_EQ(database.count("LKMaster", "trim(CPayFlag) <> '' or trim(TPayFlag) <> ''"), 0);
    const QString payor30 = QString("FIRST NATIONAL MORTGAGE CO ESC").leftJustified(50);
    const QString bank = QString("BANK").leftJustified(50);
    // Readable amounts are turned from cents into dollars, 000023240 into $232.40 and five cents
    // into $.05. The others appear as read. The payor is printed with the 30 characters its field
    // holds.
    EXPECT_EQ(paper().printedTexts(),
              QStringList({MortgageExceptionHeading,
                           " C102         102          $232.40     " + payor30 + "     CHK002    ",
                           " C101         101          $185.00     " + payor30 + "     CHK001    ",
                           " C104         104             $.05     " + payor30 + "     CHK004    ",
                           " C103         103        00001850X     " + payor30 + "     CHK003    ",
                           " C103         103        -00185.00     " + bank + "     CHK005    "}));
}

TEST_F(MortgageImportRun, ControlCharactersInThePayorAreStoredAsBlanks)
{
    // The length is given because the text contains a NUL, at which a plain C string would end: 3
    // + 1 + 4 + 1 + 5 + 1 = 15 characters.
    const QString payor = QString::fromLatin1("NUL\0BANK\tTRUST\x1b", 15);
    // Built by hand, since rec() takes C strings and would stop at the NUL. The check number is
    // split into two literals because "\0001" would be read as one octal escape and a 1.
    writeFile("C101  00101000018500" + QByteArray("CH\0" "001", 6) + ToWindows1252(payor) + "\r\n");
    run();
    EXPECT_EQ(dialogs.texts().last(), "Update Complete");
    ASSERT_EQ(database.count("LKReceipt"), 1);
    // Each control character becomes one blank and none is dropped, so the texts keep their
    // length.
    expectReceipt(row("Select * from LKReceipt where Recnum = '201407010017'"),
                  faceReceipt("  101", "201407010017", "CH 001    ", QString("NUL BANK TRUST ").leftJustified(50)));
}

TEST_F(MortgageImportRun, PostsMatchedRecordsAndListsTheRest)
{
    const QString payor = "HOMETOWN SAVINGS & LOAN";
    // Three records are posted and five listed. The second one for bill 101 has the right face
    // amount and is refused only because the first has settled the bill in this same run, so the
    // flags must be read anew for each record.
    writeFile(rec("C101  ", "00101", "000018130", "CHK001", payor)      // discount
              + rec("C102  ", "00102", "000020350", "CHK002", payor)    // penalty, after a discount match
              + rec("C101  ", "00101", "000018500", "CHK003", payor)    // the same bill again
              + rec("C103  ", "00103", "000018499", "CHK004", payor)    // one cent off
              + rec("C999  ", "00999", "000018500", "CHK005", payor)    // not on file
              + rec("C103 X", "00103", "000018500", "CHK007", "WRONG")  // control number not the bill's
              + rec("C103  ", "00103", "00001850X", "CHK008", payor)    // letters in the amount
              + rec("C103  ", "00103", "000018500", "CHK009", payor));  // face

    frmREMortgageCompanies& w = run();
    EXPECT_FALSE(windows().isLoaded<frmREMortgageCompanies>());
    // Exceptions are not told one by one; they go to the printed list, leaving the prompt and the
    // closing message.
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].title, "Update From Mortgage Company");
    EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::OkCancel);
    EXPECT_EQ(dialogs.shown()[1].text, "Update Complete");
    EXPECT_EQ(dialogs.shown()[1].title, "Update From Mortgage Companies");
    (void)w;

    EXPECT_EQ(database.count("LKReceipt"), 3);
    // 17 + 3 = 20: the five listed records use up no receipt number.
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 20);
    const QString payor50 = payor.leftJustified(50);
    const QVariantMap common{{"Name", "DOE JOHN"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"},
                             {"Payor", payor50}, {"SPayFlag", " "}, {"CDisbNum", "      "}, {"TDisbNum", "      "},
                             {"SDisbNum", "      "}, {"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", " "},
                             {"Map", "01-002-0003"}, {"DisbNum", "      "}};
    // The common columns are put in last and replace any of the same name in m, so a case must not
    // name them itself.
    auto with = [&](QVariantMap m) {
        for (auto it = common.begin(); it != common.end(); ++it)
            m.insert(it.key(), it.value());
        return m;
    };
    // The base columns hold the face amounts, and the D columns what the discount takes off: 98 -
    // 100 = -2, 4.90 - 5 = -0.10, 58.80 - 60 = -1.20 and 19.60 - 20 = -0.40. Together that is
    // 185.00 - 3.70 = 181.30, the amount paid.
    expectReceipt(row("Select * from LKReceipt where Recnum = '201407010017'"),
                  with({{"Control", "C101  "}, {"BillNo", "  101"}, {"Recnum", "201407010017"}, {"County", 100},
                        {"DCounty", -2}, {"Library", 5}, {"DLibrary", -0.1}, {"Twp", 60}, {"DTwp", -1.2},
                        {"S1Face", 20}, {"DS1Face", -0.4}, {"Checknum", "CHK001    "}, {"CPayFlag", "D"},
                        {"TPayFlag", "D"}, {"PayFlag", "D"}}));
    // With a penalty the P columns hold what is added to the face: 10 + 0.50 + 6 + 2 = 18.50, and
    // 185.00 + 18.50 = 203.50. It also shows that the period is matched for each record and not
    // kept from the one before.
    expectReceipt(row("Select * from LKReceipt where Recnum = '201407010018'"),
                  with({{"Control", "C102  "}, {"BillNo", "  102"}, {"Recnum", "201407010018"}, {"County", 100},
                        {"PCounty", 10}, {"Library", 5}, {"PLibrary", 0.5}, {"Twp", 60}, {"PTwp", 6},
                        {"S1Face", 20}, {"PS1Face", 2}, {"Checknum", "CHK002    "}, {"CPayFlag", "P"},
                        {"TPayFlag", "P"}, {"PayFlag", "P"}}));
    // At face there is no difference to record, so no D or P column is named.
    expectReceipt(row("Select * from LKReceipt where Recnum = '201407010019'"),
                  with({{"Control", "C103  "}, {"BillNo", "  103"}, {"Recnum", "201407010019"}, {"County", 100},
                        {"Library", 5}, {"Twp", 60}, {"S1Face", 20}, {"Checknum", "CHK009    "}, {"CPayFlag", "F"},
                        {"TPayFlag", "F"}, {"PayFlag", "F"}}));

    // The bills carry the letter in the current layout; the bill-wide flag is only read.
    const QVariantMap b101 = row("Select * from LKMaster where BillNo = '  101'");
    EXPECT_EQ(b101["CPayFlag"].toString(), "D");
    EXPECT_EQ(b101["TPayFlag"].toString(), "D");
    EXPECT_EQ(b101["SPayFlag"].toString(), " ");
    EXPECT_EQ(b101["PayFlag"].toString(), " ");
    EXPECT_EQ(row("Select * from LKMaster where BillNo = '  102'")["CPayFlag"].toString(), "P");

    // Each receipt is what the distributions select: paid to the body, not yet stamped.
    for (const char* body : {"C", "T"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(database.count("LKReceipt", QString("Recnum <= '201407019999' and trim(%1PayFlag) <> '' and "
                                                      "trim(%1DisbNum) = ''").arg(body)),
                  3);
    }
    // The school's distribution must find nothing to pay out from these receipts.
    EXPECT_EQ(database.count("LKReceipt", "trim(SPayFlag) <> ''"), 0);

    const QStringList printed = paper().printedTexts();
    // The heading and the five refused records, in the order of the file.
    ASSERT_EQ(printed.size(), 6);
    EXPECT_EQ(printed[0], MortgageExceptionHeading);
    EXPECT_EQ(printed[1], " C101         101          $185.00     " + payor50 + "     CHK003    ");
    // The first 34 characters hold control number, bill number and amount, which tell the records
    // apart; the rest of a line was compared in full above.
    EXPECT_EQ(printed[2].left(34), " C103         103          $184.99");
    EXPECT_EQ(printed[3].left(34), " C999         999          $185.00");
    EXPECT_EQ(printed[4].left(34), " C103 X       103          $185.00");
    EXPECT_EQ(printed[5].left(34), " C103         103        00001850X");
    ASSERT_EQ(paper().documents().size(), 1);
    EXPECT_TRUE(paper().documents()[0].finished);
}

TEST_F(MortgageImportRun, ExoneratedBillIsListed)
{
    // The amount below is exactly the face, so only the X can keep this bill from being paid.
    mortgageBill("  105", {{"PayFlag", "X"}});
    writeFile(rec("C105  ", "00105", "000018500", "CHK001", "BANK"));
    run();
    EXPECT_EQ(database.count("LKReceipt"), 0);
    // The heading and the one refused record.
    EXPECT_EQ(paper().printedTexts().size(), 2);
}

TEST_F(MortgageImportRun, RunWithoutExceptionsPrintsNothing)
{
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "BANK"), "LEVYK.TXT");
    run();
    EXPECT_EQ(database.count("LKReceipt"), 1) << "the file is found whatever the case of its name";
    EXPECT_TRUE(paper().documents().isEmpty());
    EXPECT_EQ(dialogs.texts().last(), "Update Complete");
}

TEST_F(MortgageImportRun, CancelAbortsBeforeAnythingIsRead)
{
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "BANK"));
    run(DialogAnswer::Cancel);
    // The prompt and the message that the run was given up, with no closing "Update Complete".
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "UPDATE ABORTED!");
    EXPECT_EQ(dialogs.shown()[1].title, "Update From Mortgage Company");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Information);
    EXPECT_FALSE(windows().isLoaded<frmREMortgageCompanies>());
    EXPECT_EQ(database.count("LKReceipt"), 0);
}

TEST_F(MortgageImportRun, MissingFileIsToldAtOnce)
{
    // The folder is there but no file was written to it.
    run();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "Disk File From Mortgage Company Cannot Be Read");
    EXPECT_EQ(dialogs.shown()[1].title, "Update From Mortgage Companies");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Exclamation);
    EXPECT_FALSE(windows().isLoaded<frmREMortgageCompanies>());
}

TEST_F(MortgageImportRun, NoLetterPrinterKeepsTheWindowForTheNextActivation)
{
    // The import file is missing too at this point, yet only the printer is complained about, so
    // the printer is looked for before the file is read.
    database.exec("Delete from tbl_Printers");
    frmREMortgageCompanies& w = run();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown()[1].title, "Printer Error");
    // Unlike the other early ends, this one leaves the window open, which is why w can still be
    // used below.
    ASSERT_TRUE(windows().isLoaded<frmREMortgageCompanies>());

    // The next activation starts again at the prompt.
    dialogs.clear();
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "BANK"));
    dialogs.answer(DialogAnswer::Ok);
    // A run that stopped early must also give up its mark of being under way, or this activation
    // would do nothing.
    w.Form_Activate();
    EXPECT_EQ(database.count("LKReceipt"), 1);
}

namespace {

// Dialogs through which the window is activated again while its prompt shows.
class ReactivatingDialogs : public ScriptedDialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon icon, DialogButtons buttons) override
    {
        // Only the opening prompt has OK and Cancel, so the nested activation happens there and
        // not at the closing message. If it started a run, that run would prompt as well and this
        // would call itself without end; the mark of a running import therefore has to be set
        // before the prompt.
        if (window && buttons == DialogButtons::OkCancel)
            window->Form_Activate();
        return ScriptedDialogs::message(title, text, icon, buttons);
    }
    // While this is null the class behaves like ScriptedDialogs.
    frmREMortgageCompanies* window = nullptr;
};

} // namespace

TEST_F(MortgageImportRun, ActivationDuringARunStartsNoSecondRun)
{
    dialogs.verify();
    // From here on the program's messages come to this object, so the answer is queued on it and
    // not on the fixture's dialogs.
    ReactivatingDialogs boxes;
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "BANK"));
    auto& w = windows().window<frmREMortgageCompanies>();
    boxes.window = &w;
    boxes.answer(DialogAnswer::Ok);
    w.Form_Activate();
    // One prompt and one closing message; a second run would have added its own.
    EXPECT_EQ(boxes.texts(), QStringList({boxes.shown()[0].text, "Update Complete"}));
    EXPECT_EQ(database.count("LKReceipt"), 1);
}

TEST_F(MortgageImportRun, IntegrityErrorIsToldListedAndTheRunGoesOn)
{
    // The bill is flagged as adjusted, but no adjustment row is added for it, which is the
    // contradiction the look-up reports.
    mortgageBill("  106", {{"AdjFlag", "A"}});
    writeFile(rec("C106  ", "00106", "000018500", "CHK001", "BANK") + rec("C101  ", "00101", "000018500", "CHK002", "BANK"));
    run();
    // The prompt, the integrity error and the closing message: unlike a failed posting, this error
    // does not end the run.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[1].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[1].text.left(60), QString(IncompleteAdjustmentText).left(60));
    EXPECT_EQ(dialogs.texts().last(), "Update Complete");
    EXPECT_EQ(paper().printedTexts().size(), 2);
    // The receipt is that of bill 101, which stands behind the faulty record in the file.
    EXPECT_EQ(database.count("LKReceipt"), 1);
}

TEST_F(MortgageImportRun, FailedPostingEndsTheRunAndKeepsWhatWasPosted)
{
    // The second record's receipt number is taken already.
    database.insert("LKReceipt", {{"Recnum", "201407010018"}, {"BillNo", "  999"}, {"RDate", "2014-06-30"}});
    // Bill 101 takes number 17, and bill 102 then runs into the existing 18. Bill 103 would be
    // good but is never reached.
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "BANK") + rec("C102  ", "00102", "000018500", "CHK002", "BANK")
              + rec("C103  ", "00103", "000018500", "CHK003", "BANK"));
    run();
    // The prompt and the error only: a run broken off must not report that it is complete.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith("The payment of bill 102 was not recorded"));
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmREMortgageCompanies>());
    EXPECT_EQ(database.count("LKReceipt", "BillNo = '  101'"), 1);
    // The flag is not set without its receipt, so bill 102 can still be paid later.
    EXPECT_EQ(row("Select * from LKMaster where BillNo = '  102'")["CPayFlag"].toString(), " ");
    EXPECT_EQ(database.count("LKReceipt", "BillNo = '  103'"), 0);
    // The counter moved from 17 to 18 for bill 101, and the failed posting did not move it
    // further.
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 18);
}

TEST_F(MortgageImportRun, HiddenMenuEntryOpensTheWindowWhoseActivationRunsTheImport)
{
    QAction* entry = main.menuEntry("mnuREPaymentsMortgageCompanies");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(main.menuEntry("mnuREPaymentsDash2")->isVisible());
    writeFile(rec("C101  ", "00101", "000018500", "CHK001", "BANK"));
    // Queued before the menu entry is triggered, because opening the window is enough to bring up
    // the prompt.
    dialogs.answer(DialogAnswer::Ok);
    entry->trigger();
    // Lets the events still waiting after the click be handled, among them the activation that
    // starts the import.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts().value(1), "Update Complete");
    EXPECT_EQ(database.count("LKReceipt"), 1);
    EXPECT_FALSE(windows().isLoaded<frmREMortgageCompanies>());
}

TEST_F(MortgageImportRun, WindowShowsTheBillAtThePeriodOfTheDay)
{
    // The row with TaxKey 1 names the special tax shown at index 1. Its text appears without the
    // trailing blank and with a colon added.
    database.insert("Spectax", {{"District", "12"}, {"Ward", "1"}, {"TaxKey", "1"}, {"Desc1", "STREET LIGHTS "},
                                {"Mill", 1.0}});
    mortgageBill("  107", {{"C1Face", 7}, {"PC1Face", 7}});
    // Made without being activated, so the import does not start and the window can be used to
    // look at a bill.
    auto& w = windows().window<frmREMortgageCompanies>();
    EXPECT_EQ(w.txtDate->text(), "07/01/2014");
    // The clock stands on PenDate itself, so the penalty already applies on that day.
    EXPECT_EQ(w.PeriodShown, Period::Penalty);
    EXPECT_EQ(w.lblTwp->text(), "Township:");
    EXPECT_TRUE(w.lblC1Face->isHidden()) << "the county rate row names no special tax";
    EXPECT_FALSE(w.lblSpecFace[1]->isHidden());
    EXPECT_EQ(w.lblSpecFace[1]->text(), "STREET LIGHTS:");
    EXPECT_TRUE(w.lblSpecFace[2]->isHidden());
    w.txtBillNo->setText("107");
    // Leaving the box pads the number to its stored form and fills in the bill.
    w.txtBillNo_LostFocus();
    EXPECT_EQ(w.txtBillNo->text(), "  107");
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_EQ(w.txtMap->text(), "01-002-0003");
    // The county's box shows its own 110 only. The total further down is 110 + 5.50 for the
    // library + 7 for the hidden special tax = 122.50.
    EXPECT_EQ(w.txtCounty->text(), "$110.00");
    EXPECT_EQ(w.txtSpecFace[1]->text(), "$22.00");
    // The hidden county special tax and the library's share count in the county total.
    EXPECT_EQ(w.txtCTotal->text(), "$122.50");
    // Township 66 and street lights 22 make 88, and with the county's 122.50 the bill comes to
    // 210.50. The school's 440 is left out, as it is in the import.
    EXPECT_EQ(w.txtTTotal->text(), "$88.00");
    EXPECT_EQ(w.txtTotal->text(), "$210.50");
    EXPECT_EQ(w.txtAmount->text(), "$210.50");
    EXPECT_TRUE(dialogs.shown().empty());
    w.close();
}
