#pragma once

// The writer of SecondWriter.h as a program of its own: the test process starts it on the data
// file's data source (its environment), lets it post, and tells it to stop.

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
        m_process.start(QStringLiteral(LK_DATA_FILE_CHILD), {QStringLiteral("writer"), m_stop});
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
