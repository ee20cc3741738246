/*
 * Builds the message of a refused write, either the usual sentence around a name or a text taken
 * whole, and the names of bills and receipts for it.
 */
#include "db/ChangedElsewhere.h"

ChangedElsewhere::ChangedElsewhere(const QString& what)
    : DbError(QStringLiteral("%1 was changed at another workstation after it was called up. Call it up again.").arg(what))
{
}

ChangedElsewhere ChangedElsewhere::told(const QString& text)
{
    return ChangedElsewhere(Told{}, text);
}

// Told serves only to tell this constructor from the public one.
ChangedElsewhere::ChangedElsewhere(Told, const QString& text) : DbError(text) {}

QString billCalled(const QString& billNo)
{
    return QStringLiteral("Bill %1").arg(billNo.trimmed());
}

QString receiptCalled(const QString& recnum)
{
    return QStringLiteral("Receipt %1").arg(recnum.trimmed());
}
