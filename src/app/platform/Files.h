#pragma once

#include <QString>

// Copies a file over another, replacing it only once the copy is complete: a failed copy leaves
// an existing target as it was. False with the reason in *error when it fails.
bool copyFileReplacing(const QString& from, const QString& to, QString* error = nullptr);

// Whether a name typed by the user is a plain file name: no folder part, not empty, not "." or "..".
bool isPlainFileName(const QString& name);
