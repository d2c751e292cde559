// Writes the screenshots of what the window tells about each setting:
//   knowledge_screenshots <folder>
// setting-tooltip.png (a setting's help in its tooltip), changed-marks.png
// (captions in bold where values differ from a new file's, with the context
// menu's Reset to Default), problems-list.png (the count in the status bar and
// the list it opens) and preview-summary.png (the preview's Summary tab). Run
// it under Xvfb: tooltips, menus and the list are windows of their own and are
// taken from the screen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>

#include "ScreenshotStage.h"
#include "answers/AnswerSummary.h"
#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "common/Folders.h"
#include "editor/ProblemsPanel.h"
#include "editor/SettingHelp.h"
#include "editor/frmAnswersTxt.h"
#include "editor/frmMain.h"
#include "support/Controls.h"

namespace {
// The screen around `area`, with the windows that stand over it.
bool saveScreen(QWidget& window, QRect area, const QString& path) {
    settle(500);
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.isNull() && shot.save(path)) return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: knowledge_screenshots <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir scratch;
    QDir(scratch.path()).mkpath(QStringLiteral("preferences"));
    Folders::install(std::make_unique<ScreenshotFolders>(scratch.path()));

    App app;
    frmMain window(app);
    ShowPictureGroups(window);
    window.move(20, 20);
    window.show();
    settle(500);

    // A setting's help, as hovering shows it.
    QCheckBox* reboot = named<QCheckBox>(window, "chkSupressEncryptionReboot");
    QToolTip::showText(reboot->mapToGlobal(QPoint(40, reboot->height())), reboot->toolTip(),
                       reboot);
    settle(500);
    const QRect around(reboot->mapToGlobal(QPoint(-60, -60)), QSize(560, 380));
    if (!saveScreen(window, around, folder.filePath("setting-tooltip.png"))) return 1;
    QToolTip::hideText();

    // Values changed from a new file's, with a context menu open on one.
    named<QCheckBox>(window, "chkSilent")->click();
    named<QLineEdit>(window, "txtUserName")->setText("labadmin");
    named<QCheckBox>(window, "chkDeleteTemporaryAnswerFile")->click();
    named<QCheckBox>(window, "chkSupressEncryptionReboot")->click();
    window.RefreshKnowledge();
    QMenu* menu = named<SettingHelp>(window, "settingHelp")
                      ->ContextMenu(named<QCheckBox>(window, "chkDeleteTemporaryAnswerFile"));
    menu->popup(
        named<QCheckBox>(window, "chkDeleteTemporaryAnswerFile")->mapToGlobal(QPoint(120, 10)));
    if (!saveScreen(window, window.frameGeometry(), folder.filePath("changed-marks.png"))) return 1;
    menu->close();
    delete menu;

    // The problems of silent mode while the fields are still empty.
    named<ProblemsButton>(window, "cmdProblems")->OpenList();
    ProblemsList* list = named<ProblemsButton>(window, "cmdProblems")->List();
    list->move(window.frameGeometry().right() - list->width() - 10,
               window.frameGeometry().bottom() - list->height() - 40);
    window.activateWindow();
    if (!saveScreen(window, window.frameGeometry(), folder.filePath("problems-list.png"))) return 1;
    list->close();

    named<QLineEdit>(window, "txtPINorPassword")->setText("4711");
    window.RefreshKnowledge();
    window.UpdateRuntimeDetailsFromWindow();
    window.sAnswersContents = modRuntimeDetails::BuildAnswerOutput();
    window.sSummaryContents =
        AnswerSummary::Text(AnswerSummary::Explain(modRuntimeDetails::RuntimeDetails));
    frmAnswersTxt preview(&window);
    preview.show();
    preview.tabPages->setCurrentIndex(1);
    settle(500);
    return saveScreen(window, preview.frameGeometry(), folder.filePath("preview-summary.png")) ? 0
                                                                                               : 1;
}
