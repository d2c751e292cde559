#include <QApplication>

#include "app/App.h"
#include "app/FileTypes1.h"
#include "editor/frmMain.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FileTypes1::Initialise();
    App app;
    frmMain window;
    app.setMainWindow(&window);
    window.show();
    if (!app.Event_Open()) return 0;
    return QApplication::exec();
}
