/*
 * Has cZip write archives in a temporary folder and reads them back through libzip directly, so
 * the result is not judged by the class that made it. A test sets options and file specs, calls
 * Zip() and compares the whole set of entry names and bytes. Options and specs stay on the object
 * between runs, so a test with several runs clears or changes them in between. The signals are
 * handled by directly called lambdas, which lets Cancel and PasswordRequest hand their answers
 * back through reference arguments before the run goes on.
 */
#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

#include <map>

namespace {

// Creates the parent folders first, because opening a file for writing does not. A failed ASSERT
// returns from this helper only, but as a fatal failure during SetUp it still keeps the test body
// from running.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of an archive with its bytes, read back through libzip.
std::map<QString, QByteArray> entries(const QString& archive, const char* password = nullptr)
{
    // Keyed by name, so comparisons do not depend on the order of entries in the archive.
    std::map<QString, QByteArray> out;
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    // An archive that cannot be opened gives an empty map, which fails a comparison with expected
    // entries.
    if (!za)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        zip_file_t* f = password ? zip_fopen_index_encrypted(za, zip_uint64_t(i), 0, password)
                                 : zip_fopen_index(za, zip_uint64_t(i), 0);
        // The size in the entry's record is the uncompressed one, so the buffer holds the whole
        // content.
        QByteArray data(qsizetype(st.size), '\0');
        if (f) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        } else {
            // An entry that does not open, such as an encrypted one read without its password,
            // stays in the map under this marker instead of dropping out unnoticed.
            data = "<cannot open>";
        }
        out[QString::fromUtf8(st.name)] = data;
    }
    // Closes the archive without writing anything back.
    zip_discard(za);
    return out;
}

// Looks at entry 0 alone, which is enough for the one-file archive it is used on.
zip_uint16_t encryptionOf(const QString& archive)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    zip_stat_t st;
    zip_stat_index(za, 0, 0, &st);
    zip_discard(za);
    return st.encryption_method;
}

class ZipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One file at each of three folder levels, each with its own content, so that results show
        // how deep a run went and which file an entry came from.
        writeFile(path("data/levykeep.db"), "the data file");
        writeFile(path("data/sub/notes.txt"), "notes");
        writeFile(path("data/sub/deeper/old.txt"), "old");
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString archive() const { return path("out.zip"); }

    QTemporaryDir dir;
    cZip zip;
};

TEST_F(ZipTest, OptionsAtCreationAndTheirAccessors)
{
    EXPECT_FALSE(zip.StoreFolderNames());
    EXPECT_FALSE(zip.StoreDirectories());
    EXPECT_FALSE(zip.RecurseSubDirs());
    EXPECT_FALSE(zip.Encrpyt());
    EXPECT_FALSE(zip.AllowAppend());
    EXPECT_EQ(zip.MessageLevel(), 2);
    EXPECT_TRUE(zip.ZipFile().isEmpty());
    // The option is set through Encrypt and read back through Encrpyt; the other options use one
    // name for both.
    zip.Encrypt(true);
    EXPECT_TRUE(zip.Encrpyt());
    zip.FreshenFiles(true);
    EXPECT_TRUE(zip.FreshenFiles());
    EXPECT_FALSE(zip.UpdateOnlyIfNewer());
    zip.MessageLevel(0);
    zip.MessageLevel(5);  // not a level: changes nothing
    EXPECT_EQ(zip.MessageLevel(), 0);

    zip.AddFileSpec("a");
    zip.AddFileSpec("b");
    zip.AddFileSpec("c");
    EXPECT_EQ(zip.FileSpecCount(), 3);
    zip.ClearFileSpecs();
    EXPECT_EQ(zip.FileSpecCount(), 0);
}

TEST_F(ZipTest, OneFileIsStoredUnderItsNameAlone)
{
    QStringList progress;
    QObject::connect(&zip, &cZip::Progress, [&](int count, const QString& text) {
        // The count is 1 for each report, and the single text collected shows one report for the
        // one file.
        EXPECT_EQ(count, 1);
        progress << text;
    });
    zip.ZipFile(archive());
    zip.AddFileSpec(path("data/levykeep.db"));
    ASSERT_TRUE(zip.Zip()) << zip.lastError().toStdString();
    EXPECT_EQ(entries(archive()), (std::map<QString, QByteArray>{{"levykeep.db", "the data file"}}));
    EXPECT_EQ(progress, QStringList{"adding: levykeep.db"});
}

