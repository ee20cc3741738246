/*
 * Reads the installation's municipality and rate rows, turns stored rate values into box texts and
 * typed texts back into values, and saves an edited Millfile row. A save depends on a snapshot:
 * RateRowAsShown keeps the row and the boxes as they were filled, and SaveRateRow compares both
 * with the row as it now stands before UpdateRateRow writes. The snapshot must therefore be taken
 * when the boxes are filled, and SaveRateRow renews it after each successful save. A missing row
 * ends in an exception, not in an empty result.
 */
#include "utilities/RateRows.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Text.h"
#include "db/CalledUp.h"
#include "db/InsertRow.h"
#include "db/InstallationRows.h"
#include "db/ReadJudgement.h"
#include "db/StoredValue.h"
#include "db/Transaction.h"


InstallationKey readInstallationKey(DatabaseConnection& db)
{
    Recordset district = districtRow(db);
    return {district.text("District"), district.text("Ward")};
}

Recordset readMunicipalityRow(DatabaseConnection& db, const InstallationKey& key)
{
    Recordset twp = openMunicipalityRow(db, key.district, key.ward);
    // The rate windows name the missing row in their own words.
    if (twp.eof())
        throw MissingRowError(QStringLiteral("The municipality row (District %1, Ward %2) is missing from tbl_TwpBoro.")
                                  .arg(key.district, key.ward));
    return twp;
}

Recordset readRateRowOf(DatabaseConnection& db, const QString& district, const QString& ward)
{
    // The joined key, as start-up and the payment windows select: every reader takes the same first
    // row when rows of several tax years stand side by side.
    Recordset rate = openRateRows(db, district + ward);
    // In the rate windows' own words.
    if (rate.eof()) {
        const bool county = district == QLatin1String(CountyDistrict) && ward == QLatin1String(CountyWard);
        throw MissingRowError(county ? QStringLiteral("The county rate row (District 00, Ward 0) is missing from Millfile.")
                                     : QStringLiteral("The district rate row (District %1, Ward %2) is missing from "
                                                      "Millfile.").arg(district, ward));
    }
    return rate;
}

StoredRow rateRowNamed(const QString& district, const QString& ward)
{
    return {QStringLiteral("Millfile"), QStringLiteral("the rate row of district %1 ward %2").arg(district, ward)};
}

// The check finds its row by the key values stored in the row itself, tax year included, so it
// judges the very row that was read even when several years stand side by side. The district and
// ward arguments only name the row.
QList<ValueBeyond> rateValuesBeyond(DatabaseConnection& db, const Recordset& row, const QString& district,
                                    const QString& ward, const QStringList& columns)
{
    return storedValuesBeyond(db, rateRowNamed(district, ward), columns,
                              QStringLiteral("District = ? and Ward = ? and TaxYear = ?"),
                              {row.value("District"), row.value("Ward"), row.value("TaxYear")});
}

QString RateBoxText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Whole numbers show without a point, as the database writes them.
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // Fifteen significant digits hide binary rounding noise: a stored 0.1 + 0.2 shows as 0.3,
        // and 25.0 shows as 25.
        return QString::number(d, 'g', 15);
    }
    return value.toString().trimmed();
}

QString RateDateBoxText(const QVariant& value)
{
    const QDate d = StoredDate(value);
    return d.isValid() ? ShowDate(d) : QString();
}

std::optional<double> RateNumber(const QString& text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// The mask only decides whether the number is accepted; the number comes back as typed. With a per
// cent mask, 2.5 is tested as 0.025 but returned as 2.5.
std::optional<double> RateNumberForMask(const QString& text, const QString& mask)
{
    const std::optional<double> v = RateNumber(text);
    if (!v || mask.isEmpty())
        return v;
    const double shown = mask.contains(QLatin1Char('%')) ? *v / 100.0 : *v;
    return FitsMask(shown, mask) ? v : std::nullopt;
}

// There are three outcomes: a blank text gives an optional holding a null date, an unreadable one
// gives nullopt, and the rest give the date. A caller that needs a real date must test both the
// optional and isValid.
std::optional<QDate> RateDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QDate();
    const QDate d = ParseTypedDate(text.trimmed());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// The set is all or nothing. With every box blank the result is -1, but once one is filled a blank
// counts as invalid too: a good date followed by a blank gives 1.
int FirstInvalidDateOfSet(const QStringList& texts)
{
    bool anyFilled = false;
    for (const QString& t : texts)
        anyFilled = anyFilled || !t.trimmed().isEmpty();
    if (!anyFilled)
        return -1;
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].trimmed().isEmpty() || !RateDate(texts[i]))
            return i;
    }
    return -1;
}

