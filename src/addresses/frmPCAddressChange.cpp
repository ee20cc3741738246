#include "addresses/frmPCAddressChange.h"

#include "app/common/Dates.h"
#include "app/platform/Dialogs.h"
#include "app/platform/Handlers.h"
#include "app/platform/ProgramState.h"
#include "app/platform/Twips.h"
#include "app/platform/TypingLimit.h"
#include "app/platform/WindowRegistry.h"
#include "bills/PCNames.h"
#include "queries/HandOverTargets.h"
#include "queries/frmPCQueryLK.h"

#include <QLabel>

namespace {

const QString Cyan = QStringLiteral("background-color: rgb(192,255,255);");

QFont boldFont()
{
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// The boxes of one side of the window, by their place in the grid.
struct Side
{
    QLineEdit **prefix, **fName, **mName, **lName, **suffix, **relationship, **name, **printName, **addr1;
    QLineEdit **streetNumber, **streetName, **addr2;
    QComboBox **city, **state;
    QLineEdit **zip, **zip2;
};

} // namespace

frmPCAddressChange::frmPCAddressChange(QWidget* parent) : AddressChangeWindow(parent)
{
    setObjectName(QStringLiteral("frmPCAddressChange"));
    setWindowTitle(QStringLiteral("Change Taxpayer Address"));
    createControls();
    wireSharedControls();
}

void frmPCAddressChange::createControls()
{
    const QFont bold = boldFont();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(pal);

    auto label = [](QWidget* parent, const QString& text, int boxLeft, int top) {
        auto* lb = new QLabel(text, parent);
        lb->setGeometry(twips(boxLeft - 1140, top, 1100, 285));
        lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return lb;
    };
    auto box = [](QWidget* parent, int l, int t, int w, int limit) {
        auto* e = new QLineEdit(parent);
        e->setGeometry(twips(l, t, w, 285));
        if (limit)
            LimitTyping(e, limit);
        return e;
    };
    auto combo = [](QWidget* parent, int l, int t, int w) {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        c->setCompleter(nullptr);  // the two letters of a state are typed whole, not completed
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(twips(l, t, w, 315));
        return c;
    };
    auto button = [this](const QString& caption, int l, int t) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(twips(l, t, 1095, 375));
        return b;
    };

    resize(twips(11175, 8835));
    optBillNo = new QRadioButton(QStringLiteral("Bill #:"), this);
    optBillNo->setGeometry(twips(480, 240, 735, 255));
    txtBillNo = box(this, 1200, 240, 615, 5);
    optControl = new QRadioButton(QStringLiteral("Control #:"), this);
    optControl->setGeometry(twips(2280, 240, 1095, 255));
    txtControl = box(this, 3360, 240, 735, 6);

    auto side = [&](QGroupBox* frame, const Side& s) {
        *s.prefix = box(frame, 1200, 360, 855, 30);
        *s.fName = box(frame, 1200, 720, 3255, 50);
        *s.mName = box(frame, 1200, 1080, 3255, 50);
        *s.lName = box(frame, 1200, 1440, 3255, 50);
        *s.suffix = box(frame, 1200, 1800, 855, 30);
        *s.relationship = box(frame, 1200, 2160, 3255, 50);
        *s.name = box(frame, 1200, 2520, 3255, 0);
        *s.printName = box(frame, 1200, 2880, 3255, 0);
        *s.addr1 = box(frame, 1200, 3240, 3255, 50);
        *s.streetNumber = box(frame, 5640, 360, 855, 10);
        *s.streetName = box(frame, 5640, 720, 3255, 50);
        *s.addr2 = box(frame, 5640, 1080, 3255, 0);
        *s.city = combo(frame, 5640, 1440, 2895);
        *s.state = combo(frame, 5640, 1800, 615);
        *s.zip = box(frame, 7440, 1800, 735, 5);
        *s.zip2 = box(frame, 8280, 1800, 615, 4);
        const std::pair<const char*, QPoint> captions[] = {
            {"Prefix:", {1200, 360}},      {"First Name:", {1200, 720}},   {"Middle Name:", {1200, 1080}},
            {"Last Name:", {1200, 1440}},  {"Suffix:", {1200, 1800}},      {"Relationship:", {1200, 2160}},
            {"Name:", {1200, 2520}},       {"Print Name:", {1200, 2880}},  {"Care Of:", {1200, 3240}},
            {"Street #:", {5640, 360}},    {"Street Name:", {5640, 720}},  {"Print Addr:", {5640, 1080}},
            {"City:", {5640, 1440}},       {"State:", {5640, 1800}}};
        for (const auto& [caption, at] : captions)
            label(frame, QLatin1String(caption), at.x(), at.y());
        auto* zipLabel = new QLabel(QStringLiteral("Zipcode:"), frame);
        zipLabel->setGeometry(twips(6600, 1800, 800, 285));
        zipLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* dash = new QLabel(QStringLiteral("-"), frame);
        dash->setGeometry(twips(8190, 1800, 90, 285));
        // The built texts only show.
        for (QLineEdit* built : {*s.name, *s.printName, *s.addr2}) {
            built->setEnabled(false);
            built->setStyleSheet(Cyan);
            built->setFont(bold);
        }
    };

