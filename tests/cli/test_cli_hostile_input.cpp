// File names and file contents that could forge a record of the plain output
// or drive a terminal: the plain output escapes them, --json stays exact, and
// show and enrollment-line write control characters raw only when standard
// output is not a terminal.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/SizeBounds.h"
#include "support/TestFiles.h"

extern char** environ;

namespace {
const QString kProgram = QStringLiteral(CRYVA_ANSWERS_PROGRAM);
const QString kFixtures = QStringLiteral(CRYVA_CLI_FIXTURES);

struct Output {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

Output run(const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(kProgram, args);
    Output result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.status = process.exitCode();
    return result;
}

// Runs the program with its standard output on a pseudo-terminal and returns
// what the terminal received.
QByteArray runOnTerminal(const QStringList& args) {
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
    QList<QByteArray> storage{QFile::encodeName(kProgram)};
    for (const QString& a : args) storage << QFile::encodeName(a);
    std::vector<char*> argv;
    for (QByteArray& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, slave, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, master);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(slave);
    QByteArray seen;
    if (spawned == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;  // EIO once the program has ended
            seen.append(buffer, n);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(master);
    return seen;
}

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';

class CliHostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QByteArray saved = TestFiles::ReadBytes(kFixtures + "/saved-by-editor.txt");
        ASSERT_TRUE(saved.contains("\nRARarID=ab123\n"));
        // A value holding ESC and BEL, and a line that would set the
        // terminal's title and clear its screen.
        QByteArray hostile = saved;
        hostile.replace("\nRARarID=ab123\n", "\nRARarID=ab\x1b[2J\x07\n");
        hostile += "\x1b]0;TITLE\x07\x1b[2J=1\n";
        write("hostile.txt", hostile);
        write(forgedName, saved + "Colour=blue\n");
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QTemporaryDir dir;
    // A line break and something that looks like a line number.
    const QString forgedName = QStringLiteral("lab\nx:42:.txt");
};

TEST_F(CliHostileInput, PlainCheckQuotesNamesEscapesContentAndReportsControlCharacters) {
    const Output r = run({"check", "hostile.txt", forgedName}, dir.path());
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(kEsc)) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(kBel));
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // Every record is one line, and the forged name cannot pass for a record.
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.startsWith("hostile.txt:") || line.startsWith("\"lab\\nx:42:.txt\":"))
            << line.toStdString();
    EXPECT_TRUE(r.out.contains("\"lab\\nx:42:.txt\":41: not kept: unknown key \"Colour=\""))
        << r.out.toStdString();
    EXPECT_TRUE(
        r.out.contains("hostile.txt:27: the value of \"RARarID=\" holds the control "
                       "character U+001B"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("unknown key \"\\x1B]0;TITLE\\x07\\x1B[2J=\""))
        << r.out.toStdString();
}

TEST_F(CliHostileInput, JsonKeepsNamesAndTextExact) {
    const Output r = run({"check", "--json", "hostile.txt", forgedName}, dir.path());
    EXPECT_EQ(r.status, 1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    const QJsonArray files = doc.object().value("files").toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(1).toObject().value("file").toString(), forgedName);
    QStringList kinds;
    QStringList texts;
    for (const QJsonValue& p : files.at(0).toObject().value("problems").toArray()) {
        kinds << p.toObject().value("kind").toString();
        texts << p.toObject().value("text").toString();
    }
    EXPECT_TRUE(kinds.contains("control-character"));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("\x1b]0;TITLE\x07\x1b[2J=1")));
}

TEST_F(CliHostileInput, ShowAndEnrollmentLineEscapeOnlyOnATerminal) {
    // Piped: exactly what a save writes, control characters included.
    const Output shown = run({"show", "hostile.txt"}, dir.path());
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(shown.out.contains("\nRARarID=ab\x1b[2J\x07\n"));
    const Output line = run({"enrollment-line", "hostile.txt"}, dir.path());
    EXPECT_TRUE(line.out.contains("|RARarID=ab\x1b[2J\x07|")) << line.out.toStdString();

    // On a terminal: never a raw control character (the terminal adds CR).
    const QString file = dir.filePath("hostile.txt");
    for (const QStringList& args :
         {QStringList{"show", file}, QStringList{"enrollment-line", file}}) {
        const QByteArray seen = runOnTerminal(args);
        EXPECT_TRUE(seen.contains("RARarID=ab\\x1B[2J\\x07")) << seen.toStdString();
        QByteArray withoutLineEnds = seen;
        withoutLineEnds.replace("\r\n", "");
        for (const char c : withoutLineEnds)
            ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t')
                << args.join(' ').toStdString() << ": raw control character " << int(c);
    }
}

TEST_F(CliHostileInput, AGroupFileAboveTheBoundIsRefusedByName) {
    QFile big(dir.filePath("groups.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("[CX Groups]\n<Group Library>\n");
    ASSERT_TRUE(big.resize(SizeBounds::kGroupFile + 1));
    big.close();
    const Output r = run({"check", "--groups", "groups.txt", "hostile.txt"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("groups.txt: cannot read the file (it is larger than 16 MB"))
        << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray());
}
}  // namespace
