#pragma once

class QWidget;

// Draws w on the screen before work that keeps the event loop from running until it ends. A
// newly shown window is not yet exposed (the window server maps it later) and painting it then
// draws nothing, so this first waits, a short bound at most, until w's window is exposed,
// delivering only what the window system sends (no key or mouse input, no timers), then paints w
// and what lies in it. On a platform that draws on no screen it only paints.
void drawNow(QWidget& w);
