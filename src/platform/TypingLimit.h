#pragma once

class QLineEdit;

// Limits what is typed or pasted into the box to `limit` characters. Texts the window sets itself stay whole
// (QLineEdit::setMaxLength would cut those too): built names and addresses, copied payors.
void LimitTyping(QLineEdit* box, int limit);

// Every character typed into the box becomes upper case; none is refused.
void UpperCaseTyping(QLineEdit* box);
