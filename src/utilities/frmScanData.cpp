#include "utilities/frmScanData.h"

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/Twips.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "queries/HandOverTargets.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>

namespace {

const QString Title = QStringLiteral("Scan Data");

bool carriesText(const QKeyEvent* k)
{
    if (k->text().isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return false;
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

// While the window is open, keys typed anywhere (a scanner types into whatever has the focus)
// go to the scan box; the box runs its key-press handler on each. Message boxes keep theirs.
// Each key goes to the box once, as a copy, and the key itself goes no further. A copy the box
// refuses is handed up to its frame and window as Qt hands on any key, and is not caught again:
// caught there, it would be copied to the box again without end.
class frmScanData::KeysToScanBox : public QObject
{
public:
    explicit KeysToScanBox(frmScanData* w) : QObject(w), m_window(w) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!carriesText(k))
            return false;
        QLineEdit* box = m_window->txtScanData;
        if (m_copying > 0)
            return o == box && typedIntoBox(k);
        auto* target = static_cast<QWidget*>(o);
        if (qobject_cast<QDialog*>(target->window()))
            return false;
        QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
        QPointer<KeysToScanBox> self(this);  // gone with the window when the key closed it
        ++m_copying;
        QCoreApplication::sendEvent(box, &copy);
        if (self)
            --m_copying;
        return true;
    }

private:
    bool typedIntoBox(QKeyEvent* k)
    {
        QPointer<frmScanData> w(m_window);
        const bool endsACode = isCompleteScanCode(w->txtScanData->text());
        QChar c = k->text().at(0);
        // The key that ends a code starts its look-up and hand-over: a handler, as a click is, so
        // that nothing else starts while it runs, and none of it starts while another runs.
        if (!RunTrapped(Title, [&] { w->txtScanData_KeyPress(c); }))
            return true;
        if (!w || !windows().isLoaded(w.data()))
            return true;  // handed over: the key that ended the code goes nowhere
        if (c.isNull() || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
        if (c.isPrint()) {
            w->txtScanData->insert(QString(c));
            return true;
        }
        // Spent on a code the window refused: the window stays open with its message answered.
        // Otherwise backspace and the like edit the box as usual, and what the box refuses
        // goes on to the window (Escape: Exit).
        return endsACode;
    }

    frmScanData* m_window;
    int m_copying = 0;
};

frmScanData::frmScanData(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(Title);
    createControls();
}

frmScanData::~frmScanData()
{
    if (m_keys)
        qApp->removeEventFilter(m_keys);
}

void frmScanData::createControls()
{
    // Light magenta on the window, both frames, the options and the label.
    QPalette magenta = palette();
    magenta.setColor(QPalette::Window, QColor(255, 192, 255));
    setPalette(magenta);
    setAutoFillBackground(true);

    QFont frameFont(QStringLiteral("MS Sans Serif"));
    frameFont.setPointSizeF(9.75);
    frameFont.setBold(true);
    QFont optionFont(QStringLiteral("MS Sans Serif"));
    optionFont.setPointSizeF(8.25);
    optionFont.setBold(true);

    fraAction = new QGroupBox(QStringLiteral("Select An Action"), this);
    fraAction->setGeometry(twips(720, 240, 3255, 2535));
    fraAction->setFont(frameFont);
    const struct {
        const char* caption;
        QRadioButton** box;
    } options[] = {
        {"Receive Payment", &optPayment},        {"Adjust Tax Bill", &optAdjust},
        {"Change Address", &optAddress},         {"Void A Receipt", &optVoidReceipt},
        {"Reprint Receipt", &optReprintReceipt}, {"Print Tax Bill", &optTaxBill},
    };
    int top = 360;
    for (const auto& o : options) {
        auto* b = new QRadioButton(QString::fromLatin1(o.caption), fraAction);
        b->setGeometry(twips(360, top, 2415, 315));
        b->setFont(optionFont);
        connect(b, &QRadioButton::clicked, this, Trapped([this] { txtScanData->setFocus(); }));
        *o.box = b;
        top += 360;
    }
    optPayment->setChecked(true);

    fraScannedData = new QGroupBox(QStringLiteral("Scanned Data"), this);
    fraScannedData->setGeometry(twips(360, 2880, 3975, 1575));
    fraScannedData->setFont(frameFont);
    imgScanner = new QLabel(fraScannedData);
    imgScanner->setGeometry(twips(360, 480, 360, 405));
    imgScanner->setScaledContents(true);
    imgScanner->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    const QFont plain(QStringLiteral("MS Sans Serif"));
    txtScanData = new QLineEdit(fraScannedData);
    txtScanData->setGeometry(twips(840, 480, 2775, 285));
    txtScanData->setFont(plain);
    cmdClear = new QPushButton(QStringLiteral("&Clear"), fraScannedData);
    cmdClear->setGeometry(twips(960, 960, 1095, 375));
    cmdClear->setFont(plain);
    cmdAccept = new QPushButton(QStringLiteral("&Accept"), fraScannedData);
    cmdAccept->setGeometry(twips(2400, 960, 1095, 375));
    cmdAccept->setFont(plain);

    Label1 = new QLabel(QStringLiteral("SCAN DATA NOW"), this);
    Label1->setGeometry(twips(240, 4680, 4095, 495));
    Label1->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(13.5);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setGeometry(twips(1800, 5280, 1095, 375));

    for (QPushButton* b : {cmdClear, cmdAccept, cmdExit})
        b->setAutoDefault(false);
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmScanData::cmdAccept_Click));
    connect(cmdClear, &QPushButton::clicked, this, Trapped(this, &frmScanData::cmdClear_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmScanData::cmdExit_Click));
}

