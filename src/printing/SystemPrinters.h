#pragma once

// Puts the system's printers (CUPS queues, then the pseudo-printer "PDF") in place (at start-up).
void useSystemPrinters();
