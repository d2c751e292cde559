/*
 * Puts folders rooted in a temporary directory in place for the lifetime of a SandboxFolders.
 * Shared support, preferences and the application parent are redirected, while resources and
 * helper programs still come from the real folders. The destructor puts back whatever was
 * installed before.
 */
#include "support/SandboxFolders.h"

#include <cstdio>
#include <cstdlib>

namespace {
class SandboxedSystemFolders : public Folders {
public:
    explicit SandboxedSystemFolders(const QString& root)
        : m_real(Folders::makeReal()), m_root(root) {}
    FileItem sharedApplicationSupport() const override { return m_root.child("shared"); }
    FileItem userPreferences() const override { return m_root.child("preferences"); }
    FileItem resources() const override { return m_real->resources(); }
    FileItem helperPrograms() const override { return m_real->helperPrograms(); }
    FileItem applicationParent() const override { return m_root.child("apps"); }

private:
    std::unique_ptr<Folders> m_real;
    FileItem m_root;
};
}  // namespace

SandboxFolders::SandboxFolders() {
    if (!m_dir.isValid()) {
        // Running on the real folders is not an option.
        std::fprintf(stderr, "No temporary folder for the test's machine folders\n");
        // The program stops here rather than carry on without the temporary folder.
        std::abort();
    }
    // exchange returns the folders installed before, which the destructor installs again.
    m_previous = Folders::exchange(std::make_unique<SandboxedSystemFolders>(m_dir.path()));
}

SandboxFolders::~SandboxFolders() {
    Folders::install(std::move(m_previous));
}
