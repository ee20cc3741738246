/*
 * Holds the function that opens the scan window, and the event filters that call it. A filter sees
 * its control's key presses before the control does and swallows a "*" that comes while the
 * control counts as empty.
 */
#include "platform/ScanOpener.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Made on first use, so it is ready even for a call from another file's static initialisation.
std::function<void()>& opener()
{
    static std::function<void()> f;
    return f;
}

// The control is its parent, so the filter is deleted with it and watch() need not keep the
// pointer.
class ScanStartFilter : public QObject
{
public:
    ScanStartFilter(QWidget* control, std::function<bool()> isEmpty)
        : QObject(control), m_isEmpty(std::move(isEmpty))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->text() != QLatin1String("*"))
            return false;
        // Once something is entered, a "*" is ordinary typing and goes on to the control.
        if (!m_isEmpty())
            return false;
        ScanOpener::open();
        return true;
    }

private:
    std::function<bool()> m_isEmpty;
};

} // namespace

namespace ScanOpener {

void setOpener(std::function<void()> open)
{
    opener() = std::move(open);
}

bool available()
{
    return bool(opener());
}

void open()
{
    if (opener())
        opener()();
}

void watch(QLineEdit* box)
{
    new ScanStartFilter(box, [box] { return box->text().trimmed().isEmpty(); });
}

void watch(QWidget* control, std::function<bool()> isEmpty)
{
    new ScanStartFilter(control, std::move(isEmpty));
}

} // namespace ScanOpener