    fraAddress = new QGroupBox(QStringLiteral("Old Address"), this);
    fraAddress->setGeometry(twips(240, 720, 9255, 3735));
    side(fraAddress, {&txtPrefix, &txtFName, &txtMName, &txtLName, &txtSuffix, &txtRelationship, &txtName,
                      &txtPrintName, &txtAddr1, &txtStreetNumber, &txtStreetName, &txtAddr2, &cboCity, &cboState,
                      &txtZipCode, &txtZipCode2});
    label(fraAddress, QStringLiteral("Change Date:"), 7800, 2880);
    txtADate = box(fraAddress, 7800, 2880, 1095, 0);
    label(fraAddress, QStringLiteral("Reason:"), 5640, 3240);
    txtOldReason = box(fraAddress, 5640, 3240, 3255, 50);
    for (QWidget* w : fraAddress->findChildren<QWidget*>()) {
        w->setFont(bold);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    }

    fraNewAddress = new QGroupBox(QStringLiteral("New Address"), this);
    fraNewAddress->setGeometry(twips(240, 4560, 9255, 3735));
    side(fraNewAddress, {&txtNewPrefix, &txtNewFName, &txtNewMName, &txtNewLName, &txtNewSuffix, &txtNewRelationship,
                         &txtNewName, &txtNewPrintName, &txtNewAddr1, &txtNewStreetNumber, &txtNewStreetName,
                         &txtNewAddr2, &cboNewCity, &cboNewState, &txtNewZipCode, &txtNewZipCode2});
    label(fraNewAddress, QStringLiteral("Reason:"), 5640, 2280);
    txtReason = box(fraNewAddress, 5640, 2280, 3255, 50);
    auto check = [&](const QString& caption, int t) {
        auto* c = new QCheckBox(caption, fraNewAddress);
        c->setGeometry(twips(6600, t, 2520, 195));
        return c;
    };
    chkReportable = check(QStringLiteral("Reportable to Assessment"), 2760);
    chkUSPS = check(QStringLiteral("USPS Address Change"), 3000);
    chkPrintBill = check(QStringLiteral("Print A New Tax Bill"), 3240);
    cmdClearAddress = new QPushButton(QStringLiteral("Clear A&ddress"), fraNewAddress);
    cmdClearAddress->setGeometry(twips(5040, 3000, 1335, 375));
    for (QWidget* w : {static_cast<QWidget*>(fraAddress), static_cast<QWidget*>(fraNewAddress)})
        w->setFont(bold);
    // The frame's caption is bold; its entry boxes keep the window's font.
    const QFont normal = font();
    for (QWidget* w : fraNewAddress->findChildren<QWidget*>()) {
        if (w != txtNewName && w != txtNewPrintName && w != txtNewAddr2)
            w->setFont(normal);
    }

    cmdQuery = button(QStringLiteral("&Query"), 9720, 1320);
    cmdClearScreen = button(QStringLiteral("Clea&r Screen"), 9720, 1920);
    cmdPrintScreen = button(QStringLiteral("&Print Screen"), 9720, 3000);
    cmdExit = button(QStringLiteral("E&xit"), 9720, 5160);
    cmdAccept = button(QStringLiteral("&Accept"), 9720, 7320);
    QFont acceptFont(QStringLiteral("MS Sans Serif"), 10);
    acceptFont.setPointSizeF(9.75);
    acceptFont.setBold(true);
    cmdAccept->setFont(acceptFont);

    QWidget* order[] = {txtBillNo,      optBillNo,          txtControl,      optControl,       txtNewPrefix,
                        txtNewFName,    txtNewMName,        txtNewLName,     txtNewSuffix,     txtNewRelationship,
                        txtNewAddr1,    txtNewStreetNumber, txtNewStreetName, cboNewCity,      cboNewState,
                        txtNewZipCode,  txtNewZipCode2,     txtReason,       chkReportable,    chkUSPS,
                        chkPrintBill,   cmdClearAddress,    cmdAccept,       cmdQuery,         cmdClearScreen,
                        cmdPrintScreen, cmdExit};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    for (QLineEdit* e : {txtPrefix, txtFName, txtMName, txtLName, txtSuffix, txtRelationship})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCOldNames));
    for (QLineEdit* e : {txtStreetNumber, txtStreetName})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCOldPrintAddress));
    // The relationship is part of no built text.
    for (QLineEdit* e : {txtNewPrefix, txtNewFName, txtNewMName, txtNewLName, txtNewSuffix})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCNewNames));
    for (QLineEdit* e : {txtNewStreetNumber, txtNewStreetName})
        connect(e, &QLineEdit::textChanged, this, Trapped(this, &frmPCAddressChange::BuildPCNewPrintAddress));
}

void frmPCAddressChange::Form_Load()
{
    centreOnMainWindow(this, 390);
    loadEmpty();
}

