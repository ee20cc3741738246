#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

// The captions of a window's labels, buttons, check boxes and option buttons that do not fit their
// control in the fonts the widgets have, each as "caption: needs N px, has M". Make the window
// while a ProgramFonts is alive, so that it has the fonts the program ships.
// A word-wrapped label counts as fitting when its lines fit its height.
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
