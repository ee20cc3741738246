#include "CaseInsensitiveFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Whether a file system is mounted on the folder, as this process's mount table lists it.
bool mountedOn(const QString& folder)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray point = QFile::encodeName(folder);
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == point)
            return true;
    }
    return false;
}

} // namespace

// A test that fails while it still holds a file open on the disk, as a data file left open by an
// early return, leaves no mount behind.
TEST(CaseInsensitiveFolderMount, GoesAwayWithAFileStillOpenOnIt)
{
    QString mount;
    QFile held;
    {
        CaseInsensitiveFolder disk;
        if (disk.needsRoot())
            GTEST_SKIP() << disk.why().toStdString();
        ASSERT_TRUE(disk.ok()) << disk.why().toStdString();
        mount = disk.path();
        ASSERT_TRUE(mountedOn(mount));
        held.setFileName(mount + QStringLiteral("/Held.db"));
        ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(mountedOn(mount));
}
