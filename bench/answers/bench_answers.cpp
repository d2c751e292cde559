// Baseline for reading an answer file into the record and writing it back.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "answers/modRuntimeDetails.h"
#include "common/modFiles.h"

namespace {
using namespace modRuntimeDetails;

// A filled-in answer file as the editor writes it.
FileItem writeSample(const QTemporaryDir& dir) {
    // Resetting first gives every field not set below its default, whatever an earlier run left in
    // the shared RuntimeDetails record that BuildAnswerOutput writes from.
    ResetRuntimeDetailsToDefaults();
    RuntimeDetails.bSilent = true;
    RuntimeDetails.sUserName = "admin";
    RuntimeDetails.sPassword = "secret";
    RuntimeDetails.sRARarID = "R-12345";
    RuntimeDetails.sCXGroup = "Engineering";
    RuntimeDetails.sCXSubgroup = "Laptops";
    RuntimeDetails.sPostEncryptionApp = "/Applications/Self Service.app";
    const FileItem file(dir.filePath("answers.txt"));
    QString error;
    modFiles::WriteFile(file, BuildAnswerOutput(), error);
    return file;
}

void BM_ReadAnswerFile(benchmark::State& state) {
    QTemporaryDir dir;
    const FileItem file = writeSample(dir);
    for (auto _ : state) {
        // Resetting on each pass makes every read start from the same defaults rather than from
        // the previous read's values.
        ResetRuntimeDetailsToDefaults();
        AssignRuntimeDetails(file);
        benchmark::DoNotOptimize(RuntimeDetails.bSilent);
    }
}
BENCHMARK(BM_ReadAnswerFile);

void BM_BuildAnswerOutput(benchmark::State& state) {
    QTemporaryDir dir;
    // Called only to fill RuntimeDetails, which BuildAnswerOutput turns into text; the file it
    // writes is not used here.
    writeSample(dir);
    for (auto _ : state) benchmark::DoNotOptimize(BuildAnswerOutput());
}
BENCHMARK(BM_BuildAnswerOutput);

void BM_WriteAnswerFile(benchmark::State& state) {
    QTemporaryDir dir;
    const FileItem file = writeSample(dir);
    QString error;
    // Each pass rebuilds the text from the record and rewrites the same file, so the time covers
    // building as well as writing.
    for (auto _ : state)
        benchmark::DoNotOptimize(modFiles::WriteFile(file, BuildAnswerOutput(), error));
}
BENCHMARK(BM_WriteAnswerFile);
}  // namespace

BENCHMARK_MAIN();
