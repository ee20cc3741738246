/*
 * Draws the second notices and their mailing pages from a SecondNoticeState that it only reads.
 * The county notice is one long letter in Courier New; the two standard notices share their top,
 * tax table and tax lines and differ in wording and spacing. The notice functions return the total
 * they printed, added up from the same rows that stand on the page. Font and current position live
 * in the canvas and carry over from one helper to the next, so the order of the calls is part of
 * the layout. Pages are neither begun nor ended by these functions.
 */
#include "bills/NoticePages.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "printing/Canvas.h"
#include "bills/BillCanvas.h"
#include "bills/SecondNotices.h"
#include "bills/TaxBillParts.h"

#include <cmath>
#include <initializer_list>

namespace {

const QString Money = QStringLiteral("$#,###,###,##0.00");

QString amount(Currency value)
{
    return FormatByMask(value, Money);
}

// Sets face, size and weight together, so that nothing of the font used before remains. Code that
// changes only one of them builds on what the last call left.
void font(Canvas& c, const char* name, double size, bool bold)
{
    c.setFontName(QLatin1String(name));
    c.setFontSize(size);
    c.setFontBold(bold);
}

void lineAt(Canvas& c, double x, const QString& text)
{
    c.setCurrentX(x);
    c.printLine(text);
}

void emptyLines(Canvas& c, int count)
{
    for (int i = 0; i < count; ++i)
        c.printLine();
}

// Centred on a line 10550 twips wide, the width measured in whole twips.
void centred(Canvas& c, const QString& text)
{
    // A text 2550 twips wide begins at 4000. The width depends on the font in force, so the font
    // has to be set before this is called.
    lineAt(c, (10550 - std::round(c.textWidth(text))) / 2, text);
}

// Its right edge at x, kept on the line.
void rightInline(Canvas& c, double x, const QString& text)
{
    // A text 600 wide with its edge at 3000 begins at 2400. The current y stays, so the next
    // column can be printed on the same line.
    c.setCurrentX(x - c.textWidth(text));
    c.printInline(text);
}

// Used for the last column of a row: the same placing as rightInline, but it ends the line.
void rightLine(Canvas& c, double x, const QString& text)
{
    c.setCurrentX(x - c.textWidth(text));
    c.printLine(text);
}

QString text(const BillRecord& r, const char* field)
{
    return r.text(QLatin1String(field));
}

bool blank(const BillRecord& r, const char* field)
{
    // A field holding only spaces counts as blank, so it is closed up like an empty one.
    return text(r, field).trimmed().isEmpty();
}

QString collectorTitle(const SecondNoticeState& s)
{
    return CollectorTitle(s.MunicipalityName, s.MunicipalityRow.text(QStringLiteral("TwpBoro")));
}

// ---- County notice -----------------------------------------------------------------------------

void countyChecksParagraph(Canvas& c, const SecondNoticeState& s, const QString& year)
{
    // The wording for a failed check follows the tax kind throughout the paragraph.
    const QString checks = s.kind == TaxKind::RealEstate ? QStringLiteral("returned") : QStringLiteral("bounced");
    const QString line1 = text(s.RateRow, "Line1").trimmed();
    const auto lines = [&c](std::initializer_list<QString> texts) {
        for (const QString& l : texts)
            lineAt(c, 0, l);
    };
    // The collector's name gives way at the page's printable edge; the words after it print whole.
    const auto payableTo = [&c, &line1](const QString& before, const QString& after) {
        printWithin(c, 0, c.scaleWidth(), before + line1, after);
    };
    // Both wordings take exactly five lines, so everything below stands at the same height
    // whichever is chosen. A changed text has to keep that number in both.
    if (s.noPersonalChecks) {
        lines({QStringLiteral("Any payment received after December 15, ") + year
                   + QStringLiteral(" must be paid by money order, certified check, or"),
               QStringLiteral("cash (MUST BE IN THE EXACT AMOUNT). No personal checks will be accepted after this date due to"),
               QStringLiteral("problems with ") + checks
                   + QStringLiteral(" checks. Payment must be received by the Levykeep no later than"),
               QStringLiteral("December 31, ") + year + QStringLiteral(". Taxpayers will be charged for any ") + checks
                   + QStringLiteral(" checks received at the rate of")});
        payableTo(QStringLiteral("$20.00 payable to "), QStringLiteral(" plus all fees incurred."));
    } else {
        lines({QStringLiteral("Any payment received after December 15, ") + year
                   + QStringLiteral(" must be paid by money order, certified check,"),
               QStringLiteral("personal check or cash (MUST BE IN THE EXACT AMOUNT). Payment must be received by the"),
               QStringLiteral("Levykeep no later than December 31, ") + year + QStringLiteral(". Taxpayers will be charged for any")});
        // Nothing is kept whole after the name here; the words that follow it have a line of their
        // own.
        payableTo(checks + QStringLiteral(" checks received at the rate of $20.00 payable to "), QString());
        lines({QStringLiteral("plus all fees incurred.")});
    }
}

void countyFixedParagraphs(Canvas& c, const SecondNoticeState& s, const QString& year, const QString& next)
{
    const NoticeSettings& t = s.settings;
    // Each entry is one printed line, and the empty ones separate the paragraphs, with one before
    // the first and one after the last. For a notice dated in 2025, year is 2025 and next is 2026:
    // the taxes stop being payable here at the end of the one, and the claim bureau's cost and the
    // interest begin in the other.
    const QStringList lines{
        QString(),
        QStringLiteral("If your Real Estate taxes were paid from an escrow account established in connection with"),
        QStringLiteral("your mortgage, you should contact the company managing your escrow."),
        QString(),
        QStringLiteral("After December 31, ") + year
            + QStringLiteral(", taxes will not be payable to the Levykeep. Delinquent Real Estate"),
        QStringLiteral("taxes will be returned to the authority designated by law, which is the Ostrey County Tax"),
        QStringLiteral("Claim Bureau, with a Bureau cost of $15.00 per taxing district added on January 1, ") + next
            + QStringLiteral("."),
        QStringLiteral("Delinquent Real Estate taxes will bear interest at the rate of 9% from the first day of"),
        QStringLiteral("February, ") + next
            + QStringLiteral(". Payment of returned Real Estate taxes shall be made only to the Ostrey"),
        QStringLiteral("County Tax Claim Bureau, ") + t.ClaimBureauAddress + QStringLiteral(" after 1/1/") + next
            + QStringLiteral(". Contact the"),
        QStringLiteral("Bureau at ") + t.ClaimBureauPhone + QStringLiteral(" prior to making payment."),
        QString(),
        QStringLiteral("If the property for which the taxes have not been paid is your PRIMARY residence and if you are"),
        QStringLiteral("at least 60 years of age, contact the Area Agency on Aging at ") + t.AgingAgencyPhones,
        QStringLiteral("for possible assistance."),
        QString(),
        QStringLiteral("Delinquent Occupation and/or Per Capita taxes will be turned over to an independent collection"),
        QStringLiteral("agency after January 1, ") + next
            + QStringLiteral(", who has the legal right to add collection charges and attach"),
        QStringLiteral("wages.  Contact ") + t.CollectionAgencyContact + QStringLiteral("."),
        QString(),
    };
    for (const QString& l : lines)
        lineAt(c, 0, l);
}

// ---- Standard notices --------------------------------------------------------------------------

// The control and bill lines, the column headings and the rule under them, from y 8000.
void standardTaxTable(Canvas& c, const SecondNoticeState& s)
{
    // A fixed height, so the table does not move with the length of the legal text above it. The
    // text printed before must end above this line.
    c.setCurrentY(8000);
    font(c, "ARIAL", 16, false);
    emptyLines(c, 3);
    lineAt(c, 0, QStringLiteral("Control #: ") + text(s.SelectedBills(), "Control"));
    lineAt(c, 0, QStringLiteral("Bill #: ") + text(s.SelectedBills(), "BillNo"));
    emptyLines(c, 2);
    // The headings and the tax lines after them are both in this size; standardTaxLines sets none
    // of its own before its rows.
    c.setFontSize(12);
    // The right edges 3000, 5000, 7000 and 9000 are used again for the amounts in
    // standardTaxLines, so a column can only be moved in both places.
    rightInline(c, 3000, QStringLiteral("Tax Desc"));
    rightInline(c, 5000, QStringLiteral("Face"));
    rightInline(c, 7000, QStringLiteral("Penalty"));
    rightLine(c, 9000, QStringLiteral("Total Tax"));
    // The rule stands 100 twips below the heading line, and the first tax line begins 200 below
    // the rule.
    const double y = c.currentY() + 100;
    c.setDrawWidth(10);
    c.line(2000, y, 9000, y);
    c.setPosition(0, y + 200);
}

// The tax lines, the empty lines after them and "TOTAL DUE:"; returns the total.
Currency standardTaxLines(Canvas& c, const SecondNoticeState& s, int emptyAfter)
{
    Currency total;
    for (const NoticeTaxLine& l : SecondNoticeTaxLines(s)) {
        rightInline(c, 3000, l.label);
        rightInline(c, 5000, amount(l.face));
        rightInline(c, 7000, amount(l.penalty));
        rightLine(c, 9000, amount(l.total));
        // Adds the totals as the rows give them; face and penalty are not added again here, so the
        // sum agrees with the Total Tax column.
        total += l.total;
    }
    emptyLines(c, emptyAfter);
    c.setFontSize(16);
    lineAt(c, 0, QStringLiteral("TOTAL DUE: ") + amount(total));
    // Back to the size of the table, so the larger print is confined to the total.
    c.setFontSize(12);
    return total;
}

// The collector's block of the standard notices at x 3000, then an empty line.
void collectorBlock(Canvas& c, const SecondNoticeState& s)
{
    // A long configured line gives way at the page's printable edge rather than run off it.
    for (const QString& l : {text(s.RateRow, "Line1"), collectorTitle(s), text(s.RateRow, "Line2"), text(s.RateRow, "Line3")})
        printWithin(c, 3000, c.scaleWidth(), l);
    c.printLine();
}

// The heading, the addressee (real estate with its co-owner, eight lines high; per capita four)
// and the legal text with the collector's block, of both standard notices.
void standardNoticeTop(Canvas& c, const SecondNoticeState& s, const QString& heading, const QString& taxes)
{
    const bool re = s.kind == TaxKind::RealEstate;
    const BillRecord& a = s.BillAddress();
    font(c, "ARIAL", 16, true);
    c.setCurrentY(1000);
    centred(c, heading);
    emptyLines(c, 2);

    font(c, "ARIAL", 12, false);
    printWithin(c, 1500, c.scaleWidth(), text(a, "Name"));
    // Counts the address lines left out, to be made up below the city line.
    int left = 0;
    for (const char* f : {"CoOwner", "Addr1", "Addr2"}) {
        const bool coOwner = QLatin1String(f) == QLatin1String("CoOwner");
        // Per capita passes over the co-owner without counting it: the line is not part of that
        // notice, and the larger base number of empty lines below stands in for it.
        if (coOwner && !re)
            continue;
        if (blank(a, f))
            ++left;
        else
            printWithin(c, 1500, c.scaleWidth(), coOwner ? text(a, f).toUpper() : text(a, f));
    }
    printWithin(c, 1500, c.scaleWidth(), BillCity(a), BillStateAndZip(a));
    // Brings the block to eight lines for both kinds. Real estate prints up to five and adds
    // three; per capita prints up to four and adds four. A real estate bill without a co-owner
    // prints four and adds 1 + 3.
    emptyLines(c, left + (re ? 3 : 4));

    // Stays on when this function returns, so the telephone lines the callers add are bold like
    // the rest of the legal text.
    c.setFontBold(true);
    for (const QString& l : {QStringLiteral("THE LAW REQUIRES THAT THE FOLLOWING NOTICE BE SENT TO YOU."), QString(),
                             QStringLiteral("YOUR %1 TAXES HAVE NOT BEEN PAID ON TIME AND A PENALTY HAS").arg(taxes),
                             QStringLiteral("BEEN ADDED TO THE AMOUNT YOU OWE. IF NOT PAID BY DECEMBER 31, YOUR"),
                             QStringLiteral("%1 TAXES WILL BE DELINQUENT. IF YOU HAVE ANY QUESTIONS PLEASE").arg(taxes)})
        lineAt(c, 0, l);
    // The collector's name gives way at the page's printable edge; the words after it print whole.
    printWithin(c, 0, c.scaleWidth(), QStringLiteral("CONTACT ") + text(s.RateRow, "Line1").trimmed(),
                            QStringLiteral(" BY MAIL AT"));
    c.printLine();
    collectorBlock(c, s);
}

// ---- Mailing pages -----------------------------------------------------------------------------

void mailingPage(Canvas& c, const SecondNoticeState& s, const QString& banner, bool coOwner)
{
    // The bill row gives the numbers on the sender's line and the address row gives the addressee;
    // the two are separate records.
    const BillRecord& m = s.SelectedBills();
    const BillRecord& a = s.BillAddress();
    font(c, "ARIAL", 9, false);
    c.setPosition(1250, 1000);
    c.printLine(text(m, "District") + QLatin1Char('-') + text(m, "Ward") + QLatin1Char('-') + text(m, "Control")
                + NoticeFrameMarker(s.kind, s.frame) + text(m, "BillNo"));
    // The return address ends short of the stamp box beside it.
    for (const QString& l : {text(s.RateRow, "Line1"), collectorTitle(s), text(s.RateRow, "Line2"), text(s.RateRow, "Line3")})
        printWithin(c, 1250, PostageBoxLeft, l);
    font(c, "ARIAL", 14, true);
    // The banner and the addressee start at fixed heights, so neither moves with the return
    // address above.
    c.setCurrentY(3500);
    centred(c, banner);
    font(c, "ARIAL", 12, false);
    c.setCurrentY(4600);
    printWithin(c, 2000, c.scaleWidth(), text(a, "Name"));
    for (const char* f : {"CoOwner", "Addr1", "Addr2"}) {
        // Blank lines are closed up and, unlike on the notice itself, not made up afterwards,
        // because the bar code is placed from where the address ends.
        if ((coOwner || QLatin1String(f) != QLatin1String("CoOwner")) && !blank(a, f))
            printWithin(c, 2000, c.scaleWidth(), text(a, f));
    }
    printWithin(c, 2000, c.scaleWidth(), BillCity(a), BillStateAndZip(a));
    // Measured from the line after the city, so the gap above the bar code is the same for a short
    // and a long address.
    c.setCurrentY(c.currentY() + 150);
    // The bar code is text in a bar code font: PostnetText turns the two ZIP code fields into the
    // characters to print, and the face must be set before they are.
    c.setFontName(QStringLiteral("BARS12"));
    lineAt(c, 2500, PostnetText(text(a, "ZipCode"), text(a, "ZipCode2")));
    PrintPostageBox(c, 1000);
}

} // namespace

