#pragma once
// Who the application is, as the desktop, the window manager and Qt's own
// folders see it: name, organisation and version from the build, the desktop
// entry's name and the window icon drawn from the delivered SVG.
#include <QIcon>
#include <QString>

namespace AppIdentity {
// Sets the application's name, organisation, version and desktop file name,
// and (once a QGuiApplication exists) its window icon.
void Apply();

// The application icon from the resources folder; null when it is missing.
QIcon ApplicationIcon();

// The text of the About box: name, version, the web addresses built in, and
// the Qt and libcurl versions in use.
QString AboutText();

// Shows the About box (not modal; one at a time) over `parent`.
void ShowAbout(QWidget* parent);
}  // namespace AppIdentity
