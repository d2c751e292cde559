// `cryva-answers check` over 10,000 answer files in one folder, the way a
// script checks a lab's files: one run of the real program, every file named
// on its command line. Goal: under a second.
// `cryva-answers batch` over a table of 5,000 computers, each row checked and
// written as its own answer file; reported as time per row.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "answers/modRuntimeDetails.h"

namespace {
constexpr int kFiles = 10000;

// Nine files in ten as the editor writes them, one in ten with a comment, an
// unknown key, a value not understood and a duplicated key.
QStringList makeLabFiles(const QString& folder) {
    RuntimeDetailsStruct record = modRuntimeDetails::DefaultRuntimeDetails();
    QStringList names;
    for (int i = 0; i < kFiles; ++i) {
        record.sRARarID = QStringLiteral("lab%1").arg(i);
        QByteArray text = modRuntimeDetails::BuildAnswerText(record).toUtf8();
        if (i % 10 == 0) text += "# hand edit\nColour=blue\nSilent=Ture\nRARarID=again\n";
        const QString name = QStringLiteral("a%1.txt").arg(i, 5, 10, QChar(u'0'));
        QFile out(folder + u'/' + name);
        if (out.open(QIODevice::WriteOnly)) out.write(text);
        names << name;
    }
    return names;
}

void BM_CheckTenThousandFiles(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList names = makeLabFiles(dir.path());
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(CRYVA_ANSWERS_PROGRAM), QStringList{"check"} + names);
        if (!process.waitForFinished(120000) || process.exitCode() != 1) {
            state.SkipWithError("cryva-answers check did not finish with status 1");
            break;
        }
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_CheckTenThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

constexpr int kRows = 5000;

// A silent lab template and a table of one computer a row, with a quoted
// field in every row as spreadsheets write them.
void makeTable(const QString& folder) {
    RuntimeDetailsStruct lab = modRuntimeDetails::DefaultRuntimeDetails();
    lab.bSilent = true;
    lab.bEncryption = false;
    lab.sUserName = "labadmin";
    lab.sPassword = "template";
    lab.sCXGroup = "Library";
    lab.sRARarID = "template";
    QFile base(folder + QStringLiteral("/lab.txt"));
    if (base.open(QIODevice::WriteOnly))
        base.write(modRuntimeDetails::BuildAnswerText(lab).toUtf8());
    QByteArray table =
        "\xEF\xBB\xBF"
        "file,RARarID,username,password\r\n";
    for (int i = 0; i < kRows; ++i)
        table += QStringLiteral("pc%1.txt,rar%1,\"Lab, Admin\",pw%1\r\n")
                     .arg(i, 4, 10, QChar(u'0'))
                     .toUtf8();
    QFile out(folder + QStringLiteral("/computers.csv"));
    if (out.open(QIODevice::WriteOnly)) out.write(table);
}

void BM_BatchFiveThousandRows(benchmark::State& state) {
    QTemporaryDir dir;
    makeTable(dir.path());
    int run = 0;
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(CRYVA_ANSWERS_PROGRAM),
                      {"batch", "computers.csv", "--from", "lab.txt", "-o",
                       QStringLiteral("out%1").arg(run++)});
        if (!process.waitForFinished(300000) || process.exitCode() != 0) {
            state.SkipWithError("cryva-answers batch did not finish with status 0");
            break;
        }
    }
    state.counters["rows"] = kRows;
    state.counters["per_row"] = benchmark::Counter(
        kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BatchFiveThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
