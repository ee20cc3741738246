#include "reports/Act169Pages.h"

#include "app/common/Format.h"
#include "app/printing/ReportFrame.h"

#include <cmath>

using namespace Act169;

namespace {

const QString PlusMask = QStringLiteral("$###,###,###,##0.00");
const QString MinusMask = QStringLiteral("-$###,###,###,##0.00");

constexpr double Left = 420;
constexpr double Right = 14500;
const double ColumnEdge[4] = {8500, 10500, 12500, 14500};
const double LetterX[4] = {6550, 8550, 10550, 12550};

// One amount column of a page: its component and its running page column.
struct PageColumn
{
    int component = -1;  // -1: the column carries no amounts
    Currency Act169Figures::*value = nullptr;
};

struct PageType
{
    QString title;
    QString headings[4];
    PageColumn columns[4];
    bool schoolLine = false;
};

PageType pageType(Act169ReportType type, const Act169PageTexts& t)
{
    PageType p;
    switch (type) {
    case Act169ReportType::CountyRE:
        p.title = QStringLiteral("County RE Report");
        p.headings[0] = QStringLiteral("Real Estate");
        p.headings[1] = t.countySpecialTaxLabel.trimmed();
        p.headings[2] = t.specialTaxName[0].trimmed();
        p.columns[0] = {County, &Act169Figures::ColumnRealEstate};
        p.columns[1] = {C1Face, &Act169Figures::ColumnSpecial};
        p.columns[2] = {Library, &Act169Figures::ColumnLibrary};
        break;
    case Act169ReportType::TwpRE:
        p.title = t.municipalityKind.trimmed() + QStringLiteral(" RE Report");
        p.headings[0] = QStringLiteral("Real Estate");
        for (int i = 1; i <= 3; ++i)
            p.headings[i] = t.specialTaxName[i].trimmed();
        p.columns[0] = {Twp, &Act169Figures::ColumnRealEstate};
        p.columns[1] = {S1Face, &Act169Figures::ColumnSpecial1};
        p.columns[2] = {S2Face, &Act169Figures::ColumnSpecial2};
        p.columns[3] = {S3Face, &Act169Figures::ColumnSpecial3};
        break;
    case Act169ReportType::TwpPC:
        p.title = t.municipalityKind.trimmed() + QStringLiteral(" PC Report");
        p.headings[0] = QStringLiteral("Per Capita");
        p.headings[1] = QStringLiteral("Occupation");
        p.columns[0] = {TPerCapita, &Act169Figures::ColumnPerCapita};
        p.columns[1] = {TOccupation, &Act169Figures::ColumnOccupation};
        break;
    case Act169ReportType::School:
        p.title = QStringLiteral("School Report");
        p.headings[0] = QStringLiteral("Real Estate");
        p.headings[1] = QStringLiteral("Other");
        p.headings[2] = QStringLiteral("Per Capita");
        p.headings[3] = QStringLiteral("Occupation");
        p.columns[0] = {School, &Act169Figures::ColumnRealEstate};
        p.columns[1] = {Sch1Face, &Act169Figures::ColumnSpecial};
        p.columns[2] = {SPerCapita, &Act169Figures::ColumnPerCapita};
        p.columns[3] = {SOccupation, &Act169Figures::ColumnOccupation};
        p.schoolLine = true;
        break;
    }
    return p;
}

double rounded(double x)
{
    return std::nearbyint(x);  // halves to the even neighbour
}

// Centred on the middle of 500 to 14500 by the page's own formula.
void printCentredLine(Canvas& c, const QString& text)
{
    c.setCurrentX((Right - rounded(c.textWidth(text))) / 2 + 500);
    c.printLine(text);
}

void printAmount(Canvas& c, double edge, const QString& text, bool endLine)
{
    c.setCurrentX(rounded(edge - c.textWidth(text) - 100));
    if (endLine)
        c.printLine(text);
    else
        c.printInline(text);
}

void band(Canvas& c, const QString& title)
{
    c.setFontSize(14);
    const double top = rounded(c.currentY());
    c.setForeColor(Qt::white);
    c.fillBox(Left, top, Right, top + 750);
    c.setForeColor(Qt::black);
    c.box(Left, top, Right, top + 750);
    c.setPosition(550, top + 225);
    c.printLine(title);
    c.setCurrentY(top + 850);
    c.setFontSize(10);
}

void rowStart(Canvas& c, const QString& number, const QString& label, const QString& note = QString())
{
    c.setCurrentX(550);
    c.printInline(number);
    c.setCurrentX(950);
    c.printInline(label);
    if (!note.isEmpty()) {
        c.setFontBold(true);
        c.printInline(note);
        c.setFontBold(false);
    }
}

void ruleBelow(Canvas& c, bool secondStep = true)
{
    c.setCurrentY(c.currentY() + 100);
    c.line(Left, c.currentY(), Right, c.currentY());
    if (secondStep)
        c.setCurrentY(c.currentY() + 100);
}

} // namespace

