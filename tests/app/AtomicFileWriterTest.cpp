/*
 * Checks that a file written through AtomicFileWriter or writeFileAtomically appears whole or not
 * at all. New text goes in by open, write and commit, and until the commit a reader still finds
 * the earlier file. The failure tests also look at the error text and at what is left in the
 * folder.
 */
#include "platform/Files.h"
#include "SystemReason.h"

#include "SmallFileSystem.h"

#include <cerrno>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

TEST(AtomicFileWriter, EarlierFileStaysUntilCommitAndAfterDiscard)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    ASSERT_TRUE(writeFileAtomically(path, "old\r\n"));
    {
        AtomicFileWriter w(path);
        ASSERT_TRUE(w.open());
        ASSERT_TRUE(w.write("new\r\n"));
        EXPECT_EQ(read(path), "old\r\n");
    }  // dropped without commit
    EXPECT_EQ(read(path), "old\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});

    AtomicFileWriter w(path);
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.write("new\r\n"));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(read(path), "new\r\n");
    // Empty content is a valid write: it replaces the file with one of no bytes.
    ASSERT_TRUE(writeFileAtomically(path, QByteArray()));
    EXPECT_EQ(read(path), QByteArray());
}

TEST(AtomicFileWriter, MissingFolderFailsAtOpen)
{
    QTemporaryDir dir;
    AtomicFileWriter w(dir.filePath("missing/out.txt"));
    QString error;
    EXPECT_FALSE(w.open(&error));
    EXPECT_TRUE(error.startsWith(dir.filePath("missing/out.txt"))) << error.toStdString();
    // The writer reports the missing folder and does not create it.
    EXPECT_FALSE(QDir(dir.filePath("missing")).exists());
}

// A full disk names the system's reason, whether the write or the commit meets it, and leaves no
// temporary file behind.
TEST(AtomicFileWriter, FullDiskSaysNoSpaceLeft)
{
    SmallFileSystem small(64);
    if (!small.ok())
        GTEST_SKIP() << small.why().toStdString();
    const QString path = small.path() + QStringLiteral("/RE14County201409.txt");
    QString error;
    EXPECT_FALSE(writeFileAtomically(path, QByteArray(300 * 1024, 'x'), &error));
    EXPECT_TRUE(saysWithReason(error, path + QStringLiteral(": ") + Reason, ENOSPC));
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A few bytes more than the room left: they fit the buffer, not the disk.
    {
        QFile filler(small.path() + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Writes blocks until one fails, which leaves less than a block free. Unbuffered, so that
        // the failure shows at the write itself.
        while (filler.write(QByteArray(4096, 'f')) > 0) {
        }
    }
    error.clear();
    // Ten bytes in all.
    EXPECT_FALSE(writeFileAtomically(path, "\"14\",\"1\"\r\n", &error));
    EXPECT_TRUE(saysWithReason(error, path + QStringLiteral(": ") + Reason, ENOSPC));
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}
