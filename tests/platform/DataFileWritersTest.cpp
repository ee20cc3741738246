// Every writer that replaces a file the collector can name or point a folder at spares the data
// file and its working files, however the name spells them: the desktop copies, returns files,
// distributions and transfers go through these.

#include "FilesOnDisk.h"
#include "platform/Files.h"
#include "platform/Zip.h"

#include "DataFileRows.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include <sys/stat.h>

namespace {

// The connection open on the data file tells every writer which file it is.
class DataFileWriters : public DatabaseTest
{
protected:
    void SetUp() override
    {
        database.insert(QStringLiteral("LKMaster"), {{"BillNo", "    1"}, {"Name", "ADAMS JOHN"}});
        folder = database.folder() + QLatin1Char('/');
        ASSERT_TRUE(QFile::link(database.dataFile(), folder + QStringLiteral("levykeep.lnk")));
        source = elsewhere.filePath(QStringLiteral("returns.txt"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file of the program's\r\n");
    }

    QTemporaryDir elsewhere;
    QString folder;
    QString source;
};

TEST_F(DataFileWriters, NoWriterReplacesTheDataFileALinkToItOrItsWorkingFiles)
{
    const QString working = QStringLiteral(" is a working file of the data file: no other file can take its name.");
    const struct {
        const char* name;
        QString reason;
    } targets[] = {
        {"levykeep.db", QStringLiteral(" is the data file itself: it cannot be replaced.")},
        {"levykeep.lnk", QStringLiteral(" leads to the data file: it cannot be replaced.")},
        {"LEVYKEEP.DB-JOURNAL", working},
        {"Levykeep.db-WAL", working},
        {"levykeep.DB-shm", working},
        {"LEVYKEEP.DB-Users",
         QStringLiteral(" is the file that shows which programs have the data file open: no other file can take its "
                        "name.")},
    };
    const struct {
        const char* writer;
        // False with the reason, when it gave one, in *error.
        std::function<bool(const QString& target, QString* error)> write;
    } writers[] = {
        {"writeFileAtomically", [](const QString& target, QString* error) {
             return writeFileAtomically(target, "lines\r\n", error);
         }},
        {"AtomicFileWriter", [](const QString& target, QString* error) {
             AtomicFileWriter file(target);
             return file.open(error) && file.write("lines\r\n", error) && file.commit(error);
         }},
        {"copyFileReplacing", [&](const QString& target, QString* error) {
             return copyFileReplacing(source, target, error);
         }},
        {"renameToNewName", [&](const QString& target, QString*) {
             return renameToNewName(source, target);
         }},
        {"cZip", [&](const QString& target, QString* error) {
             cZip zip;
             zip.ZipFile(target);
             zip.AddFileSpec(source);
             const bool done = zip.Zip();
             *error = zip.lastError();
             return done;
         }},
    };
    const QStringList rows = rowsOf(database.dataFile());
    const std::optional<FileIdentity> identity = FileIdentity::of(database.dataFile());
    ASSERT_TRUE(identity);
    const QStringList files = filesIn(folder);
    for (const auto& w : writers) {
        for (const auto& t : targets) {
            SCOPED_TRACE(std::string(w.writer) + " onto " + t.name);
            const QString target = folder + QString::fromLatin1(t.name);
            QString error;
            EXPECT_FALSE(w.write(target, &error));
            if (QLatin1String(w.writer) != QLatin1String("renameToNewName")) {
                EXPECT_EQ(error, target + t.reason);
            }
            EXPECT_EQ(FileIdentity::of(database.dataFile()), identity);
            EXPECT_EQ(rowsOf(database.dataFile()), rows);
            EXPECT_EQ(QFileInfo(folder + QStringLiteral("levykeep.lnk")).symLinkTarget(), database.dataFile());
            EXPECT_EQ(filesIn(folder), files);
            EXPECT_TRUE(QFile::exists(source));
        }
    }
    EXPECT_EQ(database.scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));

    // A name only like them is written as any other.
    QString error;
    EXPECT_TRUE(writeFileAtomically(folder + QStringLiteral("levykeep.db-journal.txt"), "lines\r\n", &error))
        << error.toStdString();
    EXPECT_TRUE(copyFileReplacing(source, folder + QStringLiteral("levykeep.dbx"), &error)) << error.toStdString();
}

// The writer looks again just before its file takes the name: a name that has come to lead to the
// data file meanwhile is refused there.
TEST_F(DataFileWriters, TheCommitLooksAgain)
{
    const QString target = folder + QStringLiteral("report.txt");
    const std::optional<FileIdentity> identity = FileIdentity::of(database.dataFile());
    AtomicFileWriter file(target);
    QString error;
    ASSERT_TRUE(file.open(&error)) << error.toStdString();
    ASSERT_TRUE(file.write("lines\r\n", &error));
    ASSERT_TRUE(QFile::link(database.dataFile(), target));
    EXPECT_FALSE(file.commit(&error));
    EXPECT_EQ(error, target + QStringLiteral(" leads to the data file: it cannot be replaced."));
    EXPECT_EQ(FileIdentity::of(database.dataFile()), identity);
    EXPECT_EQ(QFileInfo(target).symLinkTarget(), database.dataFile());
    EXPECT_EQ(filesIn(folder), (QStringList{"levykeep.db", "levykeep.db-users", "levykeep.lnk", "report.txt"}));
}

} // namespace
