/*
 * Turns one bill version into ordered lists of column names and bound values for three kinds of
 * insert. The two wide rows begin with their own key columns, share one taxpayer block and one
 * amount block, and close with columns of their own; the log row takes just the keys, a date and
 * the reason. No state is kept between calls and no database is touched here: the caller receives
 * the finished list.
 */
#include "bills/PCBillRows.h"

namespace {

// Appends at the row's end, so the key columns must already be in place. OccuValue stays a text
// here, unlike the bill amounts, which are bound as doubles.
void addTaxpayer(BillRow& row, const PCBillVersion& v)
{
    const PCTaxpayerTexts& t = v.taxpayer;
    row << qMakePair(QStringLiteral("Name"), QVariant(t.name)) << qMakePair(QStringLiteral("Prefix"), QVariant(t.prefix))
        << qMakePair(QStringLiteral("LName"), QVariant(t.lName)) << qMakePair(QStringLiteral("FName"), QVariant(t.fName))
        << qMakePair(QStringLiteral("MName"), QVariant(t.mName)) << qMakePair(QStringLiteral("Suffix"), QVariant(t.suffix))
        << qMakePair(QStringLiteral("Relationship"), QVariant(t.relationship))
        << qMakePair(QStringLiteral("Addr1"), QVariant(t.addr1)) << qMakePair(QStringLiteral("Addr2"), QVariant(t.addr2))
        << qMakePair(QStringLiteral("StreetNumber"), QVariant(t.streetNumber))
        << qMakePair(QStringLiteral("StreetName"), QVariant(t.streetName))
        << qMakePair(QStringLiteral("City"), QVariant(t.city)) << qMakePair(QStringLiteral("State"), QVariant(t.state))
        << qMakePair(QStringLiteral("ZipCode"), QVariant(t.zipCode))
        << qMakePair(QStringLiteral("ZipCode2"), QVariant(t.zipCode2))
        << qMakePair(QStringLiteral("OccuCode"), QVariant(t.occuCode))
        << qMakePair(QStringLiteral("OccuDesc"), QVariant(t.occuDesc))
        // Written as a text, as typed; the column reads a number from it.
        << qMakePair(QStringLiteral("OccuValue"), QVariant(t.occuValue));
    // An invalid date would become an empty text, so the column is left out and the row is one
    // entry shorter.
    if (v.birthdate.isValid())
        row << qMakePair(QStringLiteral("Birthdate"), QVariant(storedDateText(v.birthdate)));
}

// Adds three columns a component: the face under its own name, then that name with D and P in
// front for the held discount and penalty. One index serves the column names and all three amount
// arrays, so they must keep the same component order.
void addAmounts(BillRow& row, const PCBillVersion& v)
{
    for (int c = 0; c < PCComponentCount; ++c) {
        const QString face = QLatin1String(PCComponentColumns[c]);
        row << qMakePair(face, QVariant(v.faces[c].toDouble()))
            << qMakePair(QLatin1Char('D') + face, QVariant(v.held.discount[c].toDouble()))
            << qMakePair(QLatin1Char('P') + face, QVariant(v.held.penalty[c].toDouble()));
    }
}

} // namespace

QString storedDateText(const QDate& d)
{
    // Month and day are padded to two digits: 5 March 2021 gives 2021-03-05. An invalid date gives
    // an empty text.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

BillRow pcAdjustRow(const PCBillVersion& v, int adjNo, const QDate& adjDate)
{
    BillRow row;
    row << qMakePair(QStringLiteral("Control"), QVariant(v.control)) << qMakePair(QStringLiteral("BillNo"), QVariant(v.billNo))
        << qMakePair(QStringLiteral("AdjNo"), QVariant(adjNo));
    addTaxpayer(row, v);
    addAmounts(row, v);
    row << qMakePair(QStringLiteral("AdjDate"), QVariant(storedDateText(adjDate)))
        << qMakePair(QStringLiteral("Reason"), QVariant(v.reason)) << qMakePair(QStringLiteral("AdjFlag"), QVariant("A"));
    return row;
}

BillRow pcAddedBillRow(const PCBillVersion& v, const PCAddedBillOwner& owner)
{
    BillRow row;
    row << qMakePair(QStringLiteral("District"), QVariant(owner.district))
        << qMakePair(QStringLiteral("Ward"), QVariant(owner.ward))
        << qMakePair(QStringLiteral("Control"), QVariant(v.control)) << qMakePair(QStringLiteral("BillNo"), QVariant(v.billNo));
    addTaxpayer(row, v);
    addAmounts(row, v);
    // The flags are named and given a blank, not omitted, so their start value does not depend on
    // column defaults.
    for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "BankFlag", "SecondNotice",
                             "Exempt", "PCExempt", "SCExempt", "OtherExempt", "Over65"})
        row << qMakePair(QLatin1String(flag), QVariant(QStringLiteral(" ")));
    row << qMakePair(QStringLiteral("TaxYear"), QVariant(owner.taxYear));
    return row;
}

BillRow pcAddsRow(const PCBillVersion& v, const QDate& addedOn)
{
    // Control and bill number tie this line to the PCMaster row built from the same version.
    return {qMakePair(QStringLiteral("Control"), QVariant(v.control)), qMakePair(QStringLiteral("BillNo"), QVariant(v.billNo)),
            qMakePair(QStringLiteral("AdjDate"), QVariant(storedDateText(addedOn))),
            qMakePair(QStringLiteral("Reason"), QVariant(v.reason))};
}
