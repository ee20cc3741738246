#pragma once

// The writer of SecondWriter.h as a program of its own, and another copy of the program held in
// the middle of an action: the test process starts them on the data file's data source (its
// environment) and tells them when to stop.

#include "SecondWriter.h"

#include <QFile>
#include <QProcess>
#include <QString>

class WriterProcess
{
public:
    explicit WriterProcess(const QString& folder) : m_stop(folder + QStringLiteral("/stop-writing"))
    {
        QFile::remove(m_stop);
        m_process.start(QStringLiteral(LK_SECOND_COPY), {QStringLiteral("writer"), m_stop});
    }
    ~WriterProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Waits until it has reported n more postings (committed or not), or has ended. No clock: on
    // a loaded machine the postings only come slower.
    void waitForPostings(int n)
    {
        const int target = m_output.count(QLatin1Char('\n')) + n;
        while (m_output.count(QLatin1Char('\n')) < target && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        }
    }
    second_writer::Log stop()
    {
        QFile(m_stop).open(QIODevice::WriteOnly);
        m_process.waitForFinished(20000);
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        second_writer::Log log;
        log.read(m_output);
        return log;
    }

private:
    QString m_stop;
    QProcess m_process;
    QString m_output;
};

// Another copy in the middle of an action: once started it has put the receipt counter up by one
// and holds the data file's write lock until letGo() (a minute at most), then commits.
class HoldingCopy
{
public:
    explicit HoldingCopy(const QString& folder) : m_go(folder + QStringLiteral("/let-go"))
    {
        QFile::remove(m_go);
        m_process.start(QStringLiteral(LK_SECOND_COPY), {QStringLiteral("hold"), m_go});
        readUntilLine();
    }
    ~HoldingCopy()
    {
        letGo();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished();
    }
    HoldingCopy(const HoldingCopy&) = delete;
    HoldingCopy& operator=(const HoldingCopy&) = delete;

    // "held" once it holds the lock, else what it said instead.
    const QString& said() const { return m_said; }
    // Lets it commit; safe to call from inside SQLite (it only makes a file).
    void letGo() { QFile(m_go).open(QIODevice::WriteOnly); }
    // Lets it commit and waits for its word: "committed", or "fail" and the reason.
    QString finish()
    {
        letGo();
        readUntilLine();
        return m_said;
    }

private:
    void readUntilLine()
    {
        QString line;
        while (!line.endsWith(QLatin1Char('\n')) && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            line += QString::fromUtf8(m_process.readLine());
        }
        line += QString::fromUtf8(m_process.readLine());
        m_said = line.trimmed();
    }

    QString m_go;
    QProcess m_process;
    QString m_said;
};

// Another program keeping readers out of the data file as well as writers, a process of its own
// (BEGIN EXCLUSIVE straight on the file, as another copy's restore or a long run's commit does):
// once started it holds the file for ms milliseconds, or until letGo(), and then lets go. Started
// without waiting until it holds the file (inside a read of this process, which it must wait for),
// it takes the file as soon as this process lets go of it.
// With readOnly, it holds an ordinary read instead (BEGIN and a first read, as a report's walk
// does): others may read, and a write may begin, but none can reach the file until it lets go.
class ExclusiveHold
{
public:
    ExclusiveHold(const QString& dataFile, const QString& folder, int ms, bool waitUntilHeld = true,
                  bool readOnly = false)
        : m_go(folder + QStringLiteral("/let-go-exclusive"))
    {
        QFile::remove(m_go);
        m_process.start(QStringLiteral(LK_SECOND_COPY),
                        {QLatin1String(readOnly ? "read" : "exclusive"), dataFile, m_go, QString::number(ms)});
        while (waitUntilHeld && !m_output.contains(QLatin1Char('\n')) && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        }
    }
    ~ExclusiveHold() { finish(); }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;

    // Its first word: "held" once it holds the file, else "fail" and why.
    QString said() const { return m_output.section(QLatin1Char('\n'), 0, 0); }
    // Whether it still holds the file: it has not said that it let go.
    bool holding()
    {
        m_process.waitForReadyRead(0);
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return said() == QLatin1String("held") && !m_output.contains(QLatin1String("let go"));
    }
    // Lets go now; safe to call from inside SQLite (it only makes a file).
    void letGo() { QFile(m_go).open(QIODevice::WriteOnly); }
    // Lets go and waits for its end.
    void finish()
    {
        letGo();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QString m_go;
    QProcess m_process;
    QString m_output;
};

// The second copy run to its end with args: what it said, or "fail" and why it said nothing.
inline QString secondCopySays(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(LK_SECOND_COPY), args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("fail: the second copy did not end");
    }
    const QString said = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return said.isEmpty() ? QStringLiteral("fail: ") + QString::fromUtf8(process.readAllStandardError()) : said;
}

// Another workstation's change of a bill or receipt, in one transaction of a process of its own on
// the test's data source, run to its end: "committed", or "fail" and the reason.
inline QString changeAtAnotherCopy(const QStringList& statements)
{
    return secondCopySays(QStringList{QStringLiteral("change")} + statements);
}

// One receipt posted at another copy, a process of its own straight on the data file, waiting at
// most busyMs for the write lock: "ok N" (the receipt counter it took) when it was stored, else
// "fail" and the reason. The short wait is its own: an action here that holds the lock while the
// collector reads fails it at once instead of leaving the test waiting.
inline QString postAtAnotherCopy(const QString& dataFile, int busyMs = 500)
{
    return secondCopySays({QStringLiteral("post"), dataFile, QString::number(busyMs)});
}
