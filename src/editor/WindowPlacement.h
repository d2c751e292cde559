#pragma once
// Window placement shared by the editor's windows.
class QScreen;
class QWidget;

// Moves the top-level `window` so that it stands in the middle of the
// available area of `screen` (the window's own screen when null).
void CentreOnScreen(QWidget* window, QScreen* screen);
