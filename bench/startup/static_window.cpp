// The editor's main window with its menu bar, toolbar and every control, shown
// and nothing else: no group tool, no group file, no version file, no recent
// list. launch_ratio.py compares the editor's launch-to-visible time with this.
#include <QApplication>

#include "app/App.h"
#include "app/FileTypes1.h"
#include "editor/frmMain.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FileTypes1::Initialise();
    App app;
    frmMain window(app);  // no start-up settings: nothing is started, pickers empty
    window.show();
    return QApplication::exec();
}
