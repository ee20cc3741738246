#pragma once

#include "utilities/FieldDefaults.h"
#include "utilities/VerifyData.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include <array>
#include <map>

// Verifies the data file: repairs the flags of unfinished transactions, reports what disagrees,
// prints a log of the repairs on the Letter printer, gives every field its default and compacts
// the file. A child window of the main window.
class frmVerifyData : public QWidget
{
    Q_OBJECT
public:
    explicit frmVerifyData(QWidget* parent = nullptr);
    void Form_Load();
    void cmdVerify_Click();

    bool PrepareVerifyLog();
    void ReadMunicipalityKind();
    void IncrementCounter(QLineEdit* box);
    void PrintRepairEntry(const QString& finding, const QString& action);
    void VerifyREFlags();
    void VerifyPCFlags();
    void VerifyREReceipts();
    void VerifyPCReceipts();
    void VerifyREAdjustments();
    void VerifyPCAdjustments();
    void VerifyREDistributions();
    void VerifyPCDistributions();
    // False when the phase gave the run up (its message shown, the window closed).
    bool RunFieldDefaultPass();
    void CompactDataFile();
    // Runs once the repairs and the field defaults are stored, before the compaction closes the
    // connection: where a test has another program take the file.
    std::function<void()> beforeCompaction;

    QLabel* lblWarning = nullptr;
    QPushButton* cmdVerify = nullptr;
    QLabel* lblRealEstate = nullptr;
    QLabel* lblPerCapita = nullptr;
    QLabel* lblRECorrected = nullptr;
    QLabel* lblPCCorrected = nullptr;
    QLineEdit* txtREBills = nullptr;
    QLineEdit* txtPCBills = nullptr;
    QLineEdit* txtREAdjustments = nullptr;
    QLineEdit* txtPCAdjustments = nullptr;
    QLineEdit* txtREAdjCorrected = nullptr;
    QLineEdit* txtPCAdjCorrected = nullptr;
    QLineEdit* txtREAddresses = nullptr;
    QLineEdit* txtPCAddresses = nullptr;
    QLineEdit* txtREAddrCorrected = nullptr;
    QLineEdit* txtPCAddrCorrected = nullptr;
    QLineEdit* txtREReceipts = nullptr;
    QLineEdit* txtPCReceipts = nullptr;
    QLineEdit* txtRERecCorrected = nullptr;
    QLineEdit* txtPCRecCorrected = nullptr;
    QLineEdit* txtREReceipts2 = nullptr;
    QLineEdit* txtPCReceipts2 = nullptr;
    QLineEdit* txtRERecCorrected2 = nullptr;
    QLineEdit* txtPCRecCorrected2 = nullptr;
    QLineEdit* txtREAdjustments2 = nullptr;
    QLineEdit* txtPCAdjustments2 = nullptr;
    QLineEdit* txtREAdjCorrected2 = nullptr;
    QLineEdit* txtPCAdjCorrected2 = nullptr;
    QLineEdit* txtREDistributions = nullptr;
    QLineEdit* txtPCDistributions = nullptr;
    QLineEdit* txtREDisbCorrected = nullptr;
    QLineEdit* txtPCDisbCorrected = nullptr;
    QLabel* lblTables = nullptr;
    QLabel* lblTableName = nullptr;
    QLineEdit* txtNullCount = nullptr;
    QLabel* lblColumnName = nullptr;
    QLineEdit* txtNullCount2 = nullptr;

    // "Township", "Borough" or "City", read at the start of every run.
    QString MunicipalityKind;

    // How long the field default pass (its reads and its null-filling statements) and the
    // compaction wait while another program holds the data file (milliseconds).
    int busyRetryMs = 5000;

private:
    void createControls();
    // The data file judged whole as the restore judges a backup, inside the run's write
    // transaction and before its checks: what can be brought within the table is, the rest named.
    void judgeTheDataFile();
    VerifyCounter counter();
    void report(const VerifyOutcome& outcome);
    void failed(const QString& reason);
    // The nulls the field defaults filled, printed on a log of their own and kept for the last message.
    void tellNullsFilled();
    // The run ended after its repairs were stored, with what was left undone (stored) and why:
    // the collector stopped waiting (what followed the stop in reason), or reason.
    void unfinished(const QString& stored, bool stopped, const QString& reason);

    std::map<std::pair<VerifyKind, VerifyBox>, QLineEdit*> m_boxes;
    QElapsedTimer m_sincePaint;
    QString m_dataFile;
    ValuesBeyondTheTable m_beyond;  // what the judgement of the file found, for the run's last message
    VerifyOutcome m_run;  // the repairs and findings of the run so far, in the order of its phases
    std::vector<RepairEntry> m_repaired;  // the checks' own repairs, for the run's last message
    FieldDefaultResult m_fieldDefaults;
};
