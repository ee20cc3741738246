#include "db/ColumnLimits.h"

#include <QHash>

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
        in({"tbl_TwpBoro"}, {"BTFlag"}, {"T", "B", "C"});
        in(DistributionTables, {"CTS"}, {"C", "T", "S"});
        in({"tbl_DisbDates"}, {"DisbType"}, {"RE", "PC"});
        return c;
    }();
    return c;
}

} // namespace

int ColumnLimits::textWidth(const QString& table, const QString& column)
{
    const QHash<QString, int>& w = widths();
    const QString c = column.toLower();
    if (const auto it = w.constFind(table.toLower() + QLatin1Char('.') + c); it != w.cend())
        return *it;
    return w.value(c, TextLimit);
}

QStringList ColumnLimits::codes(const QString& table, const QString& column)
{
    return codeLists().value(table.toLower() + QLatin1Char('.') + column.toLower());
}

QList<qint64> ColumnLimits::numberCodes(const QString& table, const QString& column)
{
    if (table.compare(QLatin1String("Millfile"), Qt::CaseInsensitive) == 0
        && (column.compare(QLatin1String("PrintEscrow"), Qt::CaseInsensitive) == 0
            || column.compare(QLatin1String("LatePrintEscrow"), Qt::CaseInsensitive) == 0))
        return {0, 1};
    return {};
}
