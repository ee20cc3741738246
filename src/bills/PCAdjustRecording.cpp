#include "bills/PCAdjustRecording.h"

#include "bills/BillAccept.h"

#include "db/Amounts.h"
#include "db/ColumnLimits.h"
#include "db/Recordset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A query with bound values, its rows read at once.
QVector<QSqlRecord> boundRows(DatabaseConnection& db, const QString& sql, const QVariantList& values)
{
    db.requireOpen();
    QSqlQuery q(db.database());
    q.setForwardOnly(true);
    if (!db.read(q, sql, values))
        throw db.refused(q.lastError());
    QVector<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    return rows;
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

PCRates pcRatesOf(const Installation& inst)
{
    const BillRecord& county = inst.countyRates;
    const BillRecord& local = inst.districtRates;
    const bool districtRule = inst.district == QLatin1String(OccupationMillageDistrict);
    const bool schoolRule = inst.twpBoro.text("SchoolName") == QLatin1String(OccupationMillageSchool);
    // A rate in dollars is read as an amount, so that one the program cannot hold stops the window
    // with its row and column named; under the millage rule the occupation rate is mills.
    const auto dollars = [](const BillRecord& row, const char* column, const char* whose, bool isAmount = true) {
        if (isAmount)
            amountIn(row.value(QLatin1String(column)), QLatin1String(whose), QLatin1String(column));
        return row.number(QLatin1String(column));
    };
    const char* const countyRow = "The county rate row";
    const char* const districtRow = "The district rate row";
    PCRates r;
    r[CountyBody] = {dollars(county, "SPC", countyRow), dollars(county, "SMO", countyRow, !districtRule),
                     double(heldCountyPercent(county.number("PCSD"))), double(heldCountyPercent(county.number("PCSP"))),
                     districtRule};
    r[MunicipalBody] = {dollars(local, "TPC", districtRow), dollars(local, "TMO", districtRow, !districtRule),
                        local.number("PCTD"), local.number("PCTP"), districtRule};
    r[SchoolBody] = {dollars(local, "SPC", districtRow), dollars(local, "SMO", districtRow, !schoolRule),
                     local.number("PCSD"), local.number("PCSP"), schoolRule};
    return r;
}

PCAdjustSetup readPCAdjustSetup(DatabaseConnection& db)
{
    PCAdjustSetup s;
    s.inst = readInstallation(db);
    s.rates = pcRatesOf(s.inst);
    s.states = readStates(db);
    return s;
}

QVector<ZipCodeCity> zipCodeCities(DatabaseConnection& db, const QString& zipCode)
{
    // The real estate and per capita bills' cities are as wide.
    const int cityWidth = ColumnLimits::textWidth(QStringLiteral("LKMaster"), QStringLiteral("City"));
    QVector<ZipCodeCity> cities;
    for (const QSqlRecord& r : boundRows(db, QStringLiteral("Select * from tbl_ZipCodes where ZipCode = ?"), {zipCode}))
        cities.push_back(
            {ColumnLimits::cutToCharacters(textOf(r.value(QStringLiteral("City"))), cityWidth),
             textOf(r.value(QStringLiteral("State")))});
    return cities;
}

void recordPCAdjustment(DatabaseConnection& db, const PCBillVersion& v, int adjNo, const QDate& today)
{
    // The boxes were filled from the bill in force: what an earlier version left beyond the table
    // comes within it.
    const ColumnValues row = CarriedOverRow(QStringLiteral("PCAdjust"), pcAdjustRow(v, adjNo, today),
                                            adjustedFrom(TaxKind::PerCapita, v.billNo, adjNo));
    db.execute(QStringLiteral("Update PCMaster set AdjFlag = 'A' where BillNo = ?"), {v.billNo});
    InsertRow(db, QStringLiteral("PCAdjust"), row);
}

QString recordPCAddedBill(DatabaseConnection& db, PCBillVersion v, const AddedBillCounter& counter,
                          const PCAddedBillOwner& owner, const QDate& today)
{
    v.billNo = takeAddedBillNumber(db, TaxKind::PerCapita, counter);
    expectControlStillFree(db, TaxKind::PerCapita, v.control);
    InsertRow(db, QStringLiteral("PCMaster"), pcAddedBillRow(v, owner));
    InsertRow(db, QStringLiteral("PCAdds"), pcAddsRow(v, today));
    return v.billNo;
}
