#pragma once

// The three sections of the adjustment reports, one reading for both kinds of bill: the added
// bills against a previous version of zero, the adjustment versions against the version they
// replaced, the exonerations against an adjusted version of zero. Only the adjustment report
// sources include this; the kinds' own headers declare what they read with it.

#include "common/Dates.h"
#include "common/Text.h"
#include "db/CodeForms.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "reports/AdjustmentReport.h"

#include <QHash>
#include <QPair>

namespace adjustment_sections {

inline QString fixed(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

inline QString periodCondition(const QString& column, const AdjustmentCriteria& c)
{
    return column + QStringLiteral(" >= ") + CDateSql(c.start) + QStringLiteral(" and ") + column +
           QStringLiteral(" <= ") + CDateSql(c.end);
}

// The tail of a version query by the print order; the name and map are the version's own.
QString versionOrder(AdjustmentOrder order);

// The bill as billed, by its bill number; rows names what the bill was found by.
template <class Kind>
BillRecord masterOf(DatabaseConnection& db, const QString& billNo, const char* rows = "adjustment rows")
{
    Recordset rs = db.open(QStringLiteral("Select * from %1 where BillNo = ").arg(QLatin1String(Kind::master)) +
                           SqlLiteral(billNo));
    if (rs.eof())
        throw MissingRowError(QStringLiteral("Bill %1 has %2 but no row in %3.")
                                  .arg(billNo.trimmed(), QLatin1String(rows), QLatin1String(Kind::master)));
    return BillRecord::fromCurrentRow(rs);
}

// The bills of a section's versions, read at once rather than a query per version: their master
// rows and every version of each, by bill number. Of the versions only the amounts are read,
// all that a version replaced is printed with.
template <class Kind>
struct SectionBills
{
    QHash<QString, BillRecord> masters;
    QHash<QString, QVector<BillRecord>> versions;  // in AdjNo order: BillNo, AdjNo and the amounts

    // bills: a query giving the bill numbers of the section's versions.
    SectionBills(DatabaseConnection& db, const QString& bills)
    {
        const QString in = QStringLiteral(" where BillNo in (") + bills + QLatin1Char(')');
        for (Recordset rs = db.open(QStringLiteral("Select * from %1").arg(QLatin1String(Kind::master)) + in); !rs.eof();
             rs.moveNext())
            masters.insert(rs.text(QStringLiteral("BillNo")), BillRecord::fromCurrentRow(rs));
        for (Recordset rs = db.open(QStringLiteral("Select BillNo, AdjNo, %1 from %2")
                                        .arg(QLatin1String(Kind::Amounts::columns), QLatin1String(Kind::adjust)) +
                                    in + QStringLiteral(" order by BillNo, AdjNo"));
             !rs.eof(); rs.moveNext())
            versions[rs.text(QStringLiteral("BillNo"))].push_back(BillRecord::fromCurrentRow(rs));
    }

    // The bill as billed (a bill without one is a MissingRowError naming it).
    const BillRecord& master(const QString& billNo) const
    {
        const auto it = masters.constFind(billNo);
        if (it == masters.constEnd())
            throw MissingRowError(QStringLiteral("Bill %1 has adjustment rows but no row in %2.")
                                      .arg(billNo.trimmed(), QLatin1String(Kind::master)));
        return *it;
    }
    // The amounts of the version a change replaced: the bill's latest version numbered below it,
    // else the master row.
    const BillRecord& previous(const QString& billNo, int adjNo) const
    {
        const QVector<BillRecord>& all = versions[billNo];
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (int(it->number(QStringLiteral("AdjNo"))) < adjNo)
                return *it;
        return master(billNo);
    }
};

// The block's name and address: the bill's latest address change where its master row says it
// has one, else the master row. False when the flag promises a change that is not there.
template <class Kind>
bool addressOf(DatabaseConnection& db, AdjustmentEntryOf<typename Kind::Amounts>& e)
{
    if (!Kind::printsAddress) {
        e.address = e.master;
        return true;
    }
    const CurrentBill bill = currentBillOf(db, Kind::kind, e.master, BillCheckOrder::AddressFirst);
    if (bill.status == BillLookup::IncompleteAddressChange)
        return false;
    e.address = bill.addressRow();
    return true;
}

// The bill numbers of the period's versions.
template <class Kind>
QString periodBills(const AdjustmentCriteria& c)
{
    return QStringLiteral("Select BillNo from %1 where ").arg(QLatin1String(Kind::adjust)) +
           periodCondition(QStringLiteral("AdjDate"), c);
}

template <class Amounts>
AdjustmentEntryOf<Amounts> entryOf(const BillRecord& master, const BillRecord& row, int adjNo)
{
    AdjustmentEntryOf<Amounts> e;
    e.master = master;
    e.row = row;
    e.adjNo = adjNo;
    e.reason = fixed(row.text(QStringLiteral("Reason")), 30);
    e.dateText = fixed(ShowDate(StoredDate(row.value(QStringLiteral("AdjDate")))), 10);
    return e;
}

template <class Amounts>
AdjustmentSectionOf<Amounts> sectionFor(const QString& title, AdjustmentOrder order)
{
    AdjustmentSectionOf<Amounts> s;
    s.title = fixed(title, 16);
    s.orderText = fixed(adjustmentOrderText(order), 21);
    return s;
}

// Adds the entry with its totals; false (nothing added, the section stopped) at an incomplete
// address change, whose bill must count in no total.
template <class Kind>
bool addEntry(DatabaseConnection& db, AdjustmentSectionOf<typename Kind::Amounts>& s,
              AdjustmentEntryOf<typename Kind::Amounts> e)
{
    if (!addressOf<Kind>(db, e)) {
        s.integrityStop = true;
        return false;
    }
    s.previousTotals.add(e.previous);
    s.adjustedTotals.add(e.adjusted);
    s.entries.push_back(std::move(e));
    return true;
}

// The versions of a section with their previous versions; bills selects the bill numbers of the
// section's versions (a superset will do).
template <class Kind>
void addVersions(DatabaseConnection& db, AdjustmentSectionOf<typename Kind::Amounts>& s, Recordset& rs,
                 const QString& bills, bool exonerations)
{
    using Amounts = typename Kind::Amounts;
    if (rs.eof())
        return;
    const SectionBills<Kind> found(db, bills);
    for (; !rs.eof(); rs.moveNext()) {
        const BillRecord row = BillRecord::fromCurrentRow(rs);
        const QString billNo = row.text(QStringLiteral("BillNo"));
        const int adjNo = int(row.number(QStringLiteral("AdjNo")));
        AdjustmentEntryOf<Amounts> e = entryOf<Amounts>(found.master(billNo), row, adjNo);
        e.previous = Amounts::of(found.previous(billNo, adjNo));
        if (!exonerations)
            e.adjusted = Amounts::of(row);
        if (!addEntry<Kind>(db, s, std::move(e)))
            return;
    }
}

template <class Kind>
AdjustmentSectionOf<typename Kind::Amounts> readAdded(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    using Amounts = typename Kind::Amounts;
    AdjustmentSectionOf<Amounts> s = sectionFor<Amounts>(AddedBillsTitle, c.order);
    const QString m = QLatin1String(Kind::master);
    QString order;
    switch (c.order) {
    case AdjustmentOrder::Control:
        order = QStringLiteral(" order by %1.Control, %1.BillNo");
        break;
    case AdjustmentOrder::Map:
        order = QStringLiteral(" order by %1.Map3, %1.Map4, %1.Map5, %1.BillNo");
        break;
    case AdjustmentOrder::Name:
        order = QStringLiteral(" order by %1.Name, %1.BillNo");
        break;
    case AdjustmentOrder::Bill:
        order = QStringLiteral(" order by %1.BillNo");
        break;
    }
    Recordset rs = db.open(QStringLiteral("Select %1.*, %2.Reason, %2.AdjDate from %2 inner join %1 on "
                                          "(%2.BillNo=%1.BillNo) where ")
                               .arg(m, QLatin1String(Kind::adds)) +
                           periodCondition(QLatin1String(Kind::adds) + QStringLiteral(".AdjDate"), c) + order.arg(m));
    for (; !rs.eof(); rs.moveNext()) {
        const BillRecord row = BillRecord::fromCurrentRow(rs);
        AdjustmentEntryOf<Amounts> e = entryOf<Amounts>(row, row, 0);
        e.adjusted = Amounts::of(row);
        if (!addEntry<Kind>(db, s, std::move(e)))
            break;
    }
    return s;
}

template <class Kind>
AdjustmentSectionOf<typename Kind::Amounts> readAdjusted(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    using Amounts = typename Kind::Amounts;
    AdjustmentSectionOf<Amounts> s = sectionFor<Amounts>(AdjustedBillsTitle, c.order);
    const QString adjust = QLatin1String(Kind::adjust);
    // The late billing lists its exonerations of the county shares whatever the order.
    // Of the version's own columns, named by prefix ("" or the table's name and a dot).
    const auto selectionOf = [&](const QString& prefix) {
        if (!c.lateBilling)
            return QStringLiteral(" and NOT ") + ColumnCheck::codeSql(prefix + QStringLiteral("AdjFlag"), QStringLiteral("X"));
        return QStringLiteral(" and %1 = 0")
            .arg(QLatin1String(Kind::lateBillingShare))
            .replace(QStringLiteral(" and "), QStringLiteral(" and ") + prefix)
            .replace(QStringLiteral(" + "), QStringLiteral(" + ") + prefix);
    };
    const QString selection = selectionOf(QString());
    if (c.order != AdjustmentOrder::Name) {
        Recordset rs = db.open(QStringLiteral("Select * from %1 where ").arg(adjust) +
                               periodCondition(QStringLiteral("AdjDate"), c) + selection + versionOrder(c.order));
        addVersions<Kind>(db, s, rs, periodBills<Kind>(c), false);
        return s;
    }
    // Name order: each version once, under the name of the bill's latest address change (or its
    // own name); the join gives a row per address change, of which the one with the highest AddrID
    // of its bill and version is kept.
    const QString address = QLatin1String(Kind::address);
    Recordset rs = db.open(
        QStringLiteral("Select %1.*, IfNull(%2.AddrID, 0) as AddrID, IfNull(%2.Name, %1.Name) as Name2 from %1 "
                       "left outer join %2 on %1.BillNo = %2.BillNo where ")
            .arg(adjust, address) +
        periodCondition(adjust + QStringLiteral(".AdjDate"), c) +
        selectionOf(adjust + QLatin1Char('.')) +
        QStringLiteral(" order by IfNull(%2.Name, %1.Name), %1.BillNo, %1.AdjNo").arg(adjust, address));
    QHash<QPair<QString, int>, int> latest;
    for (; !rs.eof(); rs.moveNext()) {
        const QPair<QString, int> key(rs.text(QStringLiteral("BillNo")), int(rs.number(QStringLiteral("AdjNo"))));
        latest[key] = qMax(latest.value(key, 0), int(rs.number(QStringLiteral("AddrID"))));
    }
    rs.setFilter([&latest](const Recordset& r) {
        const QPair<QString, int> key(r.text(QStringLiteral("BillNo")), int(r.number(QStringLiteral("AdjNo"))));
        return int(r.number(QStringLiteral("AddrID"))) == latest.value(key);
    });
    rs.moveFirst();
    addVersions<Kind>(db, s, rs, periodBills<Kind>(c), false);
    return s;
}

template <class Kind>
AdjustmentSectionOf<typename Kind::Amounts> readExonerated(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    AdjustmentSectionOf<typename Kind::Amounts> s =
        sectionFor<typename Kind::Amounts>(ExoneratedBillsTitle, c.order);
    const QString where = QStringLiteral(" from %1 where ").arg(QLatin1String(Kind::adjust)) +
                          periodCondition(QStringLiteral("AdjDate"), c) + QStringLiteral(" and ") +
                          ColumnCheck::codeSql(QStringLiteral("AdjFlag"), QStringLiteral("X"));
    Recordset rs = db.open(QStringLiteral("Select *") + where + versionOrder(c.order));
    // Only the exonerated bills' rows are read, not those of every bill changed in the period.
    addVersions<Kind>(db, s, rs, QStringLiteral("Select BillNo") + where, true);
    return s;
}

} // namespace adjustment_sections
