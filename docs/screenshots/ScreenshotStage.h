#pragma once
// What both screenshot programs set up: the recent list and preferences in a
// scratch folder, so that nobody's own files show; the icons from the built
// application; a pause for the windows to reach the screen; and the group list
// the pictures show, as start-up would hand it over.
#include <QEventLoop>
#include <QTimer>

#include "common/Folders.h"
#include "editor/frmMain.h"
#include "groups/GroupSourceChoice.h"

class ScreenshotFolders : public FoldersUnder {
public:
    using FoldersUnder::FoldersUnder;
    FileItem resources() const override { return FileItem(QStringLiteral(CRYVA_RESOURCES_DIR)); }
};

// Lets the windows reach the screen and paint.
inline void settle(int ms = 400) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One group, "Physics", with subgroups "Lab 1" and "Lab 2", none selected.
inline void ShowPictureGroups(frmMain& window) {
    GroupSourceResult groups;
    groups.groups.AddGroup("Physics");
    groups.groups.AddSubGroup("Lab 1");
    groups.groups.AddSubGroup("Lab 2");
    window.ShowGroups(groups);
}
