#include <QApplication>

#include "app/App.h"
#include "app/AppIdentity.h"
#include "app/FileTypes1.h"
#include "editor/frmMain.h"
#include "recent/MRUmodule.h"

int main(int argc, char** argv) {
    // Module globals have their start values before main runs: the answer
    // record zero-filled, no current file, empty lists, the trace log on.
    QApplication application(argc, argv);
    AppIdentity::Apply();
    FileTypes1::Initialise();
    App app;
    MRUmodule::mruAction = &app;
    frmMain window;
    app.setMainWindow(&window);
    // The window is drawn first; its start-up runs the group look-ups and then
    // the update check (App::OfferUpdate) off the GUI thread.
    window.show();
    return QApplication::exec();
}
