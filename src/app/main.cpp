#include <QApplication>
#include <QLabel>

#include "app/App.h"
#include "app/FileTypes1.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FileTypes1::Initialise();
    App app;
    QLabel window(QStringLiteral("CRYVA Answer File Editor"));
    window.show();
    if (!app.Event_Open()) return 0;
    return QApplication::exec();
}
