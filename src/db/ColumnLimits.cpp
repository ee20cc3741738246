#include "db/ColumnLimits.h"

#include "common/Keys.h"
#include "db/CodeForms.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <initializer_list>

namespace {

using Names = std::initializer_list<const char*>;

// The longest name the per capita windows build from its parts, which they store whole: last name
// (50), a blank and the suffix (30), a comma, then a blank before each of prefix (30), first and
// middle name (50 each).
constexpr int BuiltPCName = 50 + 1 + 30 + 1 + 1 + 30 + 1 + 50 + 1 + 50;
// The print address they build: the street number (10), a blank and the street name (50).
constexpr int BuiltPCAddress = 10 + 1 + 50;

const Names PCNameTables = {"PCMaster",  "PCAdjust",       "PCAddress",          "PCReceipt",
                            "PCVoidReceipt", "PCDistribution", "PCVoidDistribution", "PCRefund"};
const Names AddressTables = {"LKMaster", "LKAdjust", "LKAddress", "LKRefund",
                              "PCMaster", "PCAdjust", "PCAddress", "PCRefund"};
const Names PayorTables = {"LKReceipt", "LKVoidReceipt", "PCReceipt", "PCVoidReceipt"};
const Names PCReceiptTables = {"PCReceipt", "PCVoidReceipt"};
const Names LKReceiptSide = {"LKReceipt", "LKVoidReceipt", "LKDistribution", "LKVoidDistribution"};
const Names PCReceiptSide = {"PCReceipt", "PCVoidReceipt", "PCDistribution", "PCVoidDistribution"};
const Names DistributionTables = {"LKDistribution", "LKVoidDistribution", "PCDistribution", "PCVoidDistribution",
                                  "tbl_DisbDates"};

QString key(const char* table, const char* column)
{
    return QString::fromLatin1(table).toLower() + QLatin1Char('.') + QString::fromLatin1(column).toLower();
}

// By column, or by table and column where that table's differs ("table.column"), lower case.
const QHash<QString, int>& widths()
{
    static const QHash<QString, int> w = [] {
        QHash<QString, int> w;
        const auto every = [&](Names columns, int n) {
            for (const char* c : columns)
                w.insert(QString::fromLatin1(c).toLower(), n);
        };
        const auto in = [&](Names tables, Names columns, int n) {
            for (const char* t : tables)
                for (const char* c : columns)
                    w.insert(key(t, c), n);
        };
        // Keys.
        every({"District"}, 2);
        every({"Ward", "CTS"}, 1);
        every({"Control"}, 6);
        every({"BillNo"}, 5);
        every({"Recnum"}, 12);
        every({"TaxYear"}, 4);
        every({"CDisbNum", "TDisbNum", "SDisbNum", "RCDisbNum", "RTDisbNum", "RSDisbNum"}, 6);
        in({"LKRefund", "PCRefund"}, {"DisbNum"}, 6);
        // Names, map parts, addresses, persons, payors.
        every({"Name", "CoOwner", "Addr1", "Addr2", "LName", "FName", "MName", "Relationship", "StreetName",
               "OccuDesc", "LDesc", "Payor", "PAddr1", "PAddr2"},
              50);
        every({"Map3"}, 8);
        every({"Map4"}, 6);
        every({"Map5"}, 9);
        every({"ZipCode", "PZipCode"}, 5);
        every({"ZipCode2", "PZipCode2"}, 4);
        every({"Prefix", "Suffix"}, 30);
        every({"StreetNumber"}, 10);
        // The payment windows take 80 characters of check number.
        every({"Checknum"}, 80);
        // The adjustment window's deed book box takes 6.
        every({"DeedBook"}, 6);
        every({"DeedPage"}, 4);
        // Flags.
        every({"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "AdjFlag", "CAddrFlag",
               "BankFlag", "SecondNotice", "Exempt", "PCExempt", "SCExempt", "OtherExempt", "Over65", "AAFlag",
               "HFFlag", "Defaulted", "TaxClaimFlag", "StLtFlag", "TwpPaidFlag", "StLtPaidFlag", "BillCounty",
               "BillTwp", "BillSchool", "SchoolFormula", "School1Formula", "ExFlag", "SpecFlag", "BTFlag"},
              1);
        in({"LKMaster"}, {"PayFlag"}, 1);
        // Rates and special taxes.
        every({"S1TaxName"}, 10);
        every({"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "LateLine1", "LateLine2", "LateLine3",
               "LateLine4", "LateLine5", "LateLine6", "LateLine7"},
              50);
        every({"LKPhone", "LateLKPhone"}, 14);
        every({"TaxKey"}, 6);
        in({"Spectax"}, {"Desc1"}, 10);
        in({"Specpay"}, {"Map"}, 20);
        in({"LKRefund", "PCRefund", "tbl_LandUse"}, {"Desc1"}, 50);
        in({"LKAddress", "PCAddress", "LKVoidReceipt", "PCVoidReceipt"}, {"Reason"}, 50);
        // The address's city and state, on the bill, its versions and address changes, the refund
        // and the payor's address, whose boxes take no more. The reference tables' states are two
        // letters; the land-use code and the texts that only come with the data file (the late
        // bill addresses, the county's and the ZIP codes' cities) keep the schema's width.
        in(AddressTables, {"City"}, 35);
        in(AddressTables, {"State"}, 2);
        in(PayorTables, {"PCity"}, 35);
        in(PayorTables, {"PState"}, 2);
        in({"tbl_States", "tbl_ZipCodes"}, {"State"}, 2);
        // Per capita names and print addresses are built from their parts and copied to the payor.
        in(PCNameTables, {"Name"}, BuiltPCName);
        in(PCReceiptTables, {"Payor"}, BuiltPCName);
        in({"PCMaster", "PCAdjust", "PCAddress", "PCRefund"}, {"Addr2"}, BuiltPCAddress);
        in(PCReceiptTables, {"PAddr2"}, BuiltPCAddress);
        return w;
    }();
    return w;
}

// By "table.column", lower case.
const QHash<QString, QStringList>& codeLists()
{
    static const QHash<QString, QStringList> c = [] {
        QHash<QString, QStringList> c;
        const auto in = [&](Names tables, Names columns, const QStringList& values) {
            for (const char* t : tables)
                for (const char* col : columns)
                    c.insert(key(t, col), values);
        };
        const QStringList periods = {"D", "F", "P"};
        in({"LKMaster", "PCMaster"}, {"CPayFlag", "TPayFlag", "SPayFlag"}, periods + QStringList{"X"});
        in({"LKMaster"}, {"SPayFlag"}, periods + QStringList{"X", "I"});
        in(LKReceiptSide, {"CPayFlag", "TPayFlag"}, periods);
        in(LKReceiptSide, {"SPayFlag"}, periods + QStringList{"I"});
        in(PCReceiptSide, {"CPayFlag", "TPayFlag", "SPayFlag"}, periods);
        in(LKReceiptSide, {"Pay1Flag", "Pay2Flag", "Pay3Flag"}, {"F", "P"});
        in({"LKMaster"}, {"Pay1Flag", "Pay2Flag", "Pay3Flag"}, {"F", "P"});
        in({"LKMaster", "PCMaster"}, {"AdjFlag", "CAddrFlag"}, {"A"});
        in({"LKAdjust", "PCAdjust"}, {"AdjFlag"}, {"A", "X"});
        in({"LKMaster"}, {"StLtFlag"}, {"T", "S"});
        in({"LKMaster"}, {"TwpPaidFlag", "StLtPaidFlag"}, periods);
        in({"LKMaster", "LKAdjust"}, {"HFFlag", "AAFlag"}, {"A"});
        in({"LKAddress", "PCAddress"}, {"Reportable", "USPS"}, {"1", "0"});
        in({"Millfile"}, {"BillCounty", "BillTwp", "BillSchool"}, {"E", "L"});
        in({"Millfile"}, {"SchoolFormula", "School1Formula"}, {"Y", "N"});
        in({"Spectax"}, {"SpecFlag"}, {"Y", "N"});
        // Exempt "E" is billed no late taxes, and the labels leave out "E" and "N"; a tax-claim "Y"
        // warns at the payment; "Exempts Pay" is ticked for "Y", its box writes "Y" or "N".
        in({"LKMaster", "PCMaster"}, {"Exempt"}, {"E", "N"});
        in({"LKMaster"}, {"TaxClaimFlag"}, {"Y"});
        in({"Spectax"}, {"ExFlag"}, {"Y", "N"});
        in({"tbl_TwpBoro"}, {"BTFlag"}, {"T", "B", "C"});
        in(DistributionTables, {"CTS"}, {"C", "T", "S"});
        in({"tbl_DisbDates"}, {"DisbType"}, {"RE", "PC"});
        return c;
    }();
    return c;
}

bool named(const QString& name, Names names)
{
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A text as SQLite's quote() shows it, by its first 40 characters.
QString quotedText(const QString& text)
{
    const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    return QLatin1Char('\'') + QString(shown).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::QChar;
}

// The number a value is, as a column of numbers takes it; nothing for one that is no number.
std::optional<double> numberOf(const QVariant& v)
{
    // The kinds the program binds, read straight: a conversion through the meta types costs more
    // than the rest of a judgement.
    switch (v.typeId()) {
    case QMetaType::Double: return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong: return double(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int: return double(*static_cast<const int*>(v.constData()));
    default: break;
    }
    bool ok = false;
    double d = 0;
    if (isText(v))
        d = v.toString().trimmed().toDouble(&ok);
    else if (v.canConvert<double>())
        d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A whole number as a long integer column takes it; nothing when it is not one.
std::optional<qint64> wholeNumberOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Int: return *static_cast<const int*>(v.constData());
    default: break;
    }
    bool ok = false;
    const qint64 n = isText(v) ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
    if (ok && (isText(v) || v.typeId() != QMetaType::Double))
        return n;
    const std::optional<double> d = numberOf(v);
    if (d && std::isfinite(*d) && *d == std::trunc(*d) && std::abs(*d) < 9.2e18)
        return static_cast<qint64>(*d);
    return std::nullopt;
}

// A number as SQLite's quote() shows a stored real, as the judgement of the file names it: a point
// in it always ("80.25", "1.0", "1.0e+300").
QString realText(double d)
{
    QString text = QString::number(d, 'g', 15);
    if (!std::isfinite(d))
        return text;
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (!(e < 0 ? text : text.left(e)).contains(QLatin1Char('.')))
        text.insert(e < 0 ? text.size() : e, QStringLiteral(".0"));
    return text;
}

// A value as a refusal shows it, as the file holds it: a text quoted, a whole number in full and
// grouped where the column holds whole numbers, any other number as SQLite shows a real.
QString shownNumber(const QVariant& v, bool wholeNumbers)
{
    if (isText(v))
        return quotedText(v.toString());
    if (wholeNumbers)
        if (const std::optional<qint64> n = wholeNumberOf(v))
            return ColumnLimits::grouped(*n);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return realText(v.toDouble());
    if (const std::optional<qint64> n = wholeNumberOf(v))
        return ColumnLimits::grouped(*n);
    return realText(v.toDouble());
}

// A day as the program writes it: a date, or its text as yyyy-mm-dd.
bool isCalendarDay(const QVariant& v)
{
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        // The form the program writes, read by hand: the parse below costs a great deal more.
        const auto digits = [&](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i) {
                if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
                    return -1;
                n = n * 10 + (text[i].unicode() - '0');
            }
            return n;
        };
        if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
            const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
            if (year >= 0 && month >= 0 && day >= 0)
                return year >= 1 && QDate(year, month, day).isValid();
        }
        static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        if (!form.match(text).hasMatch())
            return false;
        d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    }
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