Currency PrintCountySecondNotice(Canvas& c, const SecondNoticeState& s)
{
    const bool re = s.kind == TaxKind::RealEstate;
    const BillRecord& a = s.BillAddress();
    // Both years come from the state's date, as does the date line further down, so the letter
    // agrees with itself even when it is printed around midnight.
    const QString year = QString::number(s.today.year());
    const QString next = QString::number(s.today.year() + 1);

    font(c, "Courier New", 10, true);
    c.setCurrentY(1000);
    // The school district's name gives way at the line's ends.
    printCentredBetween(c,
                        s.CountyName.trimmed() + QStringLiteral(" - ") + s.MunicipalityName.trimmed()
                            + QStringLiteral(" - ") + s.SchoolDistrictName.trimmed() + QStringLiteral(" School District"),
                        0, 10550, 0, true);
    centred(c, QStringLiteral("Real Estate - Per Capita - Occupation"));
    centred(c, QStringLiteral("NOTICE OF DELINQUENTS"));
    c.setFontBold(false);
    emptyLines(c, 2);

    lineAt(c, 0, QStringLiteral("Taxpayer's name and address:"));
    lineAt(c, 0, text(a, "Control"));
    lineAt(c, 0, text(a, "Name"));
    // Counts the lines left out, as on the standard notices. Real estate without co-owner and
    // Addr2 prints control number, name, Addr1 and city, then 2 + 2 empty lines, eight in all.
    int left = 0;
    if (re) {
        if (blank(a, "CoOwner"))
            ++left;
        else
            lineAt(c, 0, text(a, "CoOwner").toUpper());
    }
    for (const char* f : {"Addr1", "Addr2"}) {
        if (blank(a, f))
            ++left;
        else
            lineAt(c, 0, text(a, f));
    }
    lineAt(c, 0, BillCityLine(a));
    // Eight lines after the first whatever is left out; per capita has no co-owner line.
    emptyLines(c, left + (re ? 2 : 3));

    // The municipality is printed without ending the line, so that the date can stand on it with
    // its right edge at 11000.
    c.setCurrentX(0);
    c.printInline(s.MunicipalityName);
    rightLine(c, 11000, QStringLiteral("Date: ") + FormatDateMask(s.today, QStringLiteral("mmmm d, yyyy")));
    lineAt(c, 0, QStringLiteral("The taxes for the year ") + year + QStringLiteral(" are as yet unpaid. They are as follows:"));
    c.printLine();

    Currency total;
    for (const CountyNoticeRow& row : CountyNoticeRows(s)) {
        rightInline(c, 4000, row.label);
        rightLine(c, 7000, amount(row.amount));
        // Added up while the rows are printed, so the total due further down is the sum of the
        // amounts shown.
        total += row.amount;
    }
    emptyLines(c, re ? 6 : 9);

    c.setFontBold(true);
    const QString label = QStringLiteral("Total Amount Due:");
    // The label's left edge, taken while bold is on, because the label is printed bold and a width
    // measured in the regular face could differ. With a label 1800 wide, both it and the remark
    // under it begin at 2200.
    const double x0 = 4000 - c.textWidth(label);
    rightInline(c, 4000, label);
    rightLine(c, 7000, amount(total));
    c.setFontBold(false);
    lineAt(c, x0, QStringLiteral("(Total Includes Penalty)"));
    c.printLine();

    c.setFontBold(true);
    countyChecksParagraph(c, s, year);
    c.setFontBold(false);
    countyFixedParagraphs(c, s, year, next);

    c.setFontBold(true);
    // The collector's name and address lines give way at the page's printable edge.
    printWithin(c, 0, c.scaleWidth(),
                            QStringLiteral("Any questions, please call at ") + text(s.RateRow, "LKPhone").trimmed()
                                + QStringLiteral("  ") + text(s.RateRow, "Line1").trimmed());
    // The collector's address lines share one line.
    printWithin(c, 0, c.scaleWidth(),
                            text(s.RateRow, "Line2").trimmed() + QStringLiteral("  ") + text(s.RateRow, "Line3").trimmed());
    c.setFontBold(false);
    return total;
}