void DrawAct169FirstPage(ReportPages& pages, Act169ReportType type, const Act169PageTexts& texts, Act169Figures& f)
{
    const PageType p = pageType(type, texts);
    pages.startPage();
    Canvas& c = pages.canvas();

    c.setDrawWidth(1);
    c.setPosition(500, 0);
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontSize(6);
    c.setFontItalic(true);
    c.setFontBold(false);
    c.printInline(QStringLiteral("DCED APPROVED FORMAT FOR ACT 169 LEVYKEEP'S REPORT"));
    c.setFontItalic(false);
    c.setFontSize(12);
    c.setCurrentX(Right - rounded(c.textWidth(p.title)));
    c.printInline(p.title);
    c.setFontSize(6);
    c.printLine();
    c.setFontSize(14);
    c.printLine();
    printCentredLine(c, QStringLiteral("Levykeep's Monthly Report To Taxing Districts"));
    c.setFontSize(12);
    printCentredLine(c, QStringLiteral("For The Month Of ") + texts.monthName.trimmed() + QStringLiteral(", ") +
                            texts.reportYear.trimmed());
    c.printLine();
    printCentredLine(c, texts.municipalityName.trimmed() + QStringLiteral(" Taxing District"));
    if (p.schoolLine) {
        printCentredLine(c, texts.schoolDistrictName.trimmed());
        c.printLine();
    } else {
        c.printLine();
        c.printLine();
    }

    // The heading row lies inside the frame, above band A.
    const double boxTop = rounded(c.currentY());
    c.setCurrentY(boxTop + c.textHeight(p.headings[0]) / 2 + 50);
    for (int i = 0; i < 4; ++i) {
        const QString& h = p.headings[i];
        if (h.isEmpty())
            continue;
        const double w = c.textWidth(h);
        c.setCurrentX(rounded(ColumnEdge[i] - (2000 - w) / 2 - w));
        c.printInline(h);
    }
    c.setPosition(0, boxTop + 100);
    c.printLine();
    c.printLine();

    // Each column's value runs down the page: the balance through lines 1 to 8, the cash
    // through lines 9 to 12.
    const auto amounts = [&](auto value, auto mask) {
        int last = -1;
        for (int i = 0; i < 4; ++i) {
            if (p.columns[i].component >= 0)
                last = i;
        }
        for (int i = 0; i <= last; ++i) {
            const PageColumn& col = p.columns[i];
            if (col.component < 0)
                continue;
            const Component k = Component(col.component);
            printAmount(c, ColumnEdge[i], FormatByMask(value(k, f.*col.value), mask(k)), i == last);
        }
    };
    const auto change = [&](auto next) {
        for (const PageColumn& col : p.columns) {
            if (col.component >= 0)
                f.*col.value = next(Component(col.component), f.*col.value);
        }
    };
    const auto plus = [](Component) { return PlusMask; };
    const auto minus = [](Component) { return MinusMask; };
    const auto balance = [](Component, Currency v) { return v; };
    const auto zero = [](Component, Currency) { return Currency(); };

    band(c, QStringLiteral("A. Collections"));
    change([&](Component k, Currency) { return f.line1(k); });
    rowStart(c, QStringLiteral("1."), QStringLiteral("Balance Collectable - Beginning Of Month"));
    amounts(balance, plus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("2A."), QStringLiteral("Additions: During The Month (*)"));
    amounts([&](Component k, Currency) { return f.AdditionsInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.AdditionsInMonth[k]; });
    rowStart(c, QStringLiteral("2B."), QStringLiteral("Deductions: Credits During The Month - "),
             QStringLiteral("(from line 17)"));
    amounts([&](Component k, Currency) { return f.CreditsInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.CreditsInMonth[k]; });
    rowStart(c, QStringLiteral("3."), QStringLiteral("Total Collectable"));
    amounts(balance, plus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("4."), QStringLiteral("Less: Face Collections for the Month"));
    amounts([&](Component k, Currency) { return f.FaceInMonth[k]; }, minus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v - f.FaceInMonth[k]; });
    rowStart(c, QStringLiteral("5."), QStringLiteral("Less: Deletions from the List (*)"));
    amounts(zero, minus);
    ruleBelow(c);
    // A zero exoneration prints as the other deductions do, "-$0.00".
    rowStart(c, QStringLiteral("6."), QStringLiteral("Less: Exonerations (*)"));
    amounts([&](Component k, Currency) { return f.ExonerationsInMonth[k]; },
            [&](Component k) { return f.ExonerationsInMonth[k].isZero() ? MinusMask : PlusMask; });
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.ExonerationsInMonth[k]; });
    rowStart(c, QStringLiteral("7."), QStringLiteral("Less: Liens/Non-Lienable Installments (*)"));
    amounts(zero, minus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("8."), QStringLiteral("Balance Collectable - End of Month"));
    amounts(balance, plus);
    ruleBelow(c, false);

    band(c, QStringLiteral("B. Reconciliation of Cash Collected"));
    change([&](Component k, Currency) { return f.FaceInMonth[k]; });
    rowStart(c, QStringLiteral("9."), QStringLiteral("Face Amount of Collections "),
             QStringLiteral("(must agree with line 4)"));
    amounts(balance, plus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("10."), QStringLiteral("Plus: Penalties"));
    amounts([&](Component k, Currency) { return f.PenaltyInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.PenaltyInMonth[k]; });
    rowStart(c, QStringLiteral("11."), QStringLiteral("Less: Discounts"));
    amounts([&](Component k, Currency) { return f.DiscountInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.DiscountInMonth[k]; });

    rowStart(c, QStringLiteral("12."), QStringLiteral("Total Cash Collected per Column"));
    Currency total;
    for (int i = 0; i < 4; ++i) {
        const PageColumn& col = p.columns[i];
        c.setCurrentX(LetterX[i]);
        const QString letter = QString(QChar(u'A' + i)) + QLatin1Char('.');
        const bool letterEnds = i == 3 && col.component < 0;
        if (letterEnds)
            c.printLine(letter);
        else
            c.printInline(letter);
        if (col.component >= 0) {
            total += f.*col.value;
            printAmount(c, ColumnEdge[i], FormatByMask(f.*col.value, PlusMask), i == 3);
        }
    }
    c.setCurrentY(c.currentY() + 100);
    c.line(Left, c.currentY(), Right, c.currentY());
    // Columns B and C are ruled down to line 12; A and D run to the bottom.
    const double line12 = c.currentY();
    c.line(8500, boxTop, 8500, line12);
    c.line(10500, boxTop, 10500, line12);
    c.setCurrentY(line12);
    c.setCurrentY(c.currentY() + 100);

    rowStart(c, QStringLiteral("13."), QStringLiteral("Total Cash Collected - "),
             QStringLiteral("(12A + 12B + 12C + 12D)"));
    printAmount(c, Right, FormatByMask(total, PlusMask), true);

    c.setCurrentY(c.currentY() + 100);
    if (!pages.isPreview())
        c.setDrawWidth(10);
    c.box(Left, boxTop, Right, c.currentY());
    const double bottom = c.currentY();
    c.line(6500, boxTop, 6500, bottom);
    c.line(12500, boxTop, 12500, bottom);
    c.setFontSize(10);
    c.printLine();
    c.setCurrentX(600);
    c.printLine(QStringLiteral("(*) ATTACH ANY SUPPORTING DOCUMENTATION REQUIRED BY YOUR TAXING DISTRICT"));
}
