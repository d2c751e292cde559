#pragma once
// Every test program runs with the machine's own folders moved into a
// temporary folder for its whole run: the machine-wide application-support
// folder (where a failed save falls back to), the user's preferences (the
// recent-file list) and the folder beside the application. No test can write
// to the real ones, whether or not its fixture installs folders of its own
// (TempFolders installs them on top of these and puts these back).
// The delivered files and the group tool stay the built program's.
#include <QTemporaryDir>
#include <memory>

#include "common/Folders.h"

class SandboxFolders {
public:
    SandboxFolders();
    ~SandboxFolders();
    SandboxFolders(const SandboxFolders&) = delete;
    SandboxFolders& operator=(const SandboxFolders&) = delete;

    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Folders> m_previous;
};