bool& frmPCAddressChange::queryFlag() const
{
    return CalledFromPCQuery;
}

// Built whole: a long name keeps its end here as in the adjustment window.
void frmPCAddressChange::BuildPCOldNames()
{
    const PCBuiltName built = BuildPCPrintName(
        {txtPrefix->text(), txtFName->text(), txtMName->text(), txtLName->text(), txtSuffix->text()});
    txtName->setText(built.name);
    txtPrintName->setText(built.printName);
}

void frmPCAddressChange::BuildPCNewNames()
{
    const PCBuiltName built = BuildPCPrintName(
        {txtNewPrefix->text(), txtNewFName->text(), txtNewMName->text(), txtNewLName->text(), txtNewSuffix->text()});
    txtNewName->setText(built.name);
    txtNewPrintName->setText(built.printName);
}

void frmPCAddressChange::BuildPCOldPrintAddress()
{
    txtAddr2->setText(BuildPCPrintAddress(txtStreetNumber->text(), txtStreetName->text()));
}

void frmPCAddressChange::BuildPCNewPrintAddress()
{
    txtNewAddr2->setText(BuildPCPrintAddress(txtNewStreetNumber->text(), txtNewStreetName->text()));
}

void frmPCAddressChange::showParts(const BillRecord& r)
{
    const std::pair<QLineEdit*, const char*> parts[] = {
        {txtPrefix, "Prefix"}, {txtFName, "FName"},     {txtMName, "MName"},
        {txtLName, "LName"},   {txtSuffix, "Suffix"},   {txtRelationship, "Relationship"},
        {txtAddr1, "Addr1"},   {txtStreetNumber, "StreetNumber"}, {txtStreetName, "StreetName"},
        {txtZipCode, "ZipCode"}, {txtZipCode2, "ZipCode2"}};
    for (const auto& [box, column] : parts)
        box->setText(r.text(QLatin1String(column)).trimmed());
    cboCity->setEditText(r.text("City").trimmed());
    cboState->setEditText(r.text("State").trimmed());
}

void frmPCAddressChange::showMasterAddress(const BillRecord& m)
{
    txtControl->setText(m.text("Control"));
    txtBillNo->setText(m.text("BillNo"));
    // The row's own Name and Addr2 are not read: the built texts follow from the parts.
    showParts(m);
    txtOldReason->clear();
    txtADate->clear();
}

void frmPCAddressChange::showAddressChangeRow(const BillRecord& r)
{
    showParts(r);
    txtOldReason->setText(r.text("Reason").trimmed());
    txtADate->setText(ShowDate(StoredDate(r.value("ADate"))));
}

void frmPCAddressChange::copyOldToNew()
{
    const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
        {txtPrefix, txtNewPrefix},   {txtFName, txtNewFName},   {txtMName, txtNewMName},
        {txtLName, txtNewLName},     {txtSuffix, txtNewSuffix}, {txtRelationship, txtNewRelationship},
        {txtAddr1, txtNewAddr1},     {txtStreetNumber, txtNewStreetNumber}, {txtStreetName, txtNewStreetName},
        {txtZipCode, txtNewZipCode}, {txtZipCode2, txtNewZipCode2}};
    for (const auto& [from, to] : pairs)
        to->setText(from->text());
    cboNewCity->setEditText(cboCity->currentText());
    cboNewState->setEditText(cboState->currentText());
}

QList<QWidget*> frmPCAddressChange::newEntryBoxes() const
{
    return {txtNewPrefix,       txtNewFName,      txtNewMName, txtNewLName,   txtNewSuffix,  txtNewRelationship,
            txtNewAddr1,        txtNewStreetNumber, txtNewStreetName, cboNewCity, txtNewZipCode, txtNewZipCode2};
}

void frmPCAddressChange::clearNewAddressLines()
{
    txtNewAddr1->clear();
    txtNewStreetNumber->clear();
    txtNewStreetName->clear();
    cboNewCity->setEditText(QString());
}

bool frmPCAddressChange::acceptNameCheck()
{
    return passes(checkNewName(txtNewName->text()), txtNewPrefix);
}

HistoryColumns frmPCAddressChange::historyRow(const QDate& today) const
{
    PCAddressChangeRow r;
    r.common = historyCommon(today);
    r.name = txtNewName->text();
    r.prefix = txtNewPrefix->text();
    r.lName = txtNewLName->text();
    r.fName = txtNewFName->text();
    r.mName = txtNewMName->text();
    r.suffix = txtNewSuffix->text();
    r.relationship = txtNewRelationship->text();
    r.addr1 = txtNewAddr1->text();
    r.addr2 = txtNewAddr2->text();
    r.streetNumber = txtNewStreetNumber->text();
    r.streetName = txtNewStreetName->text();
    r.city = cboNewCity->currentText();
    return historyColumns(r);
}

void frmPCAddressChange::printNewTaxBill(const BillRecord& master)
{
    HandOverTo::PCPrintTaxBills(master.text("BillNo"));
}

void frmPCAddressChange::showQueryList()
{
    windows().show<frmPCQueryLK>();
}
