/*
 * Builds name and address texts by adding trimmed parts one at a time to a small work text. The
 * work text handles the joining blanks and the length limit, so the builders decide just the order
 * of the parts and where the comma goes.
 */
#include "bills/PCNames.h"

namespace {

// The work text of the builders: every step starts from it trimmed and is cut to the limit.
class WorkText
{
public:
    explicit WorkText(int limit) : m_limit(limit) {}

    void set(const QString& text) { m_text = cut(text); }
    void append(const QString& text) { m_text = cut(m_text.trimmed() + text); }
    // A blank and the part, when the part is given.
    void appendPart(const QString& part)
    {
        // The blank goes in even before a first part and counts toward the limit: with limit 5,
        // "12345" becomes " 1234" and ends as "1234".
        if (!part.trimmed().isEmpty())
            append(QLatin1Char(' ') + part.trimmed());
    }
    bool isBlank() const { return m_text.trimmed().isEmpty(); }
    QString result() const { return m_text.trimmed(); }

private:
    QString cut(const QString& text) const { return m_limit > 0 ? text.left(m_limit) : text; }

    int m_limit;
    QString m_text;
};

bool given(const QString& part)
{
    return !part.trimmed().isEmpty();
}

} // namespace

PCBuiltName BuildPCPrintName(const PCNameParts& parts, int limit)
{
    PCBuiltName built;

    WorkText name(limit);
    name.set(parts.lastName.trimmed());
    name.appendPart(parts.suffix);
    // The comma needs text on both sides; a last name alone stays "SMITH". It is appended without
    // a blank, and the next part brings its own.
    if (!name.isBlank() && (given(parts.prefix) || given(parts.firstName) || given(parts.middleName)))
        name.append(QStringLiteral(","));
    name.appendPart(parts.prefix);
    name.appendPart(parts.firstName);
    name.appendPart(parts.middleName);
    built.name = name.result();

    WorkText print(limit);
    for (const QString* part : {&parts.prefix, &parts.firstName, &parts.middleName, &parts.lastName, &parts.suffix})
        print.appendPart(*part);
    built.printName = print.result();
    return built;
}

QString BuildPCPrintAddress(const QString& streetNumber, const QString& streetName, int limit)
{
    WorkText address(limit);
    address.appendPart(streetNumber);
    address.appendPart(streetName);
    return address.result();
}
