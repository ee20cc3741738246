#include "app/platform/Files.h"

#include <QFile>
#include <QSaveFile>

bool copyFileReplacing(const QString& from, const QString& to, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(from, source.errorString()));
    QSaveFile target(to);
    // Unbuffered, so a failed write reports the system's reason ("No space left on device")
    // rather than the buffer's "Unknown error".
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("%1: %2").arg(to, target.errorString()));
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        if (data.isEmpty() && source.error() != QFileDevice::NoError)
            return fail(QStringLiteral("%1: %2").arg(from, source.errorString()));
        // A short write is no error yet: the next one, short of room, says why.
        for (qint64 done = 0; done < data.size();) {
            const qint64 n = target.write(data.constData() + done, data.size() - done);
            if (n <= 0)
                return fail(QStringLiteral("%1: %2").arg(to, target.errorString()));
            done += n;
        }
    }
    if (!target.commit())
        return fail(QStringLiteral("%1: %2").arg(to, target.errorString()));
    return true;
}

bool isPlainFileName(const QString& name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}
