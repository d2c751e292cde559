// The composition root: builds the application object and its main window,
// which joins it, then runs the open event and the event loop.
#include <QApplication>

#include "app/App.h"
#include "app/AppIdentity.h"
#include "app/FileTypes1.h"
#include "editor/frmMain.h"

int main(int argc, char** argv) {
    // Module globals have their start values before main runs: the answer
    // record zero-filled, no current file, empty lists, the trace log on.
    QApplication application(argc, argv);
    AppIdentity::Apply();
    FileTypes1::Initialise();
    App app;
    frmMain window(app);
    window.show();
    if (!app.Event_Open()) return 0;
    return QApplication::exec();
}
