/*
 * Makes four subfolders in a temporary directory and hands them out as FileItems. m_folders is a
 * FoldersUnder rooted at the same directory.
 */
#include "support/TempFolders.h"

#include <QDir>

#include "common/Folders.h"

TempFolders::TempFolders() : m_folders(std::make_unique<FoldersUnder>(m_dir.path())) {
    // The folders are created up front, so tests and the code under test can write into them at
    // once.
    for (const char* sub : {"shared", "preferences", "Resources", "apps"})
        QDir(m_dir.path()).mkpath(sub);
}

TempFolders::~TempFolders() = default;

FileItem TempFolders::shared() const {
    return FileItem(m_dir.filePath("shared"));
}
FileItem TempFolders::preferences() const {
    return FileItem(m_dir.filePath("preferences"));
}
FileItem TempFolders::resources() const {
    return FileItem(m_dir.filePath("Resources"));
}
FileItem TempFolders::applicationParent() const {
    return FileItem(m_dir.filePath("apps"));
}
// Any name under the temporary root, whether or not it exists.
FileItem TempFolders::file(const QString& name) const {
    return FileItem(m_dir.filePath(name));
}
