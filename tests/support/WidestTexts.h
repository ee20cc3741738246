#pragma once

#include "PageOverlaps.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "common/Text.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <array>
#include <vector>

// The installation's own texts as wide as its columns take them: each heading and office line of
// the rate rows (Line1 to Line7 and their late twins, 50 characters), the collector's telephone
// (14), a special tax's name (10), and the municipality's, the school district's and the county's
// names, which no window bounds (50 here).
struct InstallationTexts
{
    std::array<QString, 7> lines;
    QString phone, taxName;
    QString municipality, school, county;
};

// A taxpayer's texts as wide as the data file and the windows take them: a name, co-owner and
// address lines of 50 characters and a city of 35 (a per capita name also in its parts, each at
// its own width), in ordinary capitals (an estate, a couple with two surnames) or in the widest
// capital throughout.
struct WidestTexts
{
    const char* style;
    QString name, coOwner, addr1, addr2, city;
    QString prefix, firstName, middleName, lastName, suffix;
    QString map3, map4, map5;       // 8, 6 and 9 characters
    QString desc1, desc2, desc3;    // the property's description lines, 50 each
    InstallationTexts installation; // the office's texts in the same letters

    // The owner's columns of a real estate row (master, version or address change).
    QVariantMap owner() const
    {
        return {{"Name", name}, {"CoOwner", coOwner}, {"Addr1", addr1}, {"Addr2", addr2}, {"City", city},
                {"Map3", map3}, {"Map4", map4}, {"Map5", map5}};
    }
    // The property's description lines of a real estate row (master or version).
    QVariantMap property() const { return {{"Desc1", desc1}, {"Desc2", desc2}, {"Desc3", desc3}}; }
    // The same columns of a per capita row, with the name's parts.
    QVariantMap person() const
    {
        return {{"Name", name},          {"Prefix", prefix}, {"FName", firstName}, {"MName", middleName},
                {"LName", lastName},     {"Suffix", suffix}, {"Addr1", addr1},     {"Addr2", addr2},
                {"City", city}};
    }
};

// The text of n characters that repeats letters.
inline QString repeated(const QString& letters, int n)
{
    QString text;
    while (text.size() < n)
        text += letters;
    return text.left(n);
}

// The installation's texts all in one wide letter or run of letters.
inline InstallationTexts installationIn(const QString& letters)
{
    const QString l50 = repeated(letters, 50);
    return {{l50, l50, l50, l50, l50, l50, l50}, repeated(letters, 14), repeated(letters, 10), l50, l50, l50};
}

inline std::vector<WidestTexts> widestTexts()
{
    const QString w50(50, QLatin1Char('W')), w35(35, QLatin1Char('W')), w30(30, QLatin1Char('W'));
    const InstallationTexts office{{QStringLiteral("TAX COLLECTOR ELIZABETH WORTHINGTON-MCALLISTER III"),
                                    QStringLiteral("OFFICE 1187 NORTH MOUNTAIN WOODWARD MEMORIAL HWY 8"),
                                    QStringLiteral("WEST MOUNTAIN WOODWARD HEIGHTS BORO, PA 17055-6789"),
                                    QStringLiteral("OFFICE HOURS: MONDAY WEDNESDAY FRIDAY 9 AM TO 4 PM"),
                                    QStringLiteral("SATURDAY MORNINGS, MAY THROUGH AUGUST 9 AM TO NOON"),
                                    QStringLiteral("MAKE CHECKS PAYABLE TO WOODWARD HEIGHTS TAX OFFICE"),
                                    QStringLiteral("PAY ONLINE AT WWW.WOODWARDHEIGHTSTAXOFFICE.GOV 888")},
                                   QStringLiteral("(717) 555-0188"), QStringLiteral("HYDRANT-MT"),
                                   QStringLiteral("WEST MOUNTAIN WOODWARD HEIGHTS BOROUGH OF WESTMORE"),
                                   QStringLiteral("MOUNTAIN WOODWARD-WESTMORELAND AREA SCHOOL DISTRIC"),
                                   QStringLiteral("NORTHUMBERLAND-WESTMORELAND-MONTGOMERY JOINT COUNT")};
    return {
        {"ordinary capitals", QStringLiteral("WORTHINGTON-MCALLISTER, ELIZABETH ANNE & FREDERICK"),
         QStringLiteral("MONTGOMERY-WADSWORTH MARGARET HELENA REVOCABLE TRS"),
         QStringLiteral("C/O WILMINGTON SAVINGS FUND SOCIETY TRUST DEPT 440"),
         QStringLiteral("1187 NORTH MOUNTAIN WOODWARD MEMORIAL HWY SUITE 88"),
         QStringLiteral("WEST MOUNTAIN WOODWARD HEIGHTS BORO"), QStringLiteral("THE HONORABLE"),
         QStringLiteral("ELIZABETH ANNE FREDERICKA MARGARETHE WILHELMINA MM"), QStringLiteral("MARGARETHE"),
         QStringLiteral("WORTHINGTON-MCALLISTER"), QStringLiteral("III"), QStringLiteral("14030118"),
         QStringLiteral("000412"), QStringLiteral("0000871AB"),
         QStringLiteral("LOTS 118-121 WOODWARD MEADOWS PLAN OF LOTS PHASE 2"),
         QStringLiteral("TWO STORY FRAME DWELLING WITH DETACHED GARAGE SHED"),
         QStringLiteral("NORTHWEST CORNER OF MOUNTAIN WOODWARD HWY & ELM AL"), office},
        {"wide capitals", w50, w50, w50, w50, w35, w30, w50, w50, w50, w30, QString(8, QLatin1Char('W')),
         QString(6, QLatin1Char('W')), QString(9, QLatin1Char('W')), w50, w50, w50, installationIn(QStringLiteral("W"))},
    };
}

