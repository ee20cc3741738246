/*
 * Builds the rate windows' labels and boxes, checks what was typed, turns each control into a
 * column value and hands the row to the save. The values go one way: ControlValue reads a control
 * by its column's kind, ControlValues gathers them as RateColumns, and SaveShownRateRow passes
 * those to SaveRateRow. The number checks belong before that reading, because a text that is no
 * number is read as 0 without complaint. ValuesBeyondShown keeps its own list of stored values
 * that the controls cannot express; show() fills it, and tell(), eachChanged() and asFilled() work
 * from what the last show() left.
 */
#include "utilities/RateWindowParts.h"

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/OptionSets.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "platform/frmMessage.h"
#include "db/CodeForms.h"
#include "db/ColumnLimits.h"
#include "db/DatabaseConnection.h"
#include "printing/PrintHelpers.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "utilities/RateRows.h"
#include "printing/WindowImage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

QLabel* RateLabel(QWidget* parent, const QString& text, int x, int y, int width, bool rightAligned)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(x, y, width, 255));
    l->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

QLineEdit* RateBox(QWidget* parent, int x, int y, int width)
{
    auto* b = new QLineEdit(parent);
    b->setGeometry(twips(x, y, width, 285));
    return b;
}

// The x positions 1560, 3120 and 4080 are the three columns, shared by the headings and the boxes
// under them, so a heading moves only together with its boxes. Qt's default tab order follows the
// order in which widgets are created, so reordering these calls also changes how the Tab key walks
// the frame.
MillageFrameBoxes BuildMillageFrame(QGroupBox* frame, const QString& realEstateLabel, const QString& specialLabel,
                                    const QString& perCapitaLabel, const QString& occupationLabel)
{
    RateLabel(frame, QStringLiteral("Millage / Tax Amount"), 1560, 240, 1545, false);
    RateLabel(frame, QStringLiteral("Discount"), 3120, 240, 1000, false);
    RateLabel(frame, QStringLiteral("Penalty"), 4080, 240, 1000, false);
    auto rule = [frame](int y) {
        auto* line = new QFrame(frame);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(twips(120, y, 4935, 30));
    };
    MillageFrameBoxes b{};
    RateLabel(frame, realEstateLabel, 60, 540, 1440);
    b.realEstate = RateBox(frame, 1560, 540, 1335);
    b.discount = RateBox(frame, 3120, 540, 855);
    b.penalty = RateBox(frame, 4080, 540, 855);
    rule(930);
    RateLabel(frame, specialLabel, 60, 1050, 1440);
    b.special = RateBox(frame, 1560, 1050, 1335);
    RateLabel(frame, QStringLiteral("Tax Name:"), 2940, 1050, 900);
    b.taxName = RateBox(frame, 3900, 1050, 1035);
    LimitToColumn(b.taxName, "Millfile", "S1TaxName");
    rule(1440);
    RateLabel(frame, perCapitaLabel, 60, 1560, 1440);
    b.perCapita = RateBox(frame, 1560, 1560, 1335);
    // The per capita discount and penalty serve both lines and sit between them.
    b.pcDiscount = RateBox(frame, 3120, 1800, 855);
    b.pcPenalty = RateBox(frame, 4080, 1800, 855);
    RateLabel(frame, occupationLabel, 60, 2040, 1440);
    b.occupation = RateBox(frame, 1560, 2040, 1335);
    return b;
}

// Meant to run before CheckRateNumbers, so that a box left blank counts as a rate of 0 and is not
// refused as no number. A box with anything else in it, even text that is no number, is left for
// that check to name.
void ZeroBlankRateBoxes(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes) {
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
    }
}

bool CheckRateNumbers(const std::vector<RateCheck>& checks)
{
    for (const RateCheck& c : checks) {
        // Tests whether there is a number, not its value: a box holding 0 passes.
        if (!RateNumberForMask(c.box->text(), c.mask)) {
            dialogs().message(EnterMillageRatesTitle, c.message, DialogIcon::Exclamation, DialogButtons::Ok);
            c.box->setFocus();
            return false;
        }
    }
    return true;
}

bool CheckRateDateSet(const std::vector<RateCheck>& boxes)
{
    // Gathered in the order of the boxes, so that the failing index leads back to the box and its
    // message. The masks are not looked at here.
    QStringList texts;
    for (const RateCheck& c : boxes)
        texts << c.box->text();
    const int failing = FirstInvalidDateOfSet(texts);
    if (failing < 0)
        return true;
    dialogs().message(EnterMillageDatesTitle, boxes[failing].message, DialogIcon::Exclamation, DialogButtons::Ok);
    boxes[failing].box->setFocus();
    return false;
}