Currency PrintSecondNoticeHeader(Canvas& c, const SecondNoticeState& s)
{
    // Leaves the canvas bold and just below the collector's block, where the telephone sentence
    // continues the text that ended in "BY MAIL AT".
    standardNoticeTop(c, s, QStringLiteral("REAL ESTATE SECOND TAX NOTICE"), QStringLiteral("REAL ESTATE"));
    // The telephone number gives way; the sentence after it prints whole.
    printWithin(c, 0, c.scaleWidth(), QStringLiteral("OR BY TELEPHONE AT ") + text(s.RateRow, "LKPhone").trimmed(),
                            QStringLiteral(". IF YOUR REAL ESTATE TAXES ARE TO BE PAID"));
    for (const QString& l : {QStringLiteral("FROM AN ESCROW ACCOUNT ESTABLISHED IN CONNECTION WITH YOUR MORTGAGE,"),
                             QStringLiteral("YOU SHOULD CONTACT THE COMPANY MANAGING YOUR ESCROW ACCOUNT."), QString()})
        lineAt(c, 0, l);
    font(c, "ARIAL", 10, false);
    // Has to come before the tax lines: it sets the height, the font size and the columns'
    // headings they are printed under.
    standardTaxTable(c, s);
    return standardTaxLines(c, s, 3);
}

