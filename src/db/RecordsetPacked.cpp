/*
 * Rewrites a plain one-table select so that a row arrives as one text, and cuts such a text back
 * into typed values. packedSelection() recognises the statement and builds the new one with
 * packedExpression(); unpack() later takes the text apart. The text carries neither names nor
 * types, so both directions must use the same column list in the same order.
 */
#include "db/RecordsetPacked.h"

#include <QDate>
#include <QRegularExpression>

namespace PackedRows {

namespace {

// A value as quote() writes it, typed as the driver types the column.
QVariant typedValue(QStringView text, bool quoted, const QMetaType& type)
{
    // The apostrophes tell a null from a text: bare NULL is a null of the column's type, while
    // 'NULL' is the four-letter text.
    if (!quoted && text == QLatin1String("NULL"))
        return QVariant(type);
    switch (type.id()) {
    case QMetaType::QString:
        // An empty text is not a null: written back (a payor's empty address line) it must stay ''.
        return text.isEmpty() ? QStringLiteral("") : text.toString();
    case QMetaType::Double:
        return text.toDouble();
    case QMetaType::Int:
        // Going through double accepts a whole number written with a decimal point: "3.0" gives 3,
        // where toInt() would fail and give 0.
        return int(text.toDouble());
    case QMetaType::LongLong:
        return qlonglong(text.toDouble());
    case QMetaType::QDate:
        // The first ten characters are the date in ISO form; a time stored after it is dropped.
        return QDate::fromString(text.left(10).toString(), Qt::ISODate);
    default: {
        QVariant v(text.toString());
        v.convert(type);
        return v;
    }
    }
}

} // namespace

QString packedExpression(const QVector<DatabaseConnection::Column>& columns, Numbers numbers)
{
    // printf takes at most 127 arguments: a wide table takes several calls.
    QStringList calls;
    // 250 columns make three calls of 100, 100 and 50 values. They are joined by a comma, so
    // unpack() meets one unbroken list.
    for (qsizetype from = 0; from < columns.size(); from += 100) {
        QStringList formats, values;
        for (qsizetype i = from; i < std::min(from + 100, columns.size()); ++i) {
            formats << QStringLiteral("%s");
            // The cast makes quote() write the number in apostrophes, and typedValue() turns it
            // back by the column's type. A null stays NULL through the cast.
            const bool asText = numbers == Numbers::AsTheDriverReads && columns[i].type.id() == QMetaType::Double;
            values << (asText ? QStringLiteral("quote(cast(%1 as text))") : QStringLiteral("quote(%1)")).arg(columns[i].name);
        }
        calls << QStringLiteral("printf('%1', %2)").arg(formats.join(QLatin1Char(',')), values.join(QStringLiteral(", ")));
    }
    return calls.join(QStringLiteral(" || ',' || "));
}

// Texts in apostrophes (two for one inside them), numbers and NULL, joined by commas.
QVector<QVariant> unpack(const QString& packed, const QVector<DatabaseConnection::Column>& columns)
{
    QVector<QVariant> values;
    values.reserve(columns.size());
    const QStringView all(packed);
    const qsizetype size = all.size();
    qsizetype i = 0;
    // At the top of each turn i stands on the first character of a value, and each column adds
    // exactly one value. For 'a''b',5 the first apostrophe found is doubled, so text starts as a'
    // and the loop adds b; i then steps over the closing apostrophe and the comma to the 5.
    for (const DatabaseConnection::Column& c : columns) {
        if (i < size && all[i] == QLatin1Char('\'')) {
            const qsizetype start = ++i;
            qsizetype end = all.indexOf(QLatin1Char('\''), i);
            if (end < 0)
                end = size;
            if (end + 1 < size && all[end + 1] == QLatin1Char('\'')) {
                // An apostrophe inside the text: the slow way.
                QString text = all.mid(start, end + 1 - start).toString();
                i = end + 2;
                qsizetype from = i;
                while (i < size) {
                    if (all[i] == QLatin1Char('\'')) {
                        if (i + 1 < size && all[i + 1] == QLatin1Char('\'')) {
                            text += all.mid(from, i + 1 - from);
                            i += 2;
                            from = i;
                            continue;
                        }
                        break;
                    }
                    ++i;
                }
                text += all.mid(from, i - from);
                values.push_back(typedValue(text, true, c.type));
            } else {
                values.push_back(typedValue(all.mid(start, end - start), true, c.type));
                i = end;
            }
            ++i;  // the closing apostrophe
        } else {
            qsizetype end = all.indexOf(QLatin1Char(','), i);
            if (end < 0)
                end = size;
            values.push_back(typedValue(all.mid(i, end - i), false, c.type));
            i = end;
        }
        ++i;  // the comma
    }
    return values;
}

std::optional<Selection> packedSelection(DatabaseConnection& db, const QString& translatedSql)
{
    // Select <* or plain column names> from <table> [where ...] [order by ...]
    static const QRegularExpression plain(
        QStringLiteral(R"(^\s*select\s+(\*|\w+(?:\s*,\s*\w+)*)\s+from\s+(\w+)(\s*|\s+(?:where|order\s+by)\b.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A dotted name, an expression, distinct or a second table after from does not fit the
    // pattern. The where or order by part is not examined but carried over as it stands.
    const QRegularExpressionMatch m = plain.match(translatedSql);
    if (!m.hasMatch())
        return std::nullopt;
    const QString list = m.captured(1);
    const QVector<DatabaseConnection::Column>& table = db.columnsOf(m.captured(2));
    Selection s;
    if (list == QLatin1String("*")) {
        s.columns = table;
        for (const DatabaseConnection::Column& c : table)
            s.fields << c.name;
    } else {
        for (const QString& name : list.split(QLatin1Char(','))) {
            const QString n = name.trimmed();
            const auto c = std::find_if(table.begin(), table.end(), [&](const DatabaseConnection::Column& t) {
                return t.name.compare(n, Qt::CaseInsensitive) == 0;
            });
            // A name that is not among the table's columns has no known type to unpack by, so the
            // whole statement is left to be read value by value.
            if (c == table.end())
                return std::nullopt;
            s.columns.push_back(*c);
            // The field keeps the statement's spelling, while the packed expression uses the
            // table's.
            s.fields << n;
        }
    }
    if (s.columns.isEmpty())
        return std::nullopt;
    s.sql = QStringLiteral("Select ") + packedExpression(s.columns, Numbers::AsTheDriverReads) + QStringLiteral(" from ") + m.captured(2)
            + m.captured(3);
    return s;
}

} // namespace PackedRows
