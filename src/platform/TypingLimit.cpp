#include "platform/TypingLimit.h"

#include "db/ColumnLimits.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using ColumnLimits::characters;

class TypingLimit : public QObject
{
public:
    TypingLimit(QLineEdit* box, int limit) : QObject(box), m_box(box), m_limit(limit), m_current(box->text())
    {
        setObjectName(QLatin1String(Name));
        box->installEventFilter(this);
        // The text before an edit, whichever of the two signals comes first and whether or not
        // UpperCaseTyping has already changed the edit's case. The box's own text is kept, not the
        // signal's: a cut made during an edit is followed by the edit's own, older, textChanged.
        connect(box, &QLineEdit::textChanged, this, [this] {
            m_previous = m_current;
            m_current = m_box->text();
        });
        connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            boundEdit(m_current.compare(text, Qt::CaseInsensitive) == 0 ? m_previous : m_current, m_box->text());
        });
    }

    static constexpr const char* Name = "TypingLimit";

    static TypingLimit* of(const QLineEdit* box)
    {
        return static_cast<TypingLimit*>(box->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly));
    }

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (typed.isEmpty() || !QChar::isPrint(typed.toUcs4().constFirst()))
            return false;
        return characters(m_box->text()) - characters(m_box->selectedText()) + characters(typed) > m_limit;
    }

private:
    // A paste (keys, menu or mouse) that would take the box past its limit keeps only what fits of
    // the pasted text; a text the window set longer than the limit is not cut.
    void boundEdit(const QString& before, const QString& after)
    {
        if (characters(after) <= m_limit || after.size() <= before.size())
            return;
        int prefix = 0;
        while (prefix < before.size() && before.at(prefix) == after.at(prefix))
            ++prefix;
        int suffix = 0;
        while (suffix < before.size() - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
            ++suffix;
        // The edit's ends fall between letters, never inside a pair.
        if (prefix > 0 && after.at(prefix - 1).isHighSurrogate())
            --prefix;
        if (suffix > 0 && after.at(after.size() - suffix).isLowSurrogate())
            --suffix;
        const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
        const int kept = qMax(0, m_limit - int(characters(after) - characters(inserted)));
        const QString fits = ColumnLimits::cutToCharacters(inserted, kept);
        m_box->setText(after.left(prefix) + fits + after.right(suffix));
        m_box->setCursorPosition(prefix + int(fits.size()));
    }

    QLineEdit* m_box;
    int m_limit;
    QString m_current;
    QString m_previous;
};

} // namespace

void LimitTyping(QLineEdit* box, int limit)
{
    if (TypingLimit* t = TypingLimit::of(box))
        t->setLimit(limit);
    else
        new TypingLimit(box, limit);
}

int TypedAtMost(const QLineEdit* box)
{
    const TypingLimit* t = TypingLimit::of(box);
    // QLineEdit's own default maximum means none was set.
    const int own = box->maxLength() < 32767 ? box->maxLength() : 0;
    if (t && own > 0)
        return qMin(t->limit(), own);
    return t ? t->limit() : own;
}

void LimitToColumn(QLineEdit* box, const char* table, const char* column)
{
    const int width = ColumnLimits::textWidth(QLatin1String(table), QLatin1String(column));
    const int typed = TypedAtMost(box);
    if (typed == 0 || typed > width)
        LimitTyping(box, width);
    box->setProperty(ColumnProperty, QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(column)));
}

void LimitToColumn(QComboBox* box, const char* table, const char* column)
{
    // A list without an edit field writes only its own entries.
    if (QLineEdit* edit = box->lineEdit()) {
        LimitToColumn(edit, table, column);
        box->setProperty(ColumnProperty, edit->property(ColumnProperty));
    }
}

void LimitToColumns(std::initializer_list<ColumnBox> boxes)
{
    for (const ColumnBox& b : boxes) {
        if (auto* combo = qobject_cast<QComboBox*>(b.box))
            LimitToColumn(combo, b.table, b.column);
        else
            LimitToColumn(static_cast<QLineEdit*>(b.box), b.table, b.column);
    }
}

namespace {

QString carriedOverInto(const QWidget* box, const QString& stored)
{
    const QString column = box->property(ColumnProperty).toString();
    const qsizetype dot = column.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return stored;
    return ColumnLimits::carriedOver(column.left(dot), column.mid(dot + 1), stored).toString();
}

} // namespace

void SetCarriedOver(QLineEdit* box, const QString& stored)
{
    box->setText(carriedOverInto(box, stored));
}

void SetCarriedOver(QComboBox* box, const QString& stored)
{
    box->setEditText(carriedOverInto(box, stored));
}

void UpperCaseTyping(QLineEdit* box)
{
    // The box's text rather than the signal's, which LimitTyping may have cut in the meantime.
    QObject::connect(box, &QLineEdit::textEdited, box, [box] {
        const QString text = box->text();
        QString upper = text.toUpper();
        if (upper == text)
            return;
        // A capital can be longer than its letter (ß, SS): the cursor follows it, and what the
        // limit took stays within it.
        const int cursor = int(text.left(box->cursorPosition()).toUpper().size());
        const TypingLimit* limit = TypingLimit::of(box);
        if (limit && characters(text) <= limit->limit() && characters(upper) > limit->limit())
            upper = ColumnLimits::cutToCharacters(upper, limit->limit());
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

void WritesNumber(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes)
        box->setProperty(NumberProperty, true);
}
