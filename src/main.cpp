// The composition root: builds the application object and its main window,
// which joins it, then runs the event loop.
#include <QApplication>
#include <QSettings>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/Dialogs.h"
#include "app/FileTypes1.h"
#include "common/Clock.h"
#include "common/CommandRunner.h"
#include "common/Folders.h"
#include "editor/frmMain.h"
#include "host/NetworkInterfaces.h"
#include "host/RunningApplications.h"
#include "web/HostNames.h"

namespace {
const QString kGeometryKey = QStringLiteral("MainWindow/geometry");

// The window's size and place between runs, in the user's preferences
// folder beside the recent-file list (a property list on the Mac).
QString PlacementFile() {
#ifdef Q_OS_MACOS
    const QString suffix = QStringLiteral(".plist");
#else
    const QString suffix = QStringLiteral(".conf");
#endif
    return Folders::current()
        .userPreferences()
        .child(QString::fromUtf8(BuildConfig::kAppId) + suffix)
        .nativePath();
}

// The platform behind every seam, installed before any thread starts (the
// start-up worker is the first user of several of them).
void InstallRealSeams() {
    Folders::install(Folders::makeReal());
    CommandRunner::install(CommandRunner::makeReal());
    Clock::install(Clock::makeReal());
    Dialogs::install(Dialogs::makeReal());
    HostNames::install(HostNames::makeReal());
    NetworkInterfaces::install(NetworkInterfaces::makeReal());
    RunningApplications::install(RunningApplications::makeReal());
}
}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer before the application object exists: it
    // needs a display, and they must work without one.
    if (const int done = CommandLine::HandleEarly(argc, argv); done >= 0) return done;
    // Module globals have their start values before main runs: the answer
    // record zero-filled, no current file, empty lists, the trace log on.
    QApplication application(argc, argv);
    QStringList files;
    if (const int done = CommandLine::HandleRest(argc, argv, files); done >= 0) return done;
    AppIdentity::Apply();
    InstallRealSeams();
    FileTypes1::Initialise();
    App app;
    // The window is drawn first; its start-up runs the group look-ups and then
    // the update check (App::OfferUpdate) off the GUI thread, against the
    // organisation's addresses and the machine's own sources. A file named on
    // the command line is opened once the window is there.
    frmMain window(app, StartupSettings::Real());
    QSettings placement(PlacementFile(), QSettings::NativeFormat);
    window.RestorePlacement(placement.value(kGeometryKey).toByteArray());
    window.OpenWhenShown(files);
    window.show();
    const int exitCode = QApplication::exec();
    placement.setValue(kGeometryKey, window.saveGeometry());
    return exitCode;
}
