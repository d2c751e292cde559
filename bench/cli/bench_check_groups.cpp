// `cryva-answers check --groups FILE answers.txt` against `wc -l FILE` on the
// same group file, both run as processes and timed by the CPU they use (user
// and system, from wait4). Goal: at most 25 times `wc -l` on a file of
// 100,000 groups, growing linearly with the file. Also `check --json` over
// growing numbers of files: its peak memory must not grow with them, since the
// report is written file by file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/GroupFiles.h"
#include "answers/modRuntimeDetails.h"

extern char** environ;

namespace {
struct Usage {
    double cpuMs = 0;
    long maxRssKb = 0;
    int status = -1;
};

// Runs `args` with its output thrown away and returns what it used.
Usage runMeasured(const QStringList& args) {
    QList<QByteArray> storage;
    for (const QString& a : args) storage << QFile::encodeName(a);
    std::vector<char*> argv;
    for (QByteArray& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Usage usage;
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return usage;
    int status = 0;
    rusage ru{};
    if (::wait4(pid, &status, 0, &ru) != pid) return usage;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    usage.cpuMs = ms(ru.ru_utime) + ms(ru.ru_stime);
    usage.maxRssKb = ru.ru_maxrss;
    usage.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return usage;
}

// The least CPU of `runs` runs: the run least disturbed by the rest of the
// machine.
Usage best(const QStringList& args, int runs) {
    Usage least;
    for (int i = 0; i < runs; ++i) {
        const Usage u = runMeasured(args);
        if (i == 0 || u.cpuMs < least.cpuMs) least = u;
    }
    return least;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
}
}  // namespace

int main() {
    QTemporaryDir dir;
    const QString program = QStringLiteral(CRYVA_ANSWERS_PROGRAM);
    const QString answers = dir.filePath("answers.txt");
    RuntimeDetailsStruct record = modRuntimeDetails::DefaultRuntimeDetails();
    record.sCXGroup = QStringLiteral("D7");
    write(answers, modRuntimeDetails::BuildAnswerText(record).toUtf8());

    std::printf("check --groups against wc -l (CPU, best of 7; goal <= 25x):\n");
    for (const int groups : {25'000, 50'000, 100'000}) {
        const QString file = dir.filePath(QStringLiteral("groups-%1.txt").arg(groups));
        const QByteArray bytes = GroupFiles::GroupFile(groups);
        write(file, bytes);
        const Usage wc = best({"wc", "-l", file}, 7);
        const Usage check = best({program, "check", "--groups", file, answers}, 7);
        std::printf("  %7d groups, %5.1f MB: check %6.1f ms (status %d), wc -l %5.1f ms: %5.1fx\n",
                    groups, bytes.size() / 1e6, check.cpuMs, check.status, wc.cpuMs,
                    wc.cpuMs > 0 ? check.cpuMs / wc.cpuMs : 0.0);
    }

    std::printf("check --json, peak memory by number of files:\n");
    QStringList names;
    const QByteArray lab = modRuntimeDetails::BuildAnswerText(record).toUtf8() +
                           "# hand edit\nColour=blue\nSilent=Ture\n";
    for (const int files : {1'000, 10'000}) {
        while (names.size() < files) {
            const QString name = dir.filePath(QStringLiteral("a%1.txt").arg(names.size()));
            write(name, lab);
            names << name;
        }
        const Usage json = best(QStringList{program, "check", "--json"} + names, 3);
        std::printf("  %6d files: %6.1f ms CPU, peak %6.1f MiB\n", files, json.cpuMs,
                    json.maxRssKb / 1024.0);
    }
    return 0;
}
