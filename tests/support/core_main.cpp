/*
 * Test program entry: creates the Qt application and sandbox folders, then runs every test.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "support/SandboxFolders.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const SandboxFolders folders;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
