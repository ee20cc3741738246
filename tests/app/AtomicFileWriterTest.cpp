#include "app/platform/Files.h"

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
    EXPECT_FALSE(QDir(dir.filePath("missing")).exists());
}
