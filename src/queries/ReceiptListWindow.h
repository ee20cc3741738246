#pragma once

#include "queries/QueryListWindow.h"

// What the two receipt lists share: the receipt number, date, name and control number searches
// (and the real estate map search), their messages, and the two hand-over buttons.
class ReceiptListWindow : public QueryListWindow
{
    Q_OBJECT
public:
    void Form_Activate();
    void optRecNum_Click();
    void optDate_Click();
    void optName_Click();
    void optControl_Click();
    void cmdSearch_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    virtual void cmdVoidReceipt_Click() = 0;
    virtual void cmdReprintReceipt_Click() = 0;

    QGroupBox* fraSearchType = nullptr;
    QRadioButton* optRecNum = nullptr;
    QRadioButton* optDate = nullptr;
    QRadioButton* optName = nullptr;
    QRadioButton* optControl = nullptr;
    QGroupBox* fraRecNum = nullptr;
    QLineEdit* txtRecNum = nullptr;
    QGroupBox* fraDate = nullptr;
    QLineEdit* txtDate = nullptr;
    QGroupBox* fraName = nullptr;
    QLineEdit* txtName = nullptr;
    QGroupBox* fraControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdVoidReceipt = nullptr;
    QPushButton* cmdReprintReceipt = nullptr;

protected:
    struct Kind
    {
        QString caption;
        int width, height;  // twips
        bool hasMap;
    };
    ReceiptListWindow(const Kind& kind, QVector<GridColumn> columns, QWidget* parent);

    // Loading: the size, the receipt number frame, the buttons off; the caller sets its flag.
    void loadReceiptList();
    QString currentReceiptNumber() const { return currentCell(QStringLiteral("Receipt Number")); }
    virtual ListQuery listQuery(SearchType type) const = 0;
    // The map search of the real estate list adds its check to the search.
    virtual ListSearch mapSearch(const SearchCriteria& criteria) { return makeListSearch(SearchType::Map, criteria); }
    virtual SearchCriteria criteria() const;
    void setRowButtonsEnabled(bool enabled) override;

private:
    QVector<SearchType> typeOrder() const;

    Kind m_kind;
    bool m_firstActivation = false;
};
