#pragma once
// Installs special folders under a fresh temporary folder for the lifetime of
// the object: shared/, preferences/, Resources/ and apps/ (all created), then
// puts back the folders that were installed before.
#include <QTemporaryDir>
#include <memory>

#include "common/FileItem.h"
#include "common/Folders.h"
#include "support/ScopedDouble.h"

class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    QString root() const { return m_dir.path(); }
    FileItem shared() const;
    FileItem preferences() const;
    FileItem resources() const;
    FileItem applicationParent() const;
    // A file item for `name` directly under the root.
    FileItem file(const QString& name) const;

private:
    QTemporaryDir m_dir;
    ScopedDouble<Folders, FoldersUnder> m_folders;
};
