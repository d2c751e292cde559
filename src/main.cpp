// The composition root: builds the application object and its main window,
// which joins it, then runs the event loop.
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
    // The window is drawn first; its start-up runs the group look-ups and then
    // the update check (App::OfferUpdate) off the GUI thread.
    frmMain window(app);
    window.show();
    return QApplication::exec();
}
