#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

// What a child on the tests' X server says of a widget it has shown, before its work blocks:
//   "shown X Y W H FILE"
// the place on the screen of the widget's visible part (clipped by the widgets around it) and a
// picture of that part as drawn, saved to pictureFile.
void sayShown(QWidget& w, const QString& pictureFile);
// The same of a whole window.
void sayWindowShown(QWidget& window, const QString& pictureFile);
// One line on standard output, sent at once.
void say(const QString& line);
// "X Y W H": where w is on the screen, in the screen's pixels.
QString placeOnScreen(QWidget& w);

// Stands for the work: the event loop is not served until the parent says so. True when it said
// "next", false at the end of its input.
bool workBlocksUntilToldToGoOn();

// The Qt boxes answered as the collector answers them, each once it is on the screen, with a
// click: Yes to a question, OK to the rest. For as long as it lives.
class BoxesAnswered
{
public:
    BoxesAnswered();
    // The texts of the questions answered Yes, and of the other boxes, each in turn.
    QStringList asked;
    QStringList told;
    // Where the last question was on the screen (placeOnScreen), once one was answered.
    QString question;

private:
    QTimer m_timer;
};
