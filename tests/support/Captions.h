#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

// The captions of a window's labels, buttons, check boxes, option buttons, frame titles and tabs
// that are not shown whole in the fonts the widgets have, each as "caption: needs N px, has M".
// A caption is whole when the room its control gives it holds the text (a word-wrapped label:
// its lines times the line height), no edge of a frame or of the window cuts it, and no other
// control stands on it. Make the window while a ProgramFonts is alive, so that it has the fonts
// the program ships.
QStringList cutOffCaptions(QWidget& window);

// The program's fonts on the application for as long as it lives, as main() sets them.
class ProgramFonts
{
public:
    ProgramFonts();
    ~ProgramFonts();

private:
    QFont m_before;
};
