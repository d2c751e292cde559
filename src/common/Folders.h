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
    // The application's Resources folder: "Resources" inside the parent of the
    // folder that holds the executable.
    virtual FileItem resources() const = 0;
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
