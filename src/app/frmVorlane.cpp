/*
 * Shows one picture stretched behind the windows of an MDI area, as a disabled child of the area's
 * viewport. Form_Load() shows and sizes the window, then watches the viewport, so a later resize
 * runs fitToWorkArea() again. In PictureBox the setters store a value and ask for a repaint, and
 * paintEvent() scales the picture to the box.
 */
#include "app/frmVorlane.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>

// Resources of a static library are registered by hand, outside any namespace.
static QPixmap makerPicture()
{
    Q_INIT_RESOURCE(levykeep_app);
    return QPixmap(QStringLiteral(":/levykeep/splash.png"));
}

frmVorlane::frmVorlane(QMdiArea* area) : QWidget(area->viewport()), m_area(area)
{
    setObjectName(QStringLiteral("frmVorlane"));
    const QPixmap picture = makerPicture();
    imgVorlaneLarge = new PictureBox(this);
    imgVorlaneLarge->setPixmap(picture);
    imgVorlaneLarge->setGeometry(twips(0, 0, 15390, 11550));
    imgVorlane = new PictureBox(this);
    imgVorlane->setPixmap(picture);
    imgVorlane->setBorder(true);
    imgVorlane->setGeometry(twips(0, 0, 3000, 2250));
    imgVorlane->hide();
    resize(twips(15360, 11520));
    setEnabled(false);
    // Qt deletes the window once it closes, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
}

void frmVorlane::Form_Load()
{
    show();
    fitToWorkArea();
    lower();
    // The window manager may maximise the main window only after start-up; the picture follows
    // the work area so it always covers it.
    m_area->viewport()->installEventFilter(this);
}

void frmVorlane::fitToWorkArea()
{
    move(0, 0);
    const QSize client = m_area->viewport()->size();
    imgVorlaneLarge->setGeometry(0, 0, twips(pixelsToTwips(client.width())), twips(pixelsToTwips(client.height())));
    resize(imgVorlaneLarge->size());
}

bool frmVorlane::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_area->viewport() && e->type() == QEvent::Resize)
        fitToWorkArea();
    // False lets the viewport go on to handle the resize itself.
    return false;
}

void PictureBox::setPixmap(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setBorder(bool border)
{
    m_border = border;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
    if (m_border) {
        p.setPen(Qt::black);
        // An outline reaches one pixel past the rectangle's size: a 200 by 150 box must draw 199
        // by 149 to keep its right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
