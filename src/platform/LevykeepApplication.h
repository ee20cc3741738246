#pragma once

#include <QApplication>

// The program's application object. Every handler runs through RunTrapped; should a failure still
// reach Qt's event code (a handler connected past the wrapper), it is shown here as the last
// resort and the program goes on, instead of leaving the event loop and ending the run.
class LevykeepApplication : public QApplication
{
public:
    // Input made while a handler runs is dropped from the start (platform/RunInput.h), and a
    // close that a box blocks is asked once the box has gone (platform/BlockedCloses.h). Started
    // where the session has no bus, it starts none.
    LevykeepApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
