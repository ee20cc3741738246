#include "utilities/DataFile.h"

#include "platform/Version.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/SqliteFile.h"
#include "platform/MainWindowCaption.h"

#include <QFileInfo>

QString DataFileLocation::baseName() const
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

DataFileLocation LocateDataFile()
{
    const QString path = Connection().dataFilePath();
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    return {info.absolutePath() + QLatin1Char('/'), info.fileName()};
}

void CloseOtherWindows(const QString& keepWindowName)
{
    windows().closeAllExcept({keepWindowName});
}

void ReopenDataSource()
{
    QString error;
    if (!Connection().open(QString::fromLatin1(Edition::DataSourceName), &error))
        throw DbError(QStringLiteral("The data source %1 could not be opened: %2")
                          .arg(QString::fromLatin1(Edition::DataSourceName), error));
    RereadTaxYearAndCaption();
}

bool isDataFileWriteLockedElsewhere(const QString& path)
{
    try {
        SqliteFile file(path, SqliteFile::Mode::ReadWrite);
        return file.isWriteLockedElsewhere();
    } catch (const DbError&) {
        return false;
    }
}
