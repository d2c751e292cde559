/*
 * Checks the command-line parser in two ways. First, a table of argument lists goes straight to
 * CommandLine::Parse, and each result is compared on its action, its file list and a fragment of
 * its text. Second, the built editor runs as a child process with every display variable removed.
 * It must print the version or the usage on standard output, write nothing on standard error, and
 * exit normally with code zero.
 */
#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>

#include "BuildConfig.h"
#include "app/CommandLine.h"

namespace {
using Action = CommandLine::Request::Action;

// One table row: the arguments, then the action, files and text fragment Parse must return; rows
// that expect no particular text leave textHas empty.
struct Case {
    QStringList arguments;
    Action action;
    QStringList files;
    QString textHas;
};
}  // namespace

TEST(CommandLine, ReadsFilesHelpVersionAndRefusesUnknownOptions) {
    const QString version = QString::fromUtf8(BuildConfig::kVersion);
    const Case cases[] = {
        {{}, Action::Run, {}, {}},
        {{"lab1.txt"}, Action::Run, {"lab1.txt"}, {}},
        {{"a.txt", "b c.txt"}, Action::Run, {"a.txt", "b c.txt"}, {}},
        {{"--help"}, Action::Print, {}, "Usage: cryva-answer-editor [FILE]"},
        {{"lab1.txt", "--version"}, Action::Print, {}, version},
        // --help wins over an option it does not know.
        {{"-platform", "--help"}, Action::Print, {}, "--version"},
        {{"--frobnicate", "a.txt"}, Action::Fail, {}, "unknown option --frobnicate"},
        {{"-"}, Action::Fail, {}, "unknown option -"},
        // After "--" everything is a file, even a name that looks like an option.
        {{"--", "--help", "-x.txt"}, Action::Run, {"--help", "-x.txt"}, {}},
    };
    for (const Case& c : cases) {
        // Labels any failed expectation below with the row's arguments joined by spaces, so the
        // failing row can be found.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine::Request request = CommandLine::Parse(c.arguments);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.files, c.files);
        EXPECT_TRUE(request.text.contains(c.textHas)) << request.text.toStdString();
    }
}

// --help and --version answer without a display (the application object,
// which needs one, is not made for them).
TEST(CommandLine, HelpAndVersionWorkWithoutADisplay) {
    // Starts from the test's own environment and drops the variables through which Qt finds an X11
    // or Wayland display or a chosen platform, so the child runs as on a machine without a screen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // An empty expected text checks only the start of the usage text; --version must print exactly
    // the name, a space, the version and a newline.
    const std::pair<const char*, QString> runs[] = {
        {"--version", QString::fromUtf8(BuildConfig::kAppName) + u' ' +
                          QString::fromUtf8(BuildConfig::kVersion) + u'\n'},
        {"--help", {}},
    };
    for (const auto& [option, expected] : runs) {
        SCOPED_TRACE(option);
        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(CRYVA_EDITOR_EXE), {QString::fromLatin1(option)});
        // Waits up to 30 seconds, so a child that hangs fails this run rather than blocking the
        // whole suite.
        ASSERT_TRUE(editor.waitForFinished(30'000));
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(editor.readAllStandardOutput());
        if (expected.isEmpty()) {
            EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: cryva-answer-editor")))
                << out.toStdString();
        } else {
            EXPECT_EQ(out, expected);
        }
        EXPECT_EQ(editor.readAllStandardError(), "");
    }
}