// The widest texts, and the same again in accented capitals of two bytes each in UTF-8, among them
// three wider than a W (Æ, Œ and Ŵ, the last two outside Latin-1).
inline std::vector<WidestTexts> widestTextSets()
{
    std::vector<WidestTexts> texts = widestTexts();
    const QString wide = QStringLiteral("\u00C6\u0152\u0174\u00C9\u00D6\u00C5");
    const auto r = [&wide](int n) { return repeated(wide, n); };
    texts.push_back({"accented and two-byte letters", r(50), r(50), r(50), r(50), r(35), r(30), r(50), r(50), r(50),
                     r(30), QString(8, QLatin1Char('W')), QString(6, QLatin1Char('W')), QString(9, QLatin1Char('W')),
                     r(50), r(50), r(50), installationIn(wide)});
    return texts;
}

// The widest texts, and the wide capitals again with no co-owner and no second address line: the
// mailing block on three lines, its city line closed up beside what stands right of the block (on a
// bill, the property's lines), its address line and description in the other wide capital.
inline std::vector<WidestTexts> widestTextsWithThreeLines()
{
    std::vector<WidestTexts> texts = widestTextSets();
    const QString w50(50, QLatin1Char('W')), m50(50, QLatin1Char('M')), w30(30, QLatin1Char('W'));
    texts.push_back({"wide capitals, three lines", w50, QString(), m50, QString(), QString(35, QLatin1Char('W')), w30,
                     w50, w50, w50, w30, QString(8, QLatin1Char('W')), QString(6, QLatin1Char('W')),
                     QString(9, QLatin1Char('W')), m50, m50, m50, installationIn(QStringLiteral("M"))});
    return texts;
}

// Every taxpayer's text of every row of the data file given those texts: owners, co-owners, the
// address lines and cities of bills, versions, address changes, late-bill addresses and refunds,
// map parts, description lines, reasons, the names on receipts, voids and distribution rows, and
// the payors' lines (their city at the 25 characters the payment windows take).
inline void giveWidestTexts(TestDatabase& database, const WidestTexts& t)
{
    const QVariantMap values{{"Name", t.name},       {"CoOwner", t.coOwner}, {"Addr1", t.addr1},
                             {"Addr2", t.addr2},     {"City", t.city},       {"Map3", t.map3},
                             {"Map4", t.map4},       {"Map5", t.map5},       {"Desc1", t.desc1},
                             {"Desc2", t.desc2},     {"Desc3", t.desc3},     {"Reason", t.desc3},
                             {"Payor", t.name},      {"PAddr1", t.addr1},    {"PAddr2", t.addr2},
                             {"PCity", t.city.left(25)}, {"Prefix", t.prefix}, {"FName", t.firstName},
                             {"MName", t.middleName}, {"LName", t.lastName}, {"Suffix", t.suffix},
                             {"StreetName", t.addr2}};
    const struct
    {
        const char* table;
        const char* columns;
    } tables[] = {
        {"LKMaster", "Name Map3 Map4 Map5 CoOwner Addr1 Addr2 City Desc1 Desc2 Desc3"},
        {"LKAdjust", "Name Map3 Map4 Map5 CoOwner Addr1 Addr2 City Desc1 Desc2 Desc3 Reason"},
        {"LKAddress", "Name Map3 Map4 Map5 CoOwner Addr1 Addr2 City Reason"},
        {"LKLateBillAddress", "Name Addr1 Addr2 City"},
        {"LKReceipt", "Name Map3 Map4 Map5 Payor PAddr1 PAddr2 PCity"},
        {"LKVoidReceipt", "Name Map3 Map4 Map5 Payor PAddr1 PAddr2 PCity Reason"},
        {"LKDistribution", "Name Map3 Map4 Map5"},
        {"LKVoidDistribution", "Name Map3 Map4 Map5"},
        {"LKRefund", "Map3 Map4 Map5 Name Addr1 Addr2 City Desc1"},
        {"PCMaster", "Name Prefix LName FName MName Suffix Addr1 Addr2 StreetName City"},
        {"PCAdjust", "Name Prefix LName FName MName Suffix Addr1 Addr2 StreetName City Reason"},
        {"PCAddress", "Name Prefix LName FName MName Suffix Addr1 Addr2 StreetName City Reason"},
        {"PCLateBillAddress", "Name Addr1 Addr2 City"},
        {"PCReceipt", "Name Payor PAddr1 PAddr2 PCity"},
        {"PCVoidReceipt", "Name Payor PAddr1 PAddr2 PCity Reason"},
        {"PCDistribution", "Name"},
        {"PCVoidDistribution", "Name"},
        {"PCRefund", "Name Addr1 Addr2 City Desc1"},
    };
    for (const auto& table : tables) {
        QStringList sets;
        for (const QString& column : QString::fromLatin1(table.columns).split(QLatin1Char(' ')))
            sets << column + QStringLiteral(" = ") + SqlLiteral(values[column].toString());
        database.exec(QStringLiteral("Update %1 set %2").arg(QLatin1String(table.table), sets.join(QStringLiteral(", "))));
    }
}

