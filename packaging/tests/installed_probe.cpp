// Copied into an installed editor's bin/ folder by test-installed.sh and run
// there: it opens the main window exactly as the editor does, with the real
// folders (found relative to this executable, so those of the installation),
// and checks what a user would see first:
//   - every toolbar button has its icon, drawn from SVG (sharp at 2x);
//   - the application has its window icon;
//   - the group picker is filled from the installed group file.
// Prints what it found; exit status 0 when all holds, 1 otherwise.
// Fetching is off (the machine seems to have no network), so the probe never
// asks for the editor's built-in web addresses: the groups come from the
// installed copy after the group tool.
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QTextStream>
#include <QThread>
#include <QToolBar>

#include "app/App.h"
#include "app/AppIdentity.h"
#include "app/FileTypes1.h"
#include "app/tbActions.h"
#include "common/Folders.h"
#include "editor/frmMain.h"
#include "host/NetworkInterfaces.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    NetworkInterfaces::install(std::make_unique<FixedNetworkInterfaces>(
        QList<NetworkInterfaceInfo>{{"lo", true, true, {"127.0.0.1"}, {}}}));
    QTextStream out(stdout);
    bool ok = true;
    const auto check = [&](bool holds, const QString& what) {
        out << (holds ? "ok      " : "FAILED  ") << what << "\n";
        ok = ok && holds;
    };

    // The installation's folders, not the build tree's.
    const QString prefix = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..");
    const QString resources = Folders::current().resources().nativePath();
    check(resources.startsWith(prefix + "/"), "resources folder " + resources);
    check(Folders::current().helperPrograms().nativePath().startsWith(prefix + "/"),
          "helper folder " + Folders::current().helperPrograms().nativePath());

    AppIdentity::Apply();
    check(!QGuiApplication::windowIcon().isNull(), "window icon");
    FileTypes1::Initialise();
    App app;
    // The installed sources (group tool, delivered copy), but nothing from
    // the web: the probe checks the installation, not the network.
    StartupSettings startup = StartupSettings::Real();
    startup.seams.fetchWebCopy = [] { return GroupFileCopy(); };
    startup.versionFileUrl.clear();
    frmMain window(app, startup);
    window.show();

    const QStringList buttons = {
        "tiNew", "tiOpen", "tiSave", "tiSaveAs", "tiGenEnrollmentTXT", "tiViewAsAnswers", "tiHelp"};
    auto* toolbar = window.findChild<tbActions*>();
    check(toolbar != nullptr, "toolbar");
    if (toolbar) {
        for (const QString& name : buttons) {
            QAction* item = toolbar->Item(name);
            const QIcon icon = item ? item->icon() : QIcon();
            check(!icon.isNull() && icon.pixmap(64).size() == QSize(64, 64),
                  "icon of " + name + " (64 px)");
        }
    }

    // The pickers may be filled after the window opens: wait for them.
    auto* groups = window.findChild<QComboBox*>(QStringLiteral("cboGroup"));
    check(groups != nullptr, "group picker");
    if (groups) {
        QDeadlineTimer deadline(60'000);
        while (groups->count() == 0 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        check(groups->count() > 0,
              QStringLiteral("group picker filled (%1 groups)").arg(groups->count()));
    }
    out.flush();
    return ok ? 0 : 1;
}
