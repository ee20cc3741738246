#include "platform/frmMessage.h"

#include "platform/DrawNow.h"
#include "platform/Twips.h"

#include <QCloseEvent>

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
