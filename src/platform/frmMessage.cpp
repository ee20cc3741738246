#include "platform/frmMessage.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QThread>
#include <QWindow>

namespace {
// Only the program closes the wait window; the user has no control box for it.
bool closingFromProgram = false;

// How long the window server may take to put a new wait window on the screen (a window manager
// may place and frame it first). Past it the work goes on with the window as it is.
constexpr int exposeWaitMs = 2000;

// What puts the window on the screen and paints it comes from the window system; key and mouse
// input, timers and sockets wait until the work is done. (Events the program has already posted
// to itself are delivered too: Qt cannot hold them back.)
constexpr QEventLoop::ProcessEventsFlags windowSystemOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

// A platform that draws on no screen (offscreen, minimal) has nothing to wait for; there the
// expose would also come with the focus handed to the wait window, which no window manager
// gives back when it closes.
bool drawsOnAScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The work that follows a wait window keeps the event loop from running until it ends, so the
// window must be on the screen and drawn before it starts: a newly shown window is not yet
// exposed (the window server maps it later) and painting it then draws nothing.
void drawNow(frmMessage& w)
{
    QWindow* window = w.windowHandle();
    if (window && !window->isExposed() && drawsOnAScreen()) {
        const QDeadlineTimer deadline(exposeWaitMs);
        QCoreApplication::processEvents(windowSystemOnly);
        while (!window->isExposed() && !deadline.hasExpired()) {
            QThread::msleep(5);
            QCoreApplication::processEvents(windowSystemOnly);
        }
    }
    w.repaint();
}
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
