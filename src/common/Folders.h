#pragma once
// The special folders the editor uses. Tests install a double that points at
// temporary folders.
#include <memory>

#include "common/FileItem.h"
#include "common/Seam.h"

class Folders : public Seam<Folders> {
public:
    virtual ~Folders() = default;
    // The machine-wide application-support folder (macOS: /Library/Application
    // Support; elsewhere /var/lib).
    virtual FileItem sharedApplicationSupport() const = 0;
    // The current user's preferences folder (macOS: ~/Library/Preferences;
    // elsewhere the user's configuration folder, ~/.config).
    virtual FileItem userPreferences() const = 0;
    // The folder of the files delivered with the application. macOS:
    // "Resources" inside the parent of the folder that holds the executable
    // (Foo.app/Contents/Resources). Linux: share/cryva-answer-editor beside
    // the executable's bin/ folder, as installed under any prefix.
    virtual FileItem resources() const = 0;
    // The folder of the delivered helper programs (the group tool). macOS: the
    // bundle's MacOS folder, beside the editor; Linux: libexec/cryva-answer-editor
    // beside bin/. Programs belong in neither Resources nor share/.
    virtual FileItem helperPrograms() const { return resources(); }
    // The folder that holds the application (the bundle's parent folder).
    virtual FileItem applicationParent() const = 0;

    static std::unique_ptr<Folders> makeReal();
};

// Folders that all lie under one root, for tests and tools:
// <root>/shared, <root>/preferences, <root>/Resources, <root>/apps.
class FoldersUnder : public Folders {
public:
    explicit FoldersUnder(const QString& root) : m_root(root) {}
    FileItem sharedApplicationSupport() const override { return m_root.child("shared"); }
    FileItem userPreferences() const override { return m_root.child("preferences"); }
    FileItem resources() const override { return m_root.child("Resources"); }
    FileItem applicationParent() const override { return m_root.child("apps"); }

private:
    FileItem m_root;
};