// The columns a mend may change, written out by hand, by "table.column", lower case. Every text
// column not named here (the codes that decide what is owed, paid, exempt, excluded, billed or
// distributed, and the keys and numbers kept as text) is never changed on its way, only named.
const QSet<QString>& mendableColumns()
{
    static const QSet<QString> m = [] {
        QSet<QString> m;
        const auto in = [&](Names tables, Names columns) {
            for (const char* t : tables)
                for (const char* c : columns)
                    m.insert(key(t, c));
        };
        // The texts that describe: cut at their width. Names, addresses and their parts.
        in({"LKMaster", "PCMaster", "LKAdjust", "PCAdjust", "LKAddress", "PCAddress", "LKLateBillAddress",
            "PCLateBillAddress", "LKRefund", "PCRefund"},
           {"Name", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"});
        in({"LKReceipt", "PCReceipt", "LKVoidReceipt", "PCVoidReceipt", "LKDistribution", "LKVoidDistribution",
            "PCDistribution", "PCVoidDistribution", "Specpay"},
           {"Name"});
        in({"LKMaster", "LKAdjust", "LKAddress"}, {"CoOwner"});
        in({"PCMaster", "PCAdjust", "PCAddress"},
           {"Prefix", "LName", "FName", "MName", "Suffix", "Relationship", "StreetNumber", "StreetName"});
        in({"LKReceipt", "PCReceipt", "LKVoidReceipt", "PCVoidReceipt"},
           {"Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "PZipCode2"});
        // Descriptions and reasons.
        in({"LKMaster", "LKAdjust"}, {"Desc1", "Desc2", "Desc3", "LDesc"});
        in({"PCMaster", "PCAdjust"}, {"OccuDesc"});
        in({"LKRefund", "PCRefund", "tbl_LandUse"}, {"Desc1"});
        in({"LKAdjust", "PCAdjust", "LKAdds", "PCAdds", "LKAddress", "PCAddress", "LKVoidReceipt", "PCVoidReceipt"},
           {"Reason"});
        // The rate windows' lines and telephone numbers, and the names of taxes and taxing bodies.
        in({"Millfile"}, {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "LateLine1", "LateLine2",
                          "LateLine3", "LateLine4", "LateLine5", "LateLine6", "LateLine7", "PLine1", "PLine2",
                          "LatePLine1", "LatePLine2", "LKPhone", "LateLKPhone", "S1TaxName"});
        in({"Spectax"}, {"Desc1"});
        in({"tbl_TwpBoro"}, {"TwpBoro", "SchoolName"});
        in({"tbl_County"}, {"County", "Addr2", "City", "State", "ZipCode"});
        in({"tbl_States"}, {"State"});
        in({"tbl_ZipCodes"}, {"City", "State"});
        // The codes that every reader, in C++ and in SQL, takes outside their list as it takes a
        // blank: written as a blank. The adjustment window ticks its AA box for "A" alone; nothing
        // reads an address change's USPS, and the address report takes Reportable '1' alone; every
        // reader of BTFlag names the municipality for T, B or C and for anything else as for a blank.
        in({"LKMaster", "LKAdjust"}, {"AAFlag"});
        in({"LKAddress", "PCAddress"}, {"Reportable", "USPS"});
        in({"tbl_TwpBoro"}, {"BTFlag"});
        return m;
    }();
    return m;
}

int widthAt(const QString& table, const QString& column)
{
    const QHash<QString, int>& w = widths();
    const QString c = column.toLower();
    if (const auto it = w.constFind(table.toLower() + QLatin1Char('.') + c); it != w.cend())
        return *it;
    return w.value(c, ColumnLimits::TextLimit);
}

QStringList codesAt(const QString& table, const QString& column)
{
    return codeLists().value(table.toLower() + QLatin1Char('.') + column.toLower());
}

QList<qint64> numberCodesAt(const QString& table, const QString& column)
{
    if (table.compare(QLatin1String("Millfile"), Qt::CaseInsensitive) == 0
        && (column.compare(QLatin1String("PrintEscrow"), Qt::CaseInsensitive) == 0
            || column.compare(QLatin1String("LatePrintEscrow"), Qt::CaseInsensitive) == 0))
        return {0, 1};
    return {};
}

ColumnLimits::Range rangeAt(const QString& table, const QString& column)
{
    if (column.compare(QLatin1String("AdjNo"), Qt::CaseInsensitive) == 0) {
        if (named(table, {"LKAdjust", "PCAdjust"}))
            return {1, ColumnLimits::LongMax};
        if (named(table, {"LKReceipt", "PCReceipt", "LKVoidReceipt", "PCVoidReceipt", "LKDistribution",
                          "LKVoidDistribution", "PCDistribution", "PCVoidDistribution", "LKRefund", "PCRefund"}))
            return {0, ColumnLimits::LongMax};
    }
    // Each counter holds the number it gives next: past the last receipt or added bill number
    // there is none.
    if (column.compare(QLatin1String("ReceiptNum"), Qt::CaseInsensitive) == 0
        && named(table, {"LKReceiptNum", "PCReceiptNum"}))
        return {0, LastReceiptCounter};
    if (column.compare(QLatin1String("BillNum"), Qt::CaseInsensitive) == 0 && named(table, {"LKBillNum", "PCBillNum"}))
        return {0, LastAddedBillCounter + 1};
    return {ColumnLimits::LongMin, ColumnLimits::LongMax};
}

// The look-ups above done once for each of the program's columns, by "table.column", lower case.
const QHash<QString, ColumnLimits::Column>& columnRecords()
{
    static const QHash<QString, ColumnLimits::Column> records = [] {
        QHash<QString, ColumnLimits::Column> r;
        const ProgramSchema::Schema& schema = ProgramSchema::programSchema();
        for (const QString& spelled : schema.tables) {
            const QString table = spelled.toLower();
            for (const QString& column : schema.columnsOf(spelled)) {
                const QString key = table + QLatin1Char('.') + column.toLower();
                const ColumnLimits::Kind kind = schema.kinds.value(key);
                r.insert(key, {kind, widthAt(table, column), codesAt(table, column), numberCodesAt(table, column),
                               rangeAt(table, column),
                               kind == ColumnLimits::Kind::Text && mendableColumns().contains(key)});
            }
        }
        return r;
    }();
    return records;
}

// The record of a table's column as a caller spells the two, kept by that spelling: lower-casing
// and joining the names is what a look-up would otherwise cost. Each thread keeps its own; the
// spellings are few, and a caller that makes up names only empties it now and then.
const ColumnLimits::Column* recordOf(const QString& table, const QString& column)
{
    using Spelling = std::pair<QString, QString>;
    thread_local QHash<Spelling, const ColumnLimits::Column*> spelled;
    Spelling spelling{table, column};
    if (const auto it = spelled.constFind(spelling); it != spelled.cend())
        return *it;
    if (spelled.size() >= 4096)
        spelled.clear();
    const QHash<QString, ColumnLimits::Column>& records = columnRecords();
    const auto found = records.constFind(table.toLower() + QLatin1Char('.') + column.toLower());
    const ColumnLimits::Column* record = found == records.cend() ? nullptr : &*found;
    spelled.insert(std::move(spelling), record);
    return record;
}
} // namespace

bool ColumnLimits::mendable(const QString& table, const QString& column)
{
    const Column* c = recordOf(table, column);
    return c && c->mendable;
}

qsizetype ColumnLimits::characters(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        n += !(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate());
    return n;
}

QString ColumnLimits::cutToCharacters(const QString& text, int width)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
            continue;
        if (n == width)
            return text.left(i);
        ++n;
    }
    return text;
}

QVariant ColumnLimits::carriedOver(const QString& table, const QString& column, const QVariant& value)
{
    if (!value.isValid() || value.isNull() || !isText(value))
        return value;
    const Column* c = recordOf(table, column);
    if (!c || !c->mendable)
        return value;
    const QString stored = value.toString();
    if (!c->codes.isEmpty()) {
        // Judged whole, before any cut: "AB" is not "A", " A" is not a blank.
        if (ColumnCheck::isBlankCode(stored) || c->codes.contains(stored))
            return value;
        // A value some reader could yet take for a code (one that trims it, or compares it without
        // regard to case, as the text columns do in SQL) is left for the gate to name.
        if (c->codes.contains(stored.trimmed().toUpper()))
            return value;
        return QString();
    }
    const QString text = cutToCharacters(stored, c->width);
    // A cut that left nothing but blanks would read as a blank: left as it stands.
    if (text.size() == stored.size() || text.trimmed().isEmpty())
        return value;
    return text;
}

// How a column's name is said decides its article: a name whose first letters are spelled out
// ("USPS", "RDate", "HFFlag", "C1Face") by how its first letter is said ("a USPS", "an RDate");
// a word by its first letter being a vowel ("an Addr1", "a City").
QString ColumnLimits::withArticle(const QString& column)
{
    const auto upper = [&](qsizetype i) { return i < column.size() && column[i].isUpper(); };
    const bool spelled = upper(0) && column.size() > 1 && (upper(1) || column[1].isDigit());
    const QString vowelSounds = spelled ? QStringLiteral("AEFHILMNORSX") : QStringLiteral("AEIO");
    return (vowelSounds.contains(column.left(1).toUpper()) ? QStringLiteral("an ") : QStringLiteral("a ")) + column;
}

const ColumnLimits::Column* ColumnLimits::columnOf(const QString& table, const QString& column)
{
    return recordOf(table, column);
}

int ColumnLimits::textWidth(const QString& table, const QString& column)
{
    if (const Column* c = recordOf(table, column))
        return c->width;
    return widthAt(table, column);
}

QStringList ColumnLimits::codes(const QString& table, const QString& column)
{
    if (const Column* c = recordOf(table, column))
        return c->codes;
    return codesAt(table, column);
}

QList<qint64> ColumnLimits::numberCodes(const QString& table, const QString& column)
{
    if (const Column* c = recordOf(table, column))
        return c->numberCodes;
    return numberCodesAt(table, column);
}

ColumnLimits::Range ColumnLimits::numberRange(const QString& table, const QString& column)
{
    if (const Column* c = recordOf(table, column))
        return c->range;
    return rangeAt(table, column);
}

QStringList ColumnLimits::columnsOf(const QString& table)
{
    return ProgramSchema::programSchema().columnsOf(table);
}

QString ColumnLimits::grouped(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString ColumnLimits::widthText(const QString& table, const QString& column)
{
    const int width = textWidth(table, column);
    const QString characters = width == 1 ? QStringLiteral("1 character") : grouped(width) + QStringLiteral(" characters");
    if (width == TextLimit)
        return QStringLiteral("the program's columns hold ") + characters;
    return QStringLiteral("the program's %1 holds %2").arg(column, characters);
}

QString ColumnLimits::codesText(const QStringList& codes)
{
    return codes.join(QStringLiteral(", ")) + QStringLiteral(" or a blank");
}

QString ColumnLimits::rangeText(const Range& range)
{
    return grouped(range.least) + QStringLiteral(" to ") + grouped(range.most);
}

QString ColumnLimits::amountWithinSql(const QString& column)
{
    return QStringLiteral("(%1 BETWEEN -%2 AND %2)").arg(column, QString::number(LargestAmount, 'f', 1));
}

QString ColumnLimits::amountRangeText()
{
    const QString largest = QLocale(QLocale::English, QLocale::UnitedStates).toString(LargestAmount, 'f', 2);
    return QStringLiteral("-%1 to %1").arg(largest);
}

QString ColumnLimits::refusalSentence(Refusal why, const QString& table, const QString& column, const QString& shown,
                                     const QString& row)
{
    const QString in = row.isEmpty() ? QString() : QStringLiteral(" in ") + row;
    const QString holds = row.isEmpty() ? QStringLiteral("would hold") : QStringLiteral("holds");
    const QString article = withArticle(column);
    if (why == Refusal::Null)
        return QStringLiteral("The table %1 %2 no %3%4; the program's rows always have one.").arg(table, holds, column, in);
    if (why == Refusal::NotFinite)
        return QStringLiteral("The table %1 %2 %3 that is not a finite number%4; the program's numbers are finite.")
            .arg(table, holds, article, in);
    const QString value = QStringLiteral("The table %1 %2 %3 of %4%5; ").arg(table, holds, article, shown, in);
    const QString program = QStringLiteral("the program's %1 ").arg(column);
    switch (why) {
    case Refusal::TooLong:
        return value + widthText(table, column) + QLatin1Char('.');
    case Refusal::NotANumber:
        return value + program + QStringLiteral("holds a number.");
    case Refusal::OutOfRange:
        return value + program + QStringLiteral("holds whole numbers from %1.").arg(rangeText(numberRange(table, column)));
    case Refusal::NotAnAmount:
        return value + program + QStringLiteral("runs from %1.").arg(amountRangeText());
    case Refusal::NotACode: {
        if (const QStringList known = codes(table, column); !known.isEmpty())
            return value + program + QStringLiteral("holds %1.").arg(codesText(known));
        QStringList numbers;
        for (qint64 v : numberCodes(table, column))
            numbers << QString::number(v);
        const QString last = numbers.isEmpty() ? QString() : numbers.takeLast();
        return value + program
               + QStringLiteral("holds %1.").arg(numbers.isEmpty() ? last : numbers.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last);
    }
    case Refusal::NotADate:
        return value + program + QStringLiteral("holds a calendar day, as yyyy-mm-dd.");
    case Refusal::Null:
    case Refusal::NotFinite:
        break;
    }
    return value;
}

std::optional<QString> ColumnLimits::refusalOf(const QString& table, const QString& column, const QVariant& value)
{
    if (const Column* limits = recordOf(table, column))
        return refusalOf(*limits, table, column, value);
    return std::nullopt;
}

namespace {

// Whether a text, a whole number or an amount is one the program writes into the column: the
// refusals below say why not.
template <typename View>
bool textWithin(const ColumnLimits::Column& limits, View text, qsizetype characters)
{
    return characters <= limits.width
           && (limits.codes.isEmpty() || ColumnCheck::isBlankCode(text) || limits.codes.contains(text));
}

bool wholeNumberWithin(const ColumnLimits::Column& limits, qint64 n)
{
    return n >= limits.range.least && n <= limits.range.most
           && (limits.numberCodes.isEmpty() || limits.numberCodes.contains(n));
}

bool amountWithin(double d)
{
    return std::isfinite(d) && std::abs(d) <= ColumnLimits::LargestAmount;
}

} // namespace

std::optional<QString> ColumnLimits::refusalOf(const Column& limits, const QString& table, const QString& column,
                                               QUtf8StringView text)
{
    // A text of ASCII is its own characters; any other is judged as the program holds it.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const bool ascii = std::all_of(bytes, bytes + text.size(), [](unsigned char c) { return c < 0x80; });
    if (limits.kind == Kind::Text && ascii
        && textWithin(limits, QLatin1StringView(text.data(), text.size()), text.size()))
        return std::nullopt;
    return refusalOf(limits, table, column, QVariant(text.toString()));
}

std::optional<QString> ColumnLimits::refusalOf(const Column& limits, const QString& table, const QString& column,
                                               qint64 n)
{
    if ((limits.kind == Kind::Long && wholeNumberWithin(limits, n))
        || (limits.kind == Kind::Double && amountWithin(double(n))))
        return std::nullopt;
    return refusalOf(limits, table, column, QVariant(n));
}

std::optional<QString> ColumnLimits::refusalOf(const Column& limits, const QString& table, const QString& column,
                                               double d)
{
    if (limits.kind == Kind::Double && amountWithin(d))
        return std::nullopt;
    return refusalOf(limits, table, column, QVariant(d));
}

std::optional<QString> ColumnLimits::refusalOf(const Column& limits, const QString& table, const QString& column,
                                               const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The words are put together only for a value refused: most are not.
    const auto words = [&](Refusal why, const QString& shown) { return refusalSentence(why, table, column, shown); };
    switch (limits.kind) {
    case Kind::Text: {
        const QString text = value.typeId() == QMetaType::QString ? *static_cast<const QString*>(value.constData())
                                                                  : value.toString();
        const qsizetype n = characters(text);
        if (textWithin(limits, QStringView(text), n))
            return std::nullopt;
        // A code past its width is outside its list, and named by its value.
        if (n > limits.width && limits.codes.isEmpty())
            return words(Refusal::TooLong, grouped(n) + (n == 1 ? QStringLiteral(" character") : QStringLiteral(" characters")));
        return words(Refusal::NotACode, quotedText(text));
    }
    case Kind::Long: {
        const std::optional<qint64> n = wholeNumberOf(value);
        if (n && wholeNumberWithin(limits, *n))
            return std::nullopt;
        const Range& range = limits.range;
        if (!n && !numberOf(value))
            return words(Refusal::NotANumber, shownNumber(value, true));
        if (!n || *n < range.least || *n > range.most)
            return words(Refusal::OutOfRange, shownNumber(value, true));
        return words(Refusal::NotACode, shownNumber(value, true));
    }
    case Kind::Double: {
        const std::optional<double> d = numberOf(value);
        if (d && amountWithin(*d))
            return std::nullopt;
        if (!d)
            return words(Refusal::NotANumber, shownNumber(value, false));
        if (!std::isfinite(*d))
            return words(Refusal::NotFinite, QString());
        return words(Refusal::NotAnAmount, shownNumber(value, false));
    }
    case Kind::Date:
        if (isCalendarDay(value))
            return std::nullopt;
        return words(Refusal::NotADate, isText(value) ? quotedText(value.toString()) : value.toString());
    }
    return std::nullopt;
}
