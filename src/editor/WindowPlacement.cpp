/*
 * Places top-level windows within a screen's available area, which is the screen minus the parts
 * the desktop reserves. CentreOnScreen centres the whole frame. KeepInsideScreen takes the screen
 * covering most of the frame, asks FitInside for the nearest place inside that area, and resizes
 * or moves only when the place differs.
 */
#include "editor/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
// The screen that shows the largest part of `frame`.
QScreen* ScreenShowing(const QRect& frame) {
    QScreen* best = nullptr;
    // Starting at zero means a frame that touches no screen falls back to the primary one.
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        // Computed in 64 bits so a large width times height cannot overflow int.
        const qint64 area = qint64(common.width()) * common.height();
        // The comparison is strict, so on equal areas the first screen in the list wins.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}
}  // namespace

void CentreOnScreen(QWidget* window, QScreen* screen) {
    if (!screen) screen = window->screen();
    if (!screen) return;
    // Uses the frame's size, so the title bar counts when centring.
    QRect place(QPoint(), window->frameGeometry().size());
    place.moveCenter(screen->availableGeometry().center());
    window->move(place.topLeft());
}

QRect FitInside(const QRect& frame, const QRect& available) {
    // The size is bounded first, so each clamp's upper bound is never below its lower bound. A
    // frame 800 wide at left 1500, in an area spanning 0 to 1919, moves to 1919 - 800 + 1 = 1120.
    QRect place(frame.topLeft(), frame.size().boundedTo(available.size()));
    place.moveLeft(
        std::clamp(place.left(), available.left(), available.right() - place.width() + 1));
    place.moveTop(
        std::clamp(place.top(), available.top(), available.bottom() - place.height() + 1));
    return place;
}

void KeepInsideScreen(QWidget* window) {
    const QRect frame = window->frameGeometry();
    QScreen* screen = ScreenShowing(frame);
    if (!screen) return;
    const QRect place = FitInside(frame, screen->availableGeometry());
    if (place == frame) return;
    // The frame (title bar and borders) keeps its size; the window inside it
    // gives up what does not fit.
    const QSize border = frame.size() - window->geometry().size();
    // resize takes the inner size: a 1000x800 frame around a 980x770 window has a 20x30 border, so
    // a place of 1000x700 resizes the window to 980x670.
    if (place.size() != frame.size()) window->resize(place.size() - border);
    // For a top-level window, move positions the frame's top-left corner, which matches the place
    // just computed.
    window->move(place.topLeft());
}