QRadioButton* frmScanData::option(ScanAction a) const
{
    switch (a) {
    case ScanAction::Payment: return optPayment;
    case ScanAction::Adjust: return optAdjust;
    case ScanAction::Address: return optAddress;
    case ScanAction::VoidReceipt: return optVoidReceipt;
    case ScanAction::ReprintReceipt: return optReprintReceipt;
    case ScanAction::TaxBill: return optTaxBill;
    }
    return optPayment;
}

ScanAction frmScanData::selectedAction() const
{
    for (ScanAction a : {ScanAction::Adjust, ScanAction::Address, ScanAction::VoidReceipt, ScanAction::ReprintReceipt,
                         ScanAction::TaxBill})
        if (option(a)->isChecked())
            return a;
    return ScanAction::Payment;
}

void frmScanData::Form_Load()
{
    setFixedSize(twips(4800, 6200));
    centreOnMainWindow(this);
    ScanCallerFormName = windows().activeChildName();
    m_keys = new KeysToScanBox(this);
    qApp->installEventFilter(m_keys);
}

void frmScanData::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Escape is Exit, as in any dialog: the window closes with nothing handed over.
void frmScanData::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Cancel)) {
        cmdExit_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmScanData::Form_Activate()
{
    if (const auto a = defaultScanAction(ScanCallerFormName))
        option(*a)->setChecked(true);
    txtScanData->setFocus();
}

void frmScanData::Form_Unload()
{
    if (m_keys)
        qApp->removeEventFilter(m_keys);
}

void frmScanData::txtScanData_KeyPress(QChar& key)
{
    // No "*" ever enters the box: the opening and closing ones of a printed code are not data.
    if (key == QLatin1Char('*'))
        key = QChar();
    if (isCompleteScanCode(txtScanData->text()))
        ProcessScan();
}

void frmScanData::cmdAccept_Click()
{
    ProcessScan();
}

void frmScanData::cmdClear_Click()
{
    txtScanData->clear();
    txtScanData->setFocus();
}

void frmScanData::cmdExit_Click()
{
    close();
}

void frmScanData::refuse(const QString& text)
{
    dialogs().message(Title, text, DialogIcon::Critical, DialogButtons::Ok);
    txtScanData->clear();
    txtScanData->setFocus();
}

void frmScanData::ProcessScan()
{
    const ScanCode code = classifyScanCode(txtScanData->text());
    if (code.verdict == ScanCode::Verdict::Invalid) {
        refuse(QStringLiteral("Invalid Scan - Please Retry"));
        return;
    }
    if (code.verdict == ScanCode::Verdict::NoKind)
        return;
    const ScanAction action = selectedAction();
    std::variant<ScannedItem, ScanRefusal> found;
    try {
        found = lookUpScannedCode(Connection(), code, action);
    } catch (const DbError& e) {
        refuse(QStringLiteral("The code could not be looked up: ") + e.text());
        return;
    }
    if (const auto* r = std::get_if<ScanRefusal>(&found)) {
        refuse(r->text);
        return;
    }
    // Closed first: the target window then takes the focus as if the number had been typed there.
    const ScannedItem item = std::get<ScannedItem>(found);
    close();
    handOver(item);
}

bool frmScanData::handOver(const ScannedItem& item)
{
    const bool re = item.taxKind == TaxKind::RealEstate;
    switch (selectedAction()) {
    case ScanAction::Payment:
        return re ? ScanTo::REReceivePayment(item.billNo) : ScanTo::PCReceivePayment(item.billNo);
    case ScanAction::Adjust:
        return re ? ScanTo::REAdjustTaxBill(item.billNo) : ScanTo::PCAdjustTaxBill(item.billNo);
    case ScanAction::Address:
        return re ? ScanTo::REAddressChange(item.billNo) : ScanTo::PCAddressChange(item.billNo);
    case ScanAction::VoidReceipt:
        return re ? ScanTo::REVoidReceipt(item.recnum) : ScanTo::PCVoidReceipt(item.recnum);
    case ScanAction::ReprintReceipt:
        return re ? ScanTo::REReprintReceipt(item.recnum) : ScanTo::PCReprintReceipt(item.recnum);
    case ScanAction::TaxBill:
        // Only "A" exactly is an approved exclusion ("a" and "A " are not), as the query hands it over.
        return re ? ScanTo::REPrintTaxBills(item.billNo, ColumnCheck::isCode(item.hfFlag, QLatin1StringView("A")))
                  : ScanTo::PCPrintTaxBills(item.billNo);
    }
    return false;
}

void RegisterScanWindow()
{
    ScanOpener::setOpener([] {
        if (frmScanData* open = windows().find<frmScanData>(); open && open->isVisible())
            return;
        windows().showModal<frmScanData>();
    });
}
