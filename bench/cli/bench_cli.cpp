// `cryva-answers check` over 10,000 answer files in one folder, the way a
// script checks a lab's files: one run of the real program, every file named
// on its command line. Goal: under a second.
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
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
