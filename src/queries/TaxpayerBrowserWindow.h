#pragma once

#include "queries/SearchTypes.h"
#include "queries/TaxpayerBrowser.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <optional>

// What the two one-taxpayer browsers share: the search by name, control or bill number (and the
// real estate map number), browsing one bill at a time, the period of the amounts, the payment
// information and the hand-over buttons. Each browser adds its own amount boxes and texts.
class TaxpayerBrowserWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Activate();
    void optName_Click();
    void optControl_Click();
    void optBill_Click();
    void txtBillNo_LostFocus();
    void cmdSearch_Click();
    void optDiscount_Click();
    void optFace_Click();
    void optPenalty_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdClearScreen_Click();
    void cmdPaymentInfo_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    virtual void cmdPayment_Click() = 0;
    virtual void cmdAdjust_Click() = 0;
    virtual void cmdAddress_Click() = 0;
    virtual void cmdPrintTaxBill_Click() = 0;

    QGroupBox* fraSearchType = nullptr;
    QRadioButton* optName = nullptr;
    QRadioButton* optControl = nullptr;
    QRadioButton* optBill = nullptr;
    QGroupBox* fraName = nullptr;
    QLineEdit* txtName = nullptr;
    QGroupBox* fraControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QGroupBox* fraBill = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QPushButton* cmdSearch = nullptr;
    QToolButton* cmdBackward = nullptr;
    QToolButton* cmdForward = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QGroupBox* fraPropertyDescription = nullptr;
    QLineEdit* txtPControl = nullptr;
    QLineEdit* txtPName = nullptr;
    QLineEdit* txtPBillNo = nullptr;
    QLineEdit* txtCPayFlag = nullptr;
    QLineEdit* txtTPayFlag = nullptr;
    QLineEdit* txtSPayFlag = nullptr;
    QLineEdit* txtAdjFlag = nullptr;
    QLineEdit* txtCAddrFlag = nullptr;
    QGroupBox* frmPayPeriod = nullptr;
    QRadioButton* optDiscount = nullptr;
    QRadioButton* optFace = nullptr;
    QRadioButton* optPenalty = nullptr;
    QGroupBox* fraAmounts = nullptr;
    QLabel* lblTwp = nullptr;
    QLabel* lblCTotal = nullptr;
    QLineEdit* txtCTotal = nullptr;
    QLabel* lblTTotal = nullptr;
    QLineEdit* txtTTotal = nullptr;
    QLabel* lblSTotal = nullptr;
    QLineEdit* txtSTotal = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* txtTotal = nullptr;
    QLabel* txtSearching = nullptr;
    QPushButton* cmdPayment = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdAddress = nullptr;
    QPushButton* cmdPrintTaxBill = nullptr;
    QPushButton* cmdPaymentInfo = nullptr;
    QPushButton* cmdExit = nullptr;

    // "D", "F" or "P"; empty until the first search or period click.
    QString PayPeriod;
    const Recordset* browseRecordset() const { return m_browse.get(); }

protected:
    struct Layout
    {
        QString caption;
        int width, height;    // twips
        int criteriaRight;    // where the bill number frame starts (after the map frame, if any)
        int amountsHeight;
        int amountsTop;       // the first line of amount boxes in their frame
    };
    TaxpayerBrowserWindow(const BrowserKind& kind, const Layout& layout, QWidget* parent);

    // Loading: the district, rate, municipality rows; the frames and buttons. Then the derived
    // window shows or hides its amount boxes from the rate rows.
    void loadBrowser();
    QString district() const { return m_district; }
    QString ward() const { return m_ward; }
    QString btFlag() const { return m_btFlag; }
    // County and installation rate rows, as read at load (empty when missing).
    const Recordset& countyRates() const { return m_countyRates; }
    const Recordset& installationRates() const { return m_installationRates; }

    SearchTypes& searchTypes() { return m_types; }
    void setCriteriaBoxes(const QVector<QLineEdit*>& boxes) { m_types.setCriteriaBoxes(boxes); }
    virtual SearchCriteria criteria() const;
    // Showing the current row: false when the window closed itself.
    bool showTaxpayer();
    // The row the name, numbers and amounts come from: the latest adjustment of an adjusted
    // bill, else the bill; null when no bill row is current.
    const Recordset* currentBillRow() const;
    // The bill as billed (flags); null when none is current.
    const Recordset* masterRow() const;

    virtual void showAmounts() = 0;
    // The derived window's own boxes of the bill shown.
    virtual void fillBill(const Recordset& bill, const Recordset& master) = 0;
    virtual void clearBill() = 0;
    virtual QString paymentInfo(const Recordset& master) const = 0;
    virtual QVector<SearchType> clearOrder() const;

    // The amount boxes: three body columns (county, municipality, school), line by line.
    void makeAmount(QLabel** label, const QString& caption, QLineEdit** box, int column, int line);
    void placeAmount(QLabel* label, QLineEdit* box, int column, int line);
    // One amount of the bill for PayPeriod, shown in its box and returned as shown (in cents).
    Currency showAmount(const Recordset& bill, QLineEdit* box, const char* item);
    // The body totals and the grand total, sums of the amounts as shown.
    void showTotals(Currency county, Currency twp, Currency school);

    // Shows or hides a label with its box (shown: visible and enabled).
    static void showPair(QLabel* label, QLineEdit* box, bool shown);
    static QLineEdit* displayBox(QWidget* parent, QRect geometry, bool bold = true);

private:
    void createControls(const Layout& layout);
    void setBillButtonsEnabled(bool enabled);
    void choosePeriod(const QString& period);

    BrowserKind m_kind;
    QString m_caption;
    int m_amountsTop = 0;
    SearchTypes m_types;
    std::unique_ptr<Recordset> m_browse;
    std::optional<Recordset> m_adjust;
    QString m_district, m_ward, m_btFlag;
    Recordset m_countyRates, m_installationRates;
};
