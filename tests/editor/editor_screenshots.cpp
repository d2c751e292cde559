// Writes screenshots of the editor's windows for the documentation:
//   editor_screenshots <folder>
// main-window-silent.png (silent mode with its required-field stars) and
// preview-window.png. Run it under Xvfb so that the real fonts are used.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTextStream>

#include "answers/modRuntimeDetails.h"
#include "editor/frmAnswersTxt.h"
#include "editor/frmMain.h"

namespace {
// Pending events are processed first, so that the values just set on the widgets are painted
// before the grab. A failed write is reported on stderr and returns false, and main turns that
// into exit code 1.
bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    if (window->grab().save(path)) return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}
}  // namespace

// Exit codes: 2 for a wrong argument count, 1 when either image cannot be written, 0 when both are
// written.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: editor_screenshots <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    frmMain window;
    window.CurrentGroupsLookup = nullptr;
    window.GroupList.AddGroup("Physics");
    // The subgroups are added through index 1 of g_CxGroups, which assumes the group just added
    // sits at that index.
    window.GroupList.g_CxGroups[1].SubGroup << "Lab 1"
                                            << "Lab 2";
    window.cboGroup->addItem("Physics");
    // Index -1 leaves the group picker with nothing selected, so the screenshot shows the group as
    // not yet chosen.
    window.cboGroup->setCurrentIndex(-1);
    window.show();
    window.chkSilent->setChecked(true);
    window.txtUserName->setText("admin");
    window.txtpassword->setText("secret");
    window.chkCXMultiUser->setChecked(true);
    window.txtRARarID->setText("rr4711");
    if (!save(&window, folder.filePath("main-window-silent.png"))) return 1;

    // The form's values are copied into the runtime details first, because BuildAnswerOutput
    // builds its text from them; without this step the preview would show whatever the details
    // held before.
    window.UpdateRuntimeDetailsFromWindow();
    window.sAnswersContents = modRuntimeDetails::BuildAnswerOutput();
    // If nothing is built, a short silent-mode text is used instead, so the preview image is never
    // blank.
    if (window.sAnswersContents.isEmpty())
        window.sAnswersContents = "Silent=True\nSilentModeErrorNumber=\nSilentModeErrorString=\n";
    // The preview is built only after sAnswersContents is set, and with the main window as its
    // parent.
    frmAnswersTxt preview(&window);
    preview.show();
    return save(&preview, folder.filePath("preview-window.png")) ? 0 : 1;
}
