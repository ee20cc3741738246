#pragma once

#include "bills/SecondNotices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class Canvas;
class Recordset;

// What the two "Print Second Notices" windows share: their controls (same names and captions),
// the load defaults and the notice run. Each window places the controls itself and names its
// kind, its texts and its pages.
class SecondNoticeWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel *lblYear, *lblSBillNo, *lblNumberOfMailers, *lblLeftMargin, *lblTopMargin;
    QLineEdit *txtYear, *txtSBillNo, *txtNumberOfMailers, *txtLeftMargin, *txtTopMargin;
    QCheckBox* chkPrintAddr;
    QRadioButton *optAllowChecks, *optDoNotAllowChecks;
    QGroupBox *fraNoticeType, *fraBilling;
    QRadioButton *optCountyNotice, *optVorlaneNotice;
    QRadioButton *optBillEarly, *optBillLate, *optBillBoth;
    QPushButton *cmdOK, *cmdCancel;
    QLabel *lblControl, *lblControlDash1, *lblControlDash2, *lblName;
    QLineEdit *txtDistrict, *txtWard, *txtControl, *txtName;

protected:
    // The kind's differences that are texts.
    struct Texts
    {
        QString frameTitle;      // the titles of the frame messages
        QString emptySelection;  // between "... Bill # " + start bill and " found to be printed ..."
    };
    SecondNoticeWindow(TaxKind kind, Texts texts, QWidget* parent);
    // The controls at the real estate window's twip positions, the rows from the start bill on
    // moved down by rowsDown, then wired.
    void placeControls(int startBillLength, int rowsDown);
    // The kind's standard notice (returns its total due) and mailing page.
    virtual Currency printStandardNotice(Canvas& c, const SecondNoticeState& s) = 0;
    virtual void printMailingPage(Canvas& c, const SecondNoticeState& s) = 0;

private:
    // How the walk over the selection ended.
    enum class RunEnd { Completed, Stopped, IntegrityStop };
    RunEnd walkSelection(Canvas& printer, Recordset& rows, qint32 mailers, const QString& taxYear, bool printAddr,
                         bool countyNotice);
    std::optional<QString> selection(DatabaseConnection& db, const BilledBodies& bodies, const QString& startBill);
    void printNotice(Canvas& printer, bool printAddr, bool countyNotice);
    void warn(const QString& title, const QString& text);
    BillingFrame chosenFrame() const;

    TaxKind m_kind;
    Texts m_texts;
    QString m_district;  // tbl_District of the installation, read at load
    QString m_ward;
    bool m_districtRow = false;
    SecondNoticeState m_state;
};
