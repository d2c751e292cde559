/*
 * Provides the real special folders for macOS and for other systems, chosen at compile time. Every
 * location except the shared and preference folders is derived from the folder above the running
 * executable, so the results follow wherever the program was installed or copied. makeReal hands
 * out this implementation.
 */
#include "common/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
class SystemFolders : public Folders {
public:
    FileItem sharedApplicationSupport() const override {
#if defined(__APPLE__)
        return FileItem(QStringLiteral("/Library/Application Support"));
#else
        return FileItem(QStringLiteral("/var/lib"));
#endif
    }
    FileItem userPreferences() const override {
#if defined(__APPLE__)
        return FileItem(QDir::homePath() + QStringLiteral("/Library/Preferences"));
#else
        // writableLocation gives an empty string when it cannot determine a location, and that
        // becomes a null item.
        return FileItem(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
#endif
    }
    FileItem resources() const override {
#if defined(__APPLE__)
        return bundleContents().child("Resources");
#else
        return bundleContents().child("share").child("cryva-answer-editor");
#endif
    }
    FileItem helperPrograms() const override {
#if defined(__APPLE__)
        return bundleContents().child("MacOS");
#else
        return bundleContents().child("libexec").child("cryva-answer-editor");
#endif
    }
    FileItem applicationParent() const override {
#if defined(__APPLE__)
        return bundleContents().parent().parent();  // Foo.app/Contents -> Foo.app -> its folder
#else
        return bundleContents().parent();
#endif
    }

private:
    // The parent of the folder that holds the executable (macOS: Foo.app/Contents;
    // Linux: the installation prefix).
    static FileItem bundleContents() {
        // cleanPath folds the "/.." away: an executable in /opt/x/bin gives /opt/x.
        return FileItem(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/.."));
    }
};
}  // namespace

std::unique_ptr<Folders> Folders::makeReal() {
    return std::make_unique<SystemFolders>();
}
