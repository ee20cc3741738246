#include "platform/Settings.h"
#include "SystemReason.h"
#include "printing/PrinterCanvas.h"
#include "printing/PrintHelpers.h"

#include "SmallFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Another copy of the program finishing its job at the last moment: while set, the next rename
// to a new name finds a file of that name made just before, holding these bytes.
QByteArray otherCopysJob;

// A file system without a rename that refuses to replace (as NFS): while set, such a rename says
// EINVAL. And one that will not remove a job's first name: while set, the removal of a .part
// file says EBUSY.
bool noRenameWithoutReplace = false;
bool jobsFirstNameStays = false;

} // namespace

extern "C" int unlink(const char* path) noexcept
{
    if (jobsFirstNameStays && QByteArray(path).endsWith(".part")) {
        errno = EBUSY;
        return -1;
    }
    using Unlink = int (*)(const char*);
    static const auto system = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
    return system(path);
}

// The system's rename, with another copy's job appearing under the name first when asked for.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept
{
    if (noRenameWithoutReplace && (flags & RENAME_NOREPLACE)) {
        errno = EINVAL;
        return -1;
    }
    if (!otherCopysJob.isEmpty()) {
        const int fd = ::openat(toFolder, to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, otherCopysJob.constData(), otherCopysJob.size());
            ::close(fd);
        }
        otherCopysJob.clear();
    }
    using Rename = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto system = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "renameat2"));
    return system(fromFolder, from, toFolder, to, flags);
}

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& file, const QString& field)
{
    for (const QString& line : run(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// The pseudo-printer writes into the output folder under a temporary LEVYKEEP_HOME.
class PdfPrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = qgetenv("LEVYKEEP_HOME");
        qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("LEVYKEEP_HOME", m_old); }

    QStringList outputFiles() const
    {
        return QDir(home.filePath(QStringLiteral("output"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    QStringList everyOutputFile() const
    {
        return QDir(home.filePath(QStringLiteral("output"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir home;

private:
    QByteArray m_old;
};

} // namespace

TEST_F(PdfPrinter, PagesAndTextsReadBackWithNoBlankLastSheet)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printer.setOrientation(Orientation::Portrait);
    printer.setPaperSize(PaperSize::Letter);
    EXPECT_EQ(printer.pageWidth(), 12240);
    EXPECT_EQ(printer.pageHeight(), 15840);
    EXPECT_EQ(printer.scaleWidth(), 12240 - 720);
    EXPECT_DOUBLE_EQ(printer.twipsPerPixelX(), 2.4);

    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(14);
    printer.setCurrentY(250);
    printer.printLine(QStringLiteral("RECEIPT COPY ONE"));
    printer.setDrawWidth(10);
    printer.box(500, 250, 11050, 1200);
    printer.newPage();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.printLine(QStringLiteral("RECEIPT COPY TWO"));
    printer.newPage();  // the break after the last copy
    printer.endDoc();

    const QString file = printer.lastOutputFile();
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(outputFiles().size(), 1);
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(pdfInfo(file, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792")));
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("RECEIPT COPY ONE")));
    EXPECT_TRUE(text.contains(QStringLiteral("RECEIPT COPY TWO")));
    EXPECT_LT(text.indexOf(QStringLiteral("ONE")), text.indexOf(QStringLiteral("TWO")));
}

TEST_F(PdfPrinter, EachDocumentIsANewFileInItsPaperSize)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printer.setOrientation(Orientation::Landscape);
    printer.setPaperSize(PaperSize::Legal);
    printer.printLine(QStringLiteral("first"));
    printer.endDoc();
    const QString first = printer.lastOutputFile();
    printer.printLine(QStringLiteral("second"));
    printer.endDoc();
    EXPECT_NE(printer.lastOutputFile(), first);
    EXPECT_EQ(outputFiles().size(), 2);
    EXPECT_TRUE(pdfInfo(first, QStringLiteral("Page size")).startsWith(QStringLiteral("1008 x 612")));

    // Nothing drawn, nothing written; a killed document leaves no file.
    printer.endDoc();
    printer.printLine(QStringLiteral("abandoned"));
    printer.killDoc();
    EXPECT_EQ(outputFiles().size(), 2);
}

TEST_F(PdfPrinter, BarCodesAreBarsNotText)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    printer.printLine(QStringLiteral("Receipt #: 2014-03-15-0042"));
    printer.setFontName(QStringLiteral("IDAutomationHC39M"));
    printer.setFontSize(14);
    printer.printLine(QStringLiteral("*(40201403150042*"));
    printer.endDoc();
    const QString text = run(QStringLiteral("pdftotext"), {printer.lastOutputFile(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("2014-03-15-0042")));
    EXPECT_FALSE(text.contains(QStringLiteral("(40")));         // the printed text is bars
    EXPECT_TRUE(text.contains(QStringLiteral("*40201403150042*")));  // the readable line
}

// Pages of a longer run; the caller ends or abandons the document.
void printPages(PrinterCanvas& printer, int pages)
{
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    for (int page = 1; page <= pages; ++page) {
        for (int line = 0; line < 40; ++line)
            printer.printLine(QStringLiteral("Bill %1 line %2").arg(page).arg(line));
        printer.newPage();
    }
}

TEST_F(PdfPrinter, UnfinishedJobsAreNeitherFinishedFilesNorNumbered)
{
    const QString out = home.filePath(QStringLiteral("output"));
    QDir().mkpath(out);
    QFile(out + QStringLiteral("/print-0007.pdf")).open(QIODevice::WriteOnly);
    QFile(out + QStringLiteral("/print-AbC123.part")).open(QIODevice::WriteOnly);  // left by a killed run

    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printPages(printer, 3);
    // While the job prints, nothing in the folder is named like a finished job but the old one.
    EXPECT_EQ(outputFiles().join(' ').toStdString(), "print-0007.pdf");
    printer.killDoc();
    EXPECT_EQ(everyOutputFile().join(' ').toStdString(), "print-0007.pdf print-AbC123.part");

    printPages(printer, 2);
    printer.endDoc();
    EXPECT_EQ(QFileInfo(printer.lastOutputFile()).fileName().toStdString(), "print-0008.pdf");
    EXPECT_EQ(pdfInfo(printer.lastOutputFile(), QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(everyOutputFile().join(' ').toStdString(), "print-0007.pdf print-0008.pdf print-AbC123.part");
}

// Another copy of the program finishes a job under the number this one takes, at the moment it
// takes it: both jobs are kept, each under a number of its own.
TEST_F(PdfPrinter, JobEndingTogetherWithAnotherCopysKeepsBoth)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printer.printLine(QStringLiteral("OUR JOB"));
    otherCopysJob = "%PDF-1.4 the other copy's job";
    printer.endDoc();

    EXPECT_EQ(everyOutputFile().join(' ').toStdString(), "print-0001.pdf print-0002.pdf");
    QFile other(home.filePath(QStringLiteral("output/print-0001.pdf")));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "%PDF-1.4 the other copy's job");
    EXPECT_EQ(QFileInfo(printer.lastOutputFile()).fileName().toStdString(), "print-0002.pdf");
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {printer.lastOutputFile(), QStringLiteral("-")})
                    .contains(QStringLiteral("OUR JOB")));
}

TEST_F(PdfPrinter, JobThatDidNotReachTheDiskFailsWithTheReasonAndTheNextJobPrints)
{
    SmallFileSystem small(64);
    if (!small.ok())
        GTEST_SKIP() << small.why().toStdString();
    Settings::setValue(QStringLiteral("Paths/OutputFolder"), small.path());

    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printPages(printer, 300);
    try {
        printer.endDoc();
        ADD_FAILURE() << "ended without a failure: " << printer.lastOutputFile().toStdString();
    } catch (const PrintError& e) {
        EXPECT_TRUE(saysWithReason(
            e.text(), QStringLiteral("The printer %1 could not finish printing: %2.").arg(small.path(), Reason), ENOSPC));
    }
    EXPECT_TRUE(printer.lastOutputFile().isEmpty());
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "");

    // The failed document is over: the next one, with room, begins afresh and takes the first number.
    Settings::setValue(QStringLiteral("Paths/OutputFolder"), QString());
    printPages(printer, 2);
    printer.endDoc();
    EXPECT_EQ(QFileInfo(printer.lastOutputFile()).fileName().toStdString(), "print-0001.pdf");
    EXPECT_EQ(pdfInfo(printer.lastOutputFile(), QStringLiteral("Pages")), QStringLiteral("2"));
}

// Run in a child process by the test below: a job that prints until it is killed.
TEST(PdfPrinterChild, PrintsUntilKilled)
{
    if (qEnvironmentVariableIsEmpty("LK_PRINT_UNTIL_KILLED"))
        GTEST_SKIP() << "run by KilledRunLeavesNoFileNamedLikeAFinishedJob";
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printPages(printer, 3);
    std::printf("printing\n");
    std::fflush(stdout);
    for (;;)
        printPages(printer, 1);
}

TEST_F(PdfPrinter, KilledRunLeavesNoFileNamedLikeAFinishedJob)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LK_PRINT_UNTIL_KILLED"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PdfPrinterChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    // Past gtest's own lines, to the child's word that its job is under way.
    QByteArray line;
    while (line != "printing" && (child.canReadLine() || child.waitForReadyRead(60000)))
        line = child.readLine().trimmed();
    ASSERT_EQ(line.toStdString(), "printing");
    child.kill();
    child.waitForFinished();

    EXPECT_EQ(outputFiles().join(' ').toStdString(), "");
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printPages(printer, 1);
    printer.endDoc();
    EXPECT_EQ(QFileInfo(printer.lastOutputFile()).fileName().toStdString(), "print-0001.pdf");
}

// The output folder goes while the job prints (a share that went away): the job cannot take its
// name, and the failure says why.
TEST_F(PdfPrinter, JobThatCannotTakeItsNameFailsWithTheReason)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printPages(printer, 2);
    const QString out = home.filePath(QStringLiteral("output"));
    ASSERT_TRUE(QDir(out).removeRecursively());
    try {
        printer.endDoc();
        ADD_FAILURE() << "ended without a failure: " << printer.lastOutputFile().toStdString();
    } catch (const PrintError& e) {
        EXPECT_TRUE(saysWithReason(
            e.text(), QStringLiteral("The printer %1 could not finish printing: %1/print-0001.pdf: %2.").arg(out, Reason),
            ENOENT));
    }
    EXPECT_TRUE(printer.lastOutputFile().isEmpty());
}

// On a file system without a rename that refuses to replace, the job takes its number as a second
// name and gives up its first. When the first name cannot go, the job keeps that name alone and
// the failure says why, rather than standing under two names.
TEST_F(PdfPrinter, JobNamedWithoutTheRenameStandsUnderOneName)
{
    const struct { const char* name; bool firstNameStays; const char* files; int failure; } cases[] = {
        {"the first name goes", false, "print-0001.pdf", 0},
        {"the first name stays", true, "print-??????.part", EBUSY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = home.filePath(QStringLiteral("output"));
        QDir(out).removeRecursively();
        PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
        printer.printLine(QStringLiteral("OUR JOB"));
        noRenameWithoutReplace = true;
        jobsFirstNameStays = c.firstNameStays;
        QString failure;
        try {
            printer.endDoc();
        } catch (const PrintError& e) {
            failure = e.text();
        }
        noRenameWithoutReplace = false;
        jobsFirstNameStays = false;

        const QStringList files = everyOutputFile();
        ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
        EXPECT_TRUE(QDir::match(QString::fromLatin1(c.files), files[0])) << files[0].toStdString();
        EXPECT_TRUE(run(QStringLiteral("pdftotext"), {QDir(out).filePath(files[0]), QStringLiteral("-")})
                        .contains(QStringLiteral("OUR JOB")));
        if (!c.failure) {
            EXPECT_EQ(failure.toStdString(), "");
            EXPECT_EQ(printer.lastOutputFile(), QDir(out).filePath(files[0]));
        } else {
            EXPECT_TRUE(saysWithReason(
                failure, QStringLiteral("The printer %1 could not finish printing: %1/%2: %3.").arg(out, files[0], Reason),
                c.failure));
            EXPECT_TRUE(printer.lastOutputFile().isEmpty());
        }
    }
}
