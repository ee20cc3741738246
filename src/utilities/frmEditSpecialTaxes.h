#pragma once

#include "queries/ListRows.h"
#include "platform/Handlers.h"
#include "queries/QueryGridModel.h"
#include "utilities/RateWindowParts.h"
#include "utilities/SpecialTaxesStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// The installation's special taxes of the year of today's date: one tax at a time added, changed or
// deleted, and the previous year's taxes copied into the year.
class frmEditSpecialTaxes : public QWidget
{
    Q_OBJECT
public:
    explicit frmEditSpecialTaxes(QWidget* parent = nullptr);

    void Form_Load();
    void txtTaxName_LostFocus();
    void chkExFlag_Click();
    void chkSpecFlag_Click();
    void cmdAccept_Click();
    void cmdDelete_Click();
    void cmdClearScreen_Click();
    void cmdPreviousYear_Click();
    void cmdExit_Click();
    // The grid's completed click on a row: its tax name into the box, then the look-up.
    void dtgSpecTax_Click(int row);

    QLineEdit* txtYear = nullptr;
    QLineEdit* txtDistrict = nullptr;
    QLineEdit* txtWard = nullptr;
    QLabel* lblTwpBoro = nullptr;
    QLineEdit* txtTaxName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtMillage = nullptr;
    QCheckBox* chkExFlag = nullptr;
    QCheckBox* chkSpecFlag = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdPreviousYear = nullptr;
    QTableView* dtgSpecTax = nullptr;

    const ListRows& specialTaxList() const { return SpecialTaxList; }
    QueryGridModel& gridModel() { return *m_model; }

private:
    void createControls();
    ListRows listOfYear(const QString& year) const;
    void reopenList();
    void enterEditing();
    void enterIdle();
    void clearFields();
    // Runs one change of Spectax in one transaction: Written, or Failed or ChangedElsewhere (shown).
    WriteOutcome write(const std::function<void()>& change);
    // The tax's row as the look-up read it; none for a tax being added.
    std::optional<BillRecord> seenTax() const;
    // The control of each column Accept writes of the tax.
    QList<ColumnControl> columnControls() const;

    ListRows SpecialTaxList;
    int m_current = -1;   // the row the look-up found, -1 when none
    std::optional<BillRecord> m_seen;   // its row as stored, as the look-up read it
    ValuesBeyondShown m_beyond;
    QString ExFlag = QStringLiteral("N");
    QString SpecFlag = QStringLiteral("N");
    bool ButtonPressed = false;
    bool GridPressed = false;
    QString m_district;
    QString m_ward;
    QString m_year;
    std::unique_ptr<QueryGridModel> m_model;
};
