/*
 * Finds the data file through the program's connection, opens that connection again after work on
 * the file, and asks whether another program holds the file. ReopenDataSource reports trouble by
 * throwing, while ReopenDataSourceWithoutWaiting first asks isDataFileKeptFromReaders and turns a
 * DbError into text. When the opening fails or is stopped, the connection is left to open at its
 * next statement.
 */
#include "utilities/DataFile.h"

#include "platform/Version.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/DataFileWait.h"
#include "db/Refusal.h"
#include "db/SqliteFile.h"
#include "platform/MainWindowCaption.h"

#include <QFileInfo>

QString DataFileLocation::baseName() const
{
    // Cuts at the last dot only: "levy.2024.db" gives "levy.2024". A name without a dot, or with
    // its only dot in front, stays whole.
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

QString reopeningStoppedText()
{
    return DatabaseNotAvailableText + QStringLiteral("\n\n") + DataFileWaitStoppedText
           + QStringLiteral(" The data file is opened again when a window next needs it.");
}

std::function<void()>& beforeReopeningDataSource()
{
    static std::function<void()> hook;
    return hook;
}

void ReopenDataSource()
{
    const QString dsn = QString::fromLatin1(Edition::DataSourceName);
    QString error;
    bool stopped = false;
    bool opened = false;
    // The hook runs inside the try, so what it throws is handled like a failure of the opening
    // itself.
    try {
        if (beforeReopeningDataSource())
            beforeReopeningDataSource()();
        opened = Connection().open(dsn, &error, &stopped);
        if (!opened)
            error = QStringLiteral("The data source %1 could not be opened: %2").arg(dsn, error);
        else
            RereadTaxYearAndCaption();
    } catch (const WaitStopped&) {
        stopped = true;
    } catch (const DbError& e) {
        error = e.text();
    }
    if (!stopped && error.isEmpty())
        return;
    // Opened, its tax year not read: the connection stays, as a second reading would fail alike.
    if (opened && !stopped)
        throw DbError(error);
    // No window is left on a closed connection: the next statement opens it (and waits, as any does).
    Connection().reopenAtNextStatement(RereadTaxYearAndCaption);
    // Tested before error is used: a stopped open may have filled in both.
    if (stopped)
        throw WaitStopped(reopeningStoppedText());
    throw DbError(error);
}

QString ReopenDataSourceWithoutWaiting(const QString& dataFile, bool fileChanged)
{
    // An empty answer therefore means either opened now or put off to the next statement. With
    // fileChanged false nothing is read again at that later opening.
    if (isDataFileKeptFromReaders(dataFile)) {
        Connection().reopenAtNextStatement(fileChanged ? std::function<void()>(RereadTaxYearAndCaption) : nullptr);
        return {};
    }
    try {
        ReopenDataSource();
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}

bool isDataFileKeptFromReaders(const QString& path)
{
    try {
        SqliteFile file(path, SqliteFile::Mode::ReadOnly);
        file.setBusyTimeout(0);
        // SQLite takes no lock on merely opening a file, so a real read is needed to meet another
        // program's hold. With no busy timeout it fails at once, and a failure other than busy
        // answers false.
        file.exec("SELECT count(*) FROM sqlite_master");
    } catch (const DbError& e) {
        return isBusyText(e.sqliteText());
    }
    return false;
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
