#pragma once
// The user logged in at the console, and bringing the application to the front.
#include <QString>
#include <QStringList>

namespace SystemFunctions {
// The console user's name (several joined by ", "); "" when nobody is logged
// in at the console or on any failure.
QString GetLoggedInUser();
// The names printed by the "users" command, in its order, duplicates kept.
QStringList GetAllLoggedInUsersMac();
// Makes this application the frontmost one. `windowHandle` is not used.
void BringWindowToTop(qintptr windowHandle);
// This application's own process.
qint64 GetCurrentProcess();
}  // namespace SystemFunctions