// Only ChangedElsewhere has the row shown again. After any other failure the boxes keep what the
// collector typed, so that Accept can be tried again.
bool SaveShownRateRow(RateRowShown& shown, const RateColumns& columns, const std::function<void()>& showAnew)
{
    const WriteOutcome outcome = RunWrite(MaintainMillagesTitle, QStringLiteral("The rates were not saved: "), [&] {
        WaitMessage wait(WaitText::SavingData);
        SaveRateRow(Connection(), shown, columns);
    });
    if (outcome == WriteOutcome::ChangedElsewhere)
        showAnew();
    return outcome == WriteOutcome::Written;
}

// A text that is no number gives 0.0, the same as a typed 0, so a caller that must tell them apart
// checks the box first.
double RateBoxNumber(const QLineEdit* box)
{
    return RateNumber(box->text()).value_or(0.0);
}

void PrintRateWindowImage(QWidget* window, Orientation orientation)
{
    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterSizePrinter))
        return;
    Printer().setOrientation(orientation);
    PrintWindowImage(window);
}

// The flag is held by reference and written on each press and release, so it must live at least as
// long as the button. The connections end with the button, which is their context object.
void HoldWhilePressed(QAbstractButton* button, bool& buttonHeld)
{
    QObject::connect(button, &QAbstractButton::pressed, button, Trapped([&buttonHeld] { buttonHeld = true; }));
    QObject::connect(button, &QAbstractButton::released, button, Trapped([&buttonHeld] { buttonHeld = false; }));
}

void ClearOptionPair(QRadioButton* a, QRadioButton* b)
{
    ClearOptionSet(a);
    ClearOptionSet(b);
}

void ChooseOptionByLetter(const QString& letter, QRadioButton* early, QRadioButton* late)
{
    const QString& l = letter;
    // Exactly the letters ('' and ' ' the one blank); the database's collation would take "e" for
    // "E". The windows refuse a row holding any other before they show it.
    if (ColumnCheck::isCode(l, QLatin1StringView("E")))
        early->setChecked(true);
    else if (ColumnCheck::isCode(l, QLatin1StringView("L")))
        late->setChecked(true);
    else
        ClearOptionPair(early, late);   // what is stored, not what was shown before
}

QString OptionLetter(const QRadioButton* early, const QRadioButton* late)
{
    if (early->isChecked())
        return QStringLiteral("E");
    if (late->isChecked())
        return QStringLiteral("L");
    return {};
}

QVariant ControlValue(const QString& table, const ColumnControl& c)
{
    const ColumnLimits::Column* limits = ColumnLimits::columnOf(table, c.column);
    // A column the table's limits do not list is treated as text: a box then gives its text as
    // typed, a tick box Y or N.
    const ColumnLimits::Kind kind = limits ? limits->kind : ColumnLimits::Kind::Text;
    if (c.box) {
        if (kind == ColumnLimits::Kind::Date)
            return RateDateValue(c.box->text());
        if (kind == ColumnLimits::Kind::Text)
            return c.box->text();
        return RateBoxNumber(c.box);
    }
    if (c.tick) {
        if (kind == ColumnLimits::Kind::Long)
            return c.tick->isChecked() ? 1 : 0;
        // A half-ticked box counts as checked in Qt, so it gives Y here; eachChanged and asFilled
        // are what keep that Y from passing for a choice.
        return c.tick->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    }
    // With neither box nor tick set, both option buttons must be, since OptionLetter uses them
    // without a null test.
    return OptionLetter(c.early, c.late);
}

RateColumns ControlValues(const QString& table, const QList<ColumnControl>& controls)
{
    RateColumns columns;
    for (const ColumnControl& c : controls)
        columns.emplace_back(c.column, ControlValue(table, c));
    return columns;
}

QStringList ControlColumns(const QList<ColumnControl>& controls)
{
    QStringList columns;
    for (const ColumnControl& c : controls)
        columns << c.column;
    return columns;
}

