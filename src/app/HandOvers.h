#pragma once

// Puts the hand-overs between task windows of different folders in place: the query windows',
// the bill windows' and the scan window's (see queries/HandOverTargets.h), and the list windows
// that the task windows' Query buttons open by name (WindowRegistry::showByName). Run once at
// start-up, before any window hands work to another.
void InstallHandOvers();
