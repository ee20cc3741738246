#include "platform/frmMessage.h"

#include "platform/DrawNow.h"
#include "platform/KeepAnswering.h"
#include "platform/Twips.h"
#include "db/DataFileWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

namespace {
// Only the program closes the wait window; the user has no control box for it.
bool closingFromProgram = false;
} // namespace

frmMessage::frmMessage(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Searching"));
    lblMessage = new QLabel(WaitText::Searching, this);
    lblMessage->setGeometry(twips(240, 480, 4095, 975));
    lblMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(13.5);
    font.setBold(true);
    lblMessage->setFont(font);
    cmdStopWaiting = new QPushButton(QStringLiteral("Stop Waiting"), this);
    cmdStopWaiting->setGeometry(twips(1560, 1635, 1620, 375));
    cmdStopWaiting->hide();
}

void frmMessage::Form_Load()
{
    setFixedSize(twips(4740, 2475));
    centreOnMainWindow(this);
}

void frmMessage::closeEvent(QCloseEvent* e)
{
    if (closingFromProgram)
        e->accept();
    else
        e->ignore();
}

WaitMessage::WaitMessage(const QString& text)
{
    frmMessage& w = windows().show<frmMessage>();
    if (text != WaitText::Searching) {
        w.lblMessage->setText(text);
        m_changed = true;
    }
    drawNow(w);
}

WaitMessage::~WaitMessage()
{
    frmMessage* w = windows().find<frmMessage>();
    if (!w)
        return;
    if (m_changed)
        w->lblMessage->setText(WaitText::Searching);
    closingFromProgram = true;
    windows().unload(w);
    closingFromProgram = false;
}

void WaitMessage::setText(const QString& text)
{
    if (frmMessage* w = windows().find<frmMessage>()) {
        w->lblMessage->setText(text);
        m_changed = m_changed || text != WaitText::Searching;
        drawNow(*w);
    }
}

namespace {

class WaitWindowForDataFile : public DataFileWaiter
{
public:
    bool pause() override
    {
        if (!m_window)
            begin();
        // A moment with the events running: the window drawn, a click on its button taken; no
        // other handler starts from them in the middle of the action that waits.
        const WindowAnswersInsideHandler inside(m_window);
        const QDeadlineTimer moment(100);
        while (!m_stopped && !moment.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!m_stopped)
                QThread::msleep(10);
        }
        return !m_stopped;
    }

    void done() override
    {
        if (!m_window)
            return;
        frmMessage* w = m_window;
        m_window = nullptr;
        QObject::disconnect(m_click);
        w->cmdStopWaiting->hide();
        // The collector goes on where the wait began: the window that was active takes the keys
        // again, its focus where it was.
        const auto giveBack = [active = m_active] {
            if (active)
                active->activateWindow();
        };
        if (m_loadedHere) {
            w->lblMessage->setText(WaitText::Searching);
            closingFromProgram = true;
            windows().unload(w);
            closingFromProgram = false;
            giveBack();
            return;
        }
        // Another piece of work showed the window first: it gets it back as it was.
        w->hide();
        w->setWindowModality(Qt::NonModal);
        w->lblMessage->setText(m_textBefore);
        w->show();
        drawNow(*w);
        giveBack();
    }

private:
    void begin()
    {
        m_stopped = false;
        m_active = QApplication::activeWindow();
        m_loadedHere = !windows().isLoaded<frmMessage>();
        frmMessage& w = windows().show<frmMessage>();
        m_window = &w;
        m_textBefore = w.lblMessage->text();
        // Modal while it waits: the collector's clicks and keys reach only Stop Waiting, so no other
        // window's control starts its handler in the middle of this one's action. The other events
        // still run meanwhile (painting, the timers and the calls posted earlier, of any window),
        // but inside a handler none of them starts another (pause).
        w.hide();
        w.setWindowModality(Qt::ApplicationModal);
        w.lblMessage->setText(WaitText::DataFileBusy);
        w.cmdStopWaiting->show();
        m_click = QObject::connect(w.cmdStopWaiting, &QPushButton::clicked, [this] { m_stopped = true; });
        w.show();
        drawNow(w);
    }

    QPointer<frmMessage> m_window;
    QPointer<QWidget> m_active;
    QMetaObject::Connection m_click;
    QString m_textBefore;
    bool m_loadedHere = false;
    bool m_stopped = false;
};

} // namespace

void useWaitWindowForDataFile()
{
    static WaitWindowForDataFile waiter;
    setDataFileWaiter(&waiter);
}
