#include <QApplication>
#include <QMainWindow>

#include "app/App.h"
#include "app/FileTypes1.h"
#include "recent/MRUmodule.h"

int main(int argc, char** argv) {
    // Module globals have their start values before main runs: the answer
    // record zero-filled, no current file, empty lists, the trace log on.
    QApplication application(argc, argv);
    FileTypes1::Initialise();
    App app;
    MRUmodule::mruAction = &app;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Edit CRYVA Answer File"));
    window.resize(640, 480);
    window.show();
    if (!app.Event_Open()) return 0;
    return QApplication::exec();
}
