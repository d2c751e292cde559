// Writes screenshots of the editor's windows for the documentation:
//   editor_screenshots <folder> [--dark]
// main-window.png (the window as it opens, with its toolbar), file-menu.png
// (the File menu open on its recent files), main-window-silent.png (silent
// mode with its required-field stars) and preview-window.png. With --dark the
// windows use Fusion with a dark palette, as a dark desktop theme gives them.
// Run it under Xvfb: the real fonts are used, and the open menu is taken from
// the screen. QT_SCALE_FACTOR and QT_FONT_DPI give the pictures at 2x or
// 144 dpi.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "ScreenshotStage.h"
#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "common/Folders.h"
#include "editor/frmAnswersTxt.h"
#include "editor/frmMain.h"
#include "recent/MRUmodule.h"
#include "support/Controls.h"
#include "support/DarkPalette.h"

namespace {
bool save(const QPixmap& picture, const QString& path) {
    if (!picture.isNull() && picture.save(path)) return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

bool save(QWidget* window, const QString& path) {
    settle();
    return save(window->grab(), path);
}

// The File menu, opened as a click opens it, with the recent-file submenu.
bool saveFileMenu(frmMain& window, const QString& path) {
    MainMenuBar* bar = window.MenuBar();
    QMenu* file = bar->Menu(QStringLiteral("FileMenu"));
    QMenu* recent = bar->Menu(QStringLiteral("FileOpenRecent"));
    bar->setActiveAction(file->menuAction());
    settle();
    file->setActiveAction(recent->menuAction());
    const QRect item = file->actionGeometry(recent->menuAction());
    recent->popup(file->mapToGlobal(item.topRight()));
    settle();
    // Menus are windows of their own: take the screen where the window is.
    const QRect area = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    recent->close();
    file->close();
    return save(shot, path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool dark = argc == 3 && QByteArray(argv[2]) == "--dark";
    if (argc != 2 && !dark) {
        QTextStream(stderr) << "usage: editor_screenshots <folder> [--dark]\n";
        return 2;
    }
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir scratch;
    QDir(scratch.path()).mkpath(QStringLiteral("preferences"));
    Folders::install(std::make_unique<ScreenshotFolders>(scratch.path()));

    App app;
    frmMain window(app);
    // The pictures show the window as after start-up, with the group below.
    ShowPictureGroups(window);
    window.show();
    if (!save(&window, folder.filePath("main-window.png"))) return 1;

    MRUmodule::MruAdd(QStringLiteral("/Users/admin/Documents/lab-answers.txt"));
    MRUmodule::MruAdd(QStringLiteral("/Users/admin/Documents/answers.txt"));
    if (!saveFileMenu(window, folder.filePath("file-menu.png"))) return 1;

    named<QCheckBox>(window, "chkSilent")->setChecked(true);
    named<QLineEdit>(window, "txtUserName")->setText("admin");
    named<QLineEdit>(window, "txtpassword")->setText("secret");
    named<QCheckBox>(window, "chkCXMultiUser")->setChecked(true);
    named<QLineEdit>(window, "txtRARarID")->setText("rr4711");
    if (!save(&window, folder.filePath("main-window-silent.png"))) return 1;

    window.UpdateRuntimeDetailsFromWindow();
    window.sAnswersContents = modRuntimeDetails::BuildAnswerOutput();
    window.sAnswersMasked = modRuntimeDetails::MaskedAnswerText(modRuntimeDetails::RuntimeDetails);
    frmAnswersTxt preview(&window);
    preview.show();
    return save(&preview, folder.filePath("preview-window.png")) ? 0 : 1;
}