void ValuesBeyondShown::show(const QList<ValueBeyond>& beyond, const QList<ColumnControl>& controls)
{
    // Each call starts afresh, so values listed for a row shown earlier no longer hold up Accept.
    m_shown.clear();
    for (const ColumnControl& c : controls) {
        if (!c.tick)
            continue;
        c.tick->setTristate(false);
        // The windows may show a row many times; remembering the tick boxes already connected
        // keeps each to one handler.
        if (!m_ticks.contains(c.tick)) {
            m_ticks << c.tick;
            // Half ticked only until the collector chooses one of its codes.
            QObject::connect(c.tick, &QAbstractButton::clicked, c.tick, [tick = c.tick] {
                // Qt's three-state click goes from half ticked to ticked. The third state is then
                // switched off, so further clicks alternate between ticked and unticked and cannot
                // return to half ticked, which unchanged() would read as not yet chosen.
                if (tick->checkState() != Qt::PartiallyChecked)
                    tick->setTristate(false);
            });
        }
    }
    for (const ValueBeyond& v : beyond) {
        const auto control = std::find_if(controls.begin(), controls.end(), [&](const ColumnControl& c) {
            return c.column.compare(v.column, Qt::CaseInsensitive) == 0;
        });
        // A value whose column has no control here is left out: it is neither named nor able to
        // block Accept, as the collector could not change it in this window.
        if (control == controls.end())
            continue;
        Shown s{v, *control, QString()};
        if (control->box) {
            control->box->setText(v.stored.toString());
            // Read back from the box, not taken from the stored value, because a line edit cuts
            // text to its maximum length. With a limit of 3, a stored 'abcd' shows as 'abc';
            // compared with 'abcd' it would look changed before anyone touched it.
            s.text = control->box->text();
        } else if (control->tick) {
            // Setting this state also turns the box's third state on again, which the loop above
            // had switched off.
            control->tick->setCheckState(Qt::PartiallyChecked);
        } else if (control->early && control->late) {
            ClearOptionPair(control->early, control->late);
            control->early->setEnabled(true);
            control->late->setEnabled(true);
        }
        m_shown << s;
    }
}

namespace {

// An option pair is entered at its first button. The result is null for a control with no widget,
// which the callers test.
QWidget* focusOf(const ColumnControl& c)
{
    if (c.box)
        return c.box;
    if (c.tick)
        return c.tick;
    return c.early;
}

} // namespace

void ValuesBeyondShown::tell(const QString& caption) const
{
    if (m_shown.isEmpty())
        return;
    QStringList told;
    for (const Shown& s : m_shown)
        told << s.value.told;
    told << (m_shown.size() == 1 ? QStringLiteral("Enter or choose a value of the table for it here: Accept stores it.")
                                 : QStringLiteral("Enter or choose a value of the table for each here: Accept stores them."));
    dialogs().message(caption, told.join(QLatin1Char(' ')), DialogIcon::Exclamation, DialogButtons::Ok);
    if (QWidget* w = focusOf(m_shown.first().control))
        w->setFocus();
}

// A box is compared exactly, so retyping the same text still counts as unchanged, while a
// difference in case or blanks counts as a change. Whether the new text is valid is left to the
// window's other checks.
bool ValuesBeyondShown::unchanged(const Shown& s) const
{
    if (s.control.box)
        return s.control.box->text() == s.text;
    if (s.control.tick)
        return s.control.tick->checkState() == Qt::PartiallyChecked;
    return OptionLetter(s.control.early, s.control.late).isEmpty();
}

// Stops at the first value left as shown, in the order show() listed them, so the collector meets
// one message per Accept. With nothing listed it passes at once.
bool ValuesBeyondShown::eachChanged(const QString& caption) const
{
    for (const Shown& s : m_shown) {
        if (!unchanged(s))
            continue;
        dialogs().message(caption,
                          s.value.told + QStringLiteral(" Accept stores nothing until a value of the table is entered "
                                                        "or chosen for it."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        if (QWidget* w = focusOf(s.control))
            w->setFocus();
        return false;
    }
    return true;
}

// The result serves as the "before" side when a save looks for changes. Take a tick column stored
// as 'X': half ticked it reads Y, and once the collector ticks it, it reads Y again, so the choice
// would look like no change. With 'X' put in its place, Y differs from it and counts as the
// collector's own change.
RateColumns ValuesBeyondShown::asFilled(RateColumns columns) const
{
    for (auto& [column, value] : columns) {
        for (const Shown& s : m_shown)
            if (s.value.column.compare(column, Qt::CaseInsensitive) == 0)
                value = s.value.stored;
    }
    return columns;
}
