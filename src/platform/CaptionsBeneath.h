#pragma once

class QWidget;

// Captions (labels, pictures) lie beneath every control of their container, whatever was made
// first: a caption as wide as its column may reach over the box beside it, and a label on top
// would take that box's clicks. Each container keeps its captions in the order they were made.
// Running it again puts captions made since beneath too.
void LowerCaptions(QWidget* window);
