#pragma once

// Puts the Qt message and input boxes in place as the program's dialogs (at start-up).
void useQtDialogs();
