#pragma once
// Window placement shared by the editor's windows.
#include <QRect>

class QScreen;
class QWidget;

// Moves the top-level `window` so that it stands in the middle of the
// available area of `screen` (the window's own screen when null).
void CentreOnScreen(QWidget* window, QScreen* screen);

// The place for a window frame `frame` inside `available`: no larger than
// the area, moved as little as needed so that no part lies outside it (and
// never above or left of it).
QRect FitInside(const QRect& frame, const QRect& available);

// Moves and, where needed, shrinks the top-level `window` so that its frame
// lies inside the available area of the screen that holds most of it (the
// primary screen when none does).
void KeepInsideScreen(QWidget* window);