// The installation's texts in every row that holds them: each rate row's heading and office lines,
// early and late, its telephones and school special tax's name, the county's special tax's name,
// every special tax's name, the municipalities' and school districts' names and the county's name
// (its row added when there is none).
inline void giveInstallationTexts(TestDatabase& database, const InstallationTexts& t)
{
    QStringList sets;
    for (int i = 0; i < 7; ++i) {
        for (const char* prefix : {"", "Late"})
            sets << QStringLiteral("%1Line%2 = %3").arg(QLatin1String(prefix)).arg(i + 1).arg(SqlLiteral(t.lines[i]));
    }
    sets << QStringLiteral("LKPhone = ") + SqlLiteral(t.phone) << QStringLiteral("LateLKPhone = ") + SqlLiteral(t.phone)
         << QStringLiteral("S1TaxName = ") + SqlLiteral(t.taxName);
    database.exec(QStringLiteral("Update Millfile set ") + sets.join(QStringLiteral(", ")));
    database.exec(QStringLiteral("Update Spectax set Desc1 = ") + SqlLiteral(t.taxName));
    database.exec(QStringLiteral("Update tbl_TwpBoro set TwpBoro = %1, SchoolName = %2")
                      .arg(SqlLiteral(t.municipality), SqlLiteral(t.school)));
    database.exec(QStringLiteral("Insert into tbl_County (County) Select '' where not exists (Select * from tbl_County)"));
    database.exec(QStringLiteral("Update tbl_County set County = ") + SqlLiteral(t.county));
}

// What was drawn on the canvas: each text given printed (whole, smaller or cut short: a run that
// holds its first ten characters), and nothing over another text, a rule, a box or a bar
// code, nor past the printable edge. What the headings given in fixed print wherever the texts
// are (the same on every page of the document whatever its rows) is not looked at.
inline void expectPrintedClear(const RecordingCanvas& c, const QStringList& given = {}, const QStringList& fixed = {})
{
    for (const QString& text : given) {
        bool found = false;
        for (const auto& r : c.texts())
            found = found || r.text.contains(text.left(10));
        EXPECT_TRUE(found) << "not printed: " << text.toStdString();
    }
    QStringList overlaps = pageOverlaps(c);
    for (const QString& heading : fixed)
        overlaps.removeIf([&heading](const QString& o) { return o.contains(QStringLiteral(": '") + heading + QStringLiteral("' ")); });
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QLatin1Char('\n')).toStdString();
}

// For each of the widest text sets: every row of the data file given them, the taxpayer's and the
// installation's, the printer's recording and the boxes shown cleared, then print(t) (the document
// printed through its window and looked at).
template <class Print>
void forEachWidest(TestDatabase& database, RecordingCanvas& printer, ScriptedDialogs& dialogs, Print print)
{
    for (const WidestTexts& t : widestTextSets()) {
        SCOPED_TRACE(t.style);
        giveWidestTexts(database, t);
        giveInstallationTexts(database, t.installation);
        printer.clearRecording();
        dialogs.clear();
        print(t);
    }
}