TEST_F(ZipTest, FolderNamesAndRecursion)
{
    zip.ZipFile(archive());
    zip.BasePath(path("data"));
    zip.StoreFolderNames(true);
    // A folder as a spec takes the files directly in it. BasePath is cut from the stored name, so
    // data/sub/notes.txt becomes sub/notes.txt, and old.txt one level down is left out.
    zip.AddFileSpec(path("data/sub"));
    ASSERT_TRUE(zip.Zip());
    EXPECT_EQ(entries(archive()), (std::map<QString, QByteArray>{{"sub/notes.txt", "notes"}}));

    // The same spec again, now going down into deeper as well.
    zip.RecurseSubDirs(true);
    ASSERT_TRUE(zip.Zip());
    EXPECT_EQ(entries(archive()),
              (std::map<QString, QByteArray>{{"sub/notes.txt", "notes"}, {"sub/deeper/old.txt", "old"}}));

    zip.StoreFolderNames(false);
    zip.ClearFileSpecs();
    // No .txt file lies in data itself, so both matches come from the folders below. With folder
    // names off again, they are stored under their bare names.
    zip.AddFileSpec(path("data/*.txt"));  // a pattern, entering folders
    ASSERT_TRUE(zip.Zip());
    EXPECT_EQ(entries(archive()), (std::map<QString, QByteArray>{{"notes.txt", "notes"}, {"old.txt", "old"}}));
}

TEST_F(ZipTest, ReplacesTheArchiveUnlessAppending)
{
    zip.ZipFile(archive());
    zip.AddFileSpec(path("data/levykeep.db"));
    ASSERT_TRUE(zip.Zip());
    // Specs survive a run; without this the data file would be zipped a second time and the
    // replacement could not be seen.
    zip.ClearFileSpecs();
    zip.AddFileSpec(path("data/sub/notes.txt"));
    ASSERT_TRUE(zip.Zip());
    EXPECT_EQ(entries(archive()), (std::map<QString, QByteArray>{{"notes.txt", "notes"}}));

    zip.AllowAppend(true);
    zip.ClearFileSpecs();
    zip.AddFileSpec(path("data/levykeep.db"));
    ASSERT_TRUE(zip.Zip());
    EXPECT_EQ(entries(archive()),
              (std::map<QString, QByteArray>{{"notes.txt", "notes"}, {"levykeep.db", "the data file"}}));
}

TEST_F(ZipTest, FailuresAreReportedAndKeepTheEarlierArchive)
{
    zip.ZipFile(archive());
    zip.AddFileSpec(path("data/levykeep.db"));
    ASSERT_TRUE(zip.Zip());
    // The whole file is kept, so that after each failed run the archive can be compared byte for
    // byte.
    const QByteArray before = readFile(archive());

    zip.ClearFileSpecs();
    zip.AddFileSpec(path("data/missing.db"));
    EXPECT_FALSE(zip.Zip());
    EXPECT_TRUE(zip.lastError().contains("missing.db"));
    EXPECT_EQ(readFile(archive()), before);

    zip.ClearFileSpecs();
    zip.AddFileSpec(path("data/sub/notes.txt"));
    // Cancel is raised with the same text that Progress reports for a file. Setting the reference
    // argument makes Zip() return false.
    const auto stop = QObject::connect(&zip, &cZip::Cancel, [](const QString& text, bool& cancel) {
        EXPECT_EQ(text, "adding: notes.txt");
        cancel = true;
    });
    EXPECT_FALSE(zip.Zip());
    EXPECT_EQ(readFile(archive()), before);
    // Otherwise the last run could fail through the cancel and not through the absent folder it is
    // meant to try.
    QObject::disconnect(stop);

    zip.ZipFile(path("no/such/folder/out.zip"));
    EXPECT_FALSE(zip.Zip());
    EXPECT_FALSE(zip.lastError().isEmpty());
}

TEST_F(ZipTest, EncryptionTakesThePasswordAndARefusalWritesNothing)
{
    zip.ZipFile(archive());
    zip.Encrypt(true);
    zip.AddFileSpec(path("data/levykeep.db"));
    // The flag argument is left alone, so it is the password of blanks alone that makes the run
    // fail.
    const auto refuse = QObject::connect(&zip, &cZip::PasswordRequest, [](QString& password, bool&) { password = "   "; });
    EXPECT_FALSE(zip.Zip());
    EXPECT_FALSE(QFile::exists(archive()));
    // Leaves the next run with a single handler to answer for the password.
    QObject::disconnect(refuse);

    QObject::connect(&zip, &cZip::PasswordRequest, [](QString& password, bool&) { password = "s3cret"; });
    ASSERT_TRUE(zip.Zip()) << zip.lastError().toStdString();
    EXPECT_EQ(encryptionOf(archive()), ZIP_EM_AES_256);
    EXPECT_EQ(entries(archive(), "s3cret"), (std::map<QString, QByteArray>{{"levykeep.db", "the data file"}}));
    EXPECT_FALSE(readFile(archive()).contains("the data file"));
}

} // namespace