Currency PrintPCSecondNoticeHeader(Canvas& c, const SecondNoticeState& s)
{
    // The per capita notice has no escrow sentence, so its text ends with the telephone number.
    // The table still begins at the same height as on the real estate notice.
    standardNoticeTop(c, s, QStringLiteral("PER CAPITA SECOND TAX NOTICE"), QStringLiteral("PER CAPITA"));
    printWithin(c, 0, c.scaleWidth(), QStringLiteral("OR BY TELEPHONE AT ") + text(s.RateRow, "LKPhone").trimmed(),
                            QStringLiteral("."));
    c.printLine();
    font(c, "ARIAL", 10, false);
    standardTaxTable(c, s);
    // Six empty lines before the total, against three on the real estate notice.
    return standardTaxLines(c, s, 6);
}

void PrintNoticeMailingPage(Canvas& c, const SecondNoticeState& s)
{
    // The last argument lets the co-owner into the address; the per capita page passes false and
    // leaves the field out even when it is filled.
    mailingPage(c, s, QStringLiteral("*** OFFICIAL REAL ESTATE SECOND TAX NOTICE  ***"), true);
}

void PrintPCNoticeMailingPage(Canvas& c, const SecondNoticeState& s)
{
    mailingPage(c, s, QStringLiteral("*** OFFICIAL PER CAPITA SECOND TAX NOTICE  ***"), false);
}
