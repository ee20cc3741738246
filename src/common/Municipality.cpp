#include "common/Municipality.h"

QString municipalityWord(const QString& btFlag, const QString& otherwise)
{
    if (btFlag == QLatin1String("T"))
        return QStringLiteral("Township");
    if (btFlag == QLatin1String("B"))
        return QStringLiteral("Borough");
    if (btFlag == QLatin1String("C"))
        return QStringLiteral("City");
    return otherwise;
}

QString municipalityAbbreviation(const QString& btFlag, const QString& otherwise)
{
    if (btFlag == QLatin1String("T"))
        return QStringLiteral("Twp");
    if (btFlag == QLatin1String("B"))
        return QStringLiteral("Boro");
    if (btFlag == QLatin1String("C"))
        return QStringLiteral("City");
    return otherwise;
}
