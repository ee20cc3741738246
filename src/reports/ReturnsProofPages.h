#pragma once

// The returns proofs drawn on a report's pages: one run for both kinds over the steps that
// differ (selection, listing test, blocks, totals, the real estate summary page), on the printer
// and on the preview alike.

#include "reports/ReturnsProof.h"

#include <QDate>
#include <functional>

class ReportPages;

// One kind's proof as the run sees it; it keeps the proof's totals.
class ReturnsProof
{
public:
    virtual ~ReturnsProof() = default;

    virtual TaxKind kind() const = 0;
    virtual QString selectionSql() const = 0;
    virtual void reset() = 0;
    virtual bool listed(const CurrentBill& bill) const = 0;
    virtual QString line(const CurrentBill& bill) const = 0;
    virtual void accumulate(const CurrentBill& bill) = 0;
    virtual QStringList header(QDate today, int page) const = 0;
    virtual QStringList totalsBlock() const = 0;
    // After the totals block.
    virtual void summary(ReportPages&) const {}
    // The per capita run tests the page before every bill read, the real estate one before a
    // listed bill only.
    virtual bool pageTestBeforeEveryBill() const = 0;
    // The preview page whose heading ends a preview (0: none).
    virtual int previewPageLimit() const { return 0; }

    ReturnsProofHeading heading;
    bool districtRead = false;  // the district row is read when the window loads
};

class REReturnsProof : public ReturnsProof
{
public:
    TaxKind kind() const override { return TaxKind::RealEstate; }
    QString selectionSql() const override;
    void reset() override { totals = {}; }
    bool listed(const CurrentBill& bill) const override;
    QString line(const CurrentBill& bill) const override { return REReturnLine(heading.district, bill); }
    void accumulate(const CurrentBill& bill) override { AccumulateREReturnTotals(totals, heading.district, bill); }
    QStringList header(QDate today, int page) const override { return REReturnsHeader(heading, today, page); }
    QStringList totalsBlock() const override { return REReturnsTotals(totals); }
    void summary(ReportPages& pages) const override;
    bool pageTestBeforeEveryBill() const override { return false; }
    int previewPageLimit() const override { return 9; }

    REReturnTotals totals;
};

class PCReturnsProof : public ReturnsProof
{
public:
    TaxKind kind() const override { return TaxKind::PerCapita; }
    QString selectionSql() const override { return pcReturnsProofSql(); }
    void reset() override { totals = {}; }
    bool listed(const CurrentBill& bill) const override { return PCReturnListed(bill); }
    QString line(const CurrentBill& bill) const override { return PCReturnLine(bill); }
    void accumulate(const CurrentBill& bill) override { AccumulatePCReturnTotals(totals, bill); }
    QStringList header(QDate today, int page) const override { return PCReturnsHeader(heading, today, page); }
    QStringList totalsBlock() const override { return PCReturnsTotals(totals); }
    bool pageTestBeforeEveryBill() const override { return true; }

    PCReturnTotals totals;
};

enum class ProofEnd
{
    Completed,                // the totals (and the summary) drawn
    PageLimit,                // a preview ended at the heading of its page limit
    IncompleteAddressChange,  // a bill of the selection flagged for rows it does not have
    IncompleteAdjustment,
};

// The run: the totals reset, the first heading, each bill of the selection read (shown through
// progress, as billed) and checked, the listed ones drawn and added, a heading at each full page
// (beyond the page height less 1000 twips), then a heading on a new page, the totals block and
// the summary. An integrity stop ends it at the bill, with nothing more drawn.
ProofEnd drawReturnsProof(DatabaseConnection& db, ReportPages& pages, ReturnsProof& proof, QDate today,
                          const std::function<void(const BillRecord&)>& progress);

// The real estate summary page: four boxes of counts, face and penalty-period totals by taxing
// body, below where the totals block ended. On the preview the surface then grows one page.
void drawREReturnsSummaryPage(ReportPages& pages, const REReturnTotals& totals, const ReturnsProofHeading& heading);
