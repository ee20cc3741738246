#pragma once

// The real estate school distribution report: 149-column lines in Courier New 8 bold, the
// homestead/farmstead and installment marks, the totals by pay flag, installment and homestead
// status, and the summary page whose left block, separator and right block stand side by side.

#include "distribution/DistributionReport.h"

// The columns of one school distribution row the report reads, with its bill's HFFlag.
struct SchoolRow
{
    QString BillNo, Control, Map3, Map4, Map5, RecNum, Name;
    Currency School, DSchool, PSchool, Sch1Face, DSch1Face, PSch1Face;
    QString SPayFlag;
    std::array<QString, 3> PayFlag;       // Pay1Flag .. Pay3Flag
    std::array<Currency, 3> Payment;      // Payment1 .. Payment3
    std::array<Currency, 3> PenPayment;   // PenPayment1 .. PenPayment3
    QString HFFlag;                       // blank when the bill is missing
};
SchoolRow schoolRow(const Recordset& rs);

struct SchoolTotals
{
    int SectionReceiptCount = 0;
    Currency SectionSchoolFace, SectionSchoolDiscount, SectionSchoolPenalty;
    Currency SectionSchoolSpecialFace, SectionSchoolSpecialDiscount, SectionSchoolSpecialPenalty;
    int GrandReceiptCount = 0;
    Currency GrandSchoolFace, GrandSchoolDiscount, GrandSchoolPenalty;
    Currency GrandSchoolSpecialFace, GrandSchoolSpecialDiscount, GrandSchoolSpecialPenalty;
    int FaceOnlyCount = 0;
    Currency FaceOnlySchool, FaceOnlySchoolSpecial;
    int DiscountOnlyCount = 0;
    Currency DiscountOnlySchool, DiscountOnlySchoolSpecial;
    int PenaltyOnlyCount = 0;
    Currency PenaltyOnlySchool, PenaltyOnlySchoolSpecial;
    int InstallmentFaceOnlyCount = 0;
    Currency InstallmentFaceOnlySchool;
    int InstallmentPenaltyOnlyCount = 0;
    Currency InstallmentPenaltyOnlySchool, InstallmentPenaltyOnlyPenalty;
    std::array<int, 3> InstallmentCount{};         // Installment1Count ..
    std::array<Currency, 3> InstallmentPayment{};  // Installment1Payment ..
    std::array<Currency, 3> InstallmentPenalty{};  // Installment1Penalty ..
    int HFReceiptCount = 0;
    Currency HFSchoolFace, HFSchoolDiscount, HFSchoolPenalty;
    int NonHFReceiptCount = 0;
    Currency NonHFSchoolFace, NonHFSchoolDiscount, NonHFSchoolPenalty;

    void ResetSectionTotals();
    void ResetGrandTotals();
    void AccumulateDistributionTotals(const SchoolRow& row);
};

enum class SchoolPage { Receipts, Voids, GrandTotals };

// What the report prints besides the rows.
struct SchoolReportState
{
    ReportInstallation inst;
    QDate today;
    DistributionPeriod period;
    QString disbNum;               // two digits
    QString key;                   // the installation's tax year and the two digits
    QString municipalityName;      // TwpBoro
    bool special = false;          // S1MR of the installation's rate row is not 0
    QString SchoolSpecialHeading;  // S1TaxName trimmed and centred in 10
    QString SchoolSpecialLabel;    // S1TaxName right-aligned in 10
};

// S1TaxName trimmed, after (10 - its length) / 2 blanks (a half to the even number), in 10.
QString schoolSpecialHeading(const QString& s1TaxName);
QString schoolSpecialLabel(const QString& s1TaxName);

QString schoolTitleLine(SchoolPage page, const QDate& today, int pageNumber);
// Ward and district first ("039 ..."), or district, "-", ward ("39-0 ...") as the preview's voids header has it.
QString schoolDistrictLine(const SchoolReportState& s, bool districtFirst);
QStringList schoolHeadingLines(const SchoolReportState& s);
// The seven lines of a page header.
QStringList schoolHeaderLines(const SchoolReportState& s, SchoolPage page, int pageNumber, bool preview);
// " HF I", " HF", " I" or none after the bill number; the preview shows " HF" alone.
FixedLine schoolDetailLine(const SchoolRow& r, bool preview);
QVector<FixedLine> schoolSectionTotalsLines(const SchoolTotals& t);
QVector<FixedLine> schoolGrandTotalsLines(const SchoolTotals& t);

// The summary block by rows from SummaryTopY: the left block at the left edge, the separator's
// "-" at 7800 twips and its closing rule, the right block at 8900 twips (empty texts are blank rows).
struct SchoolSummary
{
    QVector<FixedLine> left;
    QVector<bool> separator;
    int ruleRow = 0;
    QVector<FixedLine> right;
};
SchoolSummary schoolSummary(const SchoolTotals& t, const SchoolReportState& s);
void printSchoolSummary(ReportPages& pages, const SchoolSummary& summary);

// One copy (or the preview).
void printSchoolCopy(DatabaseConnection& db, ReportPages& pages, const SchoolReportState& s,
                     const std::function<void(const Recordset&, bool voids)>& progress, SchoolTotals* totalsOut = nullptr);