QString ShortDateText(QDate date)
{
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

// A mail date of 3/1/2024 gives faceDate1 5/1/2024, discDate 4/30/2024, penDate 7/1/2024,
// faceDate2 6/30/2024, lastDate 12/31/2024 and taxDate 1/1/2025. A blank or unreadable mail date
// gives nullopt.
std::optional<BillingDateTexts> FigureDatesOnMailDate(const QString& mailDateText)
{
    const std::optional<QDate> mail = RateDate(mailDateText);
    if (!mail || !mail->isValid())
        return std::nullopt;
    // Each date is read back from the one before it, as the boxes are.
    const QDate faceDate1 = mail->addMonths(2);
    const QDate discDate = faceDate1.addDays(-1);
    // addMonths falls back to a shorter month's last day, and that carries on: mailed 12/31/2024,
    // faceDate1 is 2/28/2025 and penDate 4/28/2025, not 4/30.
    const QDate penDate = faceDate1.addMonths(2);
    const QDate faceDate2 = penDate.addDays(-1);
    BillingDateTexts t;
    t.mailDate = ShortDateText(*mail);
    t.faceDate1 = ShortDateText(faceDate1);
    t.discDate = ShortDateText(discDate);
    t.penDate = ShortDateText(penDate);
    t.faceDate2 = ShortDateText(faceDate2);
    t.lastDate = QStringLiteral("12/31/%1").arg(mail->year());
    t.taxDate = QStringLiteral("1/1/%1").arg(mail->year() + 1);
    return t;
}

// Unreadable text becomes null just as a blank does, so a caller that has to tell them apart must
// ask RateDate first.
QVariant RateDateValue(const QString& text)
{
    const std::optional<QDate> d = RateDate(text);
    if (!d || !d->isValid())
        return QVariant(QMetaType::fromType<QString>());   // null: no date
    return QVariant(d->toString(QStringLiteral("yyyy-MM-dd")));
}

namespace {

QString rowNotFoundText(const QString& district, const QString& ward, const QString& taxYear)
{
    return QStringLiteral("The rate row of District %1, Ward %2, tax year %3 was not found; nothing was saved.")
        .arg(district, ward, taxYear);
}

// Lower-case keys let the window's column names match the database's whatever their case.
QVariantMap byLowerName(const RateColumns& columns)
{
    QVariantMap m;
    for (const auto& [column, value] : columns)
        m.insert(column.toLower(), value);
    return m;
}

QVariantMap rowByLowerName(const Recordset& row)
{
    QVariantMap m;
    for (const QString& f : row.fieldNames())
        m.insert(f.toLower(), row.value(f));
    return m;
}

} // namespace

RateRowShown RateRowAsShown(const Recordset& row, const QString& district, const QString& ward,
                            const RateColumns& boxesAsFilled)
{
    return {district, ward, row.text("TaxYear").trimmed(), rowByLowerName(row), byLowerName(boxesAsFilled)};
}

// Say a column was read as 10 and now holds 12. If its box is untouched, it is left out of the
// update and 12 stays; if the box was edited, the whole save is refused.
void SaveRateRow(DatabaseConnection& db, RateRowShown& shown, const RateColumns& columns)
{
    // Read again as the window read it: compared, not judged.
    ReadsUnjudged unjudged(db);
    Transaction t(db);
    Recordset now = db.open(QStringLiteral("Select * from Millfile where District = ? and Ward = ? and TaxYear = ?"),
                            {shown.district, shown.ward, shown.taxYear});
    if (now.eof())
        throw DbError(rowNotFoundText(shown.district, shown.ward, shown.taxYear));
    const QVariantMap stored = rowByLowerName(now);
    RateColumns written;
    for (const auto& [column, value] : columns) {
        const QString key = column.toLower();
        if (sameAsSeen(stored.value(key), shown.stored.value(key))) {
            written.emplace_back(column, value);
            continue;
        }
        // Changed elsewhere: kept, unless the collector changed it here too.
        if (!shown.boxes.contains(key) || !sameAsSeen(value, shown.boxes.value(key)))
            throw ChangedElsewhere::told(RatesChangedElsewhereText);
    }
    // With every column kept there is nothing to set, and an update with an empty Set list would
    // not be valid SQL.
    if (!written.empty())
        UpdateRateRow(db, shown.district, shown.ward, shown.taxYear, written);
    // Read back because UpdateRateRow may shorten a text, so the row can differ from the values
    // passed in.
    Recordset saved = db.open(QStringLiteral("Select * from Millfile where District = ? and Ward = ? and TaxYear = ?"),
                              {shown.district, shown.ward, shown.taxYear});
    t.commit();
    // A column kept as another workstation left it stays one the window has not shown: the next
    // save keeps it too unless its box is changed.
    const QVariantMap savedRow = rowByLowerName(saved);
    // The snapshot changes only after the commit, so a failed save leaves it fit for another try.
    for (const auto& [column, value] : written)
        shown.stored.insert(column.toLower(), savedRow.value(column.toLower()));
    shown.boxes = byLowerName(columns);
}

void UpdateRateRow(DatabaseConnection& db, const QString& district, const QString& ward, const QString& taxYear,
                   const RateColumns& columns)
{
    QStringList sets;
    QVariantList values;
    // The window writes back what it read besides what was typed: a text an earlier version left
    // beyond the table comes within it.
    const ColumnValues row =
        CarriedOverRow(QStringLiteral("Millfile"), ColumnValues(columns.begin(), columns.end()), rateRowNamed(district, ward));
    for (const auto& [column, value] : row) {
        sets << column + QStringLiteral(" = ?");
        values << value;
    }
    // The key values come last, matching the placeholders of the where clause after those of the
    // Set list.
    values << district << ward << taxYear;
    const QString sql = QStringLiteral("Update Millfile Set %1 where District = ? and Ward = ? and TaxYear = ?")
                            .arg(sets.join(QStringLiteral(", ")));
    Transaction t(db);
    db.execute(sql, values);
    // changes() reports the latest write on this connection, so no other write may come between.
    // SQLite counts matched rows even when their values stay the same, so 0 means the key found no
    // row.
    const QVariant count = db.scalar(QStringLiteral("Select changes()"));
    if (count.toInt() == 0)
        throw DbError(rowNotFoundText(district, ward, taxYear));
    t.commit();
}
