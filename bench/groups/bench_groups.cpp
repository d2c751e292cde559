// Loading the group list against the floor: the same file read and split into
// lines, in the same run. A university's file can list many thousands of
// groups; the goals are a load within 25 times the floor on both paths (the
// web copy and the delivered copy), growing linearly to 200,000 groups, under
// 3 bytes of memory per byte read, and a reading that gives up within 50 ms of
// being told to stop.
//
// Each path runs as start-up runs it: the group-source choice reads the copy
// (from a file, for both paths), checks the web copy's marker line, reads the
// list and guesses the group from the network ranges; the only range that
// holds the machine's address is the last one, so the guess walks them all.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "../support/GroupFiles.h"
#include "../support/HeapMeter.h"
#include "common/FileItem.h"
#include "common/SizeBounds.h"
#include "groups/GroupSourceChoice.h"
#include "groups/LocalGroups.h"

namespace {
using GroupFiles::GroupFile;
using GroupFiles::kSubGroups;

// The generated files, one per size, written once.
class Files {
public:
    static const QString& path(int groups) {
        static Files files;
        auto it = files.m_paths.find(groups);
        if (it == files.m_paths.end()) {
            const QString path = files.m_dir.filePath(QStringLiteral("groups-%1.txt").arg(groups));
            QFile out(path);
            if (out.open(QIODevice::WriteOnly)) out.write(GroupFile(groups));
            it = files.m_paths.emplace(groups, path).first;
        }
        return it->second;
    }

private:
    QTemporaryDir m_dir;
    std::map<int, QString> m_paths;
};

QByteArray ReadFile(const QString& path) {
    return FileItem(path).readAll(qint64(1) << 30).value_or(QByteArray());
}

// The floor: the file read and split into lines, each line looked at once.
qsizetype ReadAndSplit(const QString& path) {
    const QByteArray bytes = ReadFile(path);
    qsizetype lines = 0;
    qsizetype longest = 0;
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', end - at));
        if (!lineEnd) lineEnd = end;
        longest = std::max<qsizetype>(longest, lineEnd - at);
        ++lines;
        at = lineEnd + 1;
    }
    benchmark::DoNotOptimize(longest);
    return lines;
}

GroupSourceSeams Seams(const QString& path, bool web) {
    GroupSourceSeams seams;
    const auto read = [path] { return GroupFileCopy(ReadFile(path)); };
    if (web)
        seams.fetchWebCopy = read;
    else
        seams.readDeliveredCopy = read;
    seams.localAddresses = [] { return QStringList{"192.168.1.5", "203.0.113.7"}; };
    return seams;
}

// One load as start-up makes it; false when the result is not the expected one.
bool Load(const QString& path, int groups, bool web) {
    GroupSourceChoice choice = GroupSourceChoice::FillList(Seams(path, web));
    choice.runAll();
    const GroupSourceResult& r = choice.result();
    return r.groups.Count == groups &&
           r.listSource == (web ? GroupListSource::WebCopy : GroupListSource::DeliveredCopy) &&
           r.preselect.group == QStringLiteral("D%1").arg(groups) &&
           r.groups.SubGroups(groups).size() == kSubGroups + 1;
}

void BM_Floor(benchmark::State& state) {
    const QString& path = Files::path(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadAndSplit(path));
    state.SetComplexityN(state.range(0));
}

void LoadPath(benchmark::State& state, bool web) {
    const int groups = int(state.range(0));
    const QString& path = Files::path(groups);
    for (auto _ : state) {
        if (!Load(path, groups, web)) {
            state.SkipWithError("wrong result");
            break;
        }
    }
    state.SetComplexityN(groups);
    // The heap at the peak of one more load, the file's bytes included.
    const std::size_t before = HeapMeter::InUse();
    HeapMeter::ResetPeak();
    Load(path, groups, web);
    const double fileBytes = double(QFile(path).size());
    state.counters["heap_per_byte"] = double(HeapMeter::Peak() - before) / fileBytes;
    state.counters["MB"] = fileBytes / 1e6;
}

void BM_WebCopy(benchmark::State& state) {
    LoadPath(state, true);
}
void BM_DeliveredCopy(benchmark::State& state) {
    LoadPath(state, false);
}

#define GROUP_SIZES ->Arg(25'000)->Arg(50'000)->Arg(100'000)->Arg(200'000)
BENCHMARK(BM_Floor) GROUP_SIZES->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WebCopy) GROUP_SIZES->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DeliveredCopy) GROUP_SIZES->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The largest list the bound lets in: read, then told to stop a few
// milliseconds into its reading; the time from the stop to the return.
void BM_StopLatencyAtTheBound(benchmark::State& state) {
    int groups = 1000;
    while (GroupFile(groups * 2).size() <= SizeBounds::kGroupFile) groups *= 2;
    while (GroupFile(groups + 5000).size() <= SizeBounds::kGroupFile) groups += 5000;
    const QByteArray bytes = GroupFile(groups);
    double worstMs = 0;
    double fullMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LocalGroups whole;
        whole.ReadGroupFile(bytes);
        fullMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();

        std::atomic<bool> stop{false};
        std::atomic<std::chrono::steady_clock::time_point::rep> stoppedAt{0};
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stoppedAt = std::chrono::steady_clock::now().time_since_epoch().count();
            stop = true;
        });
        LocalGroups list;
        const bool completed = list.ReadGroupFile(bytes, [&] { return stop.load(); });
        const auto returned = std::chrono::steady_clock::now();
        stopper.join();
        if (completed) continue;  // finished before the stop came
        const auto waited = returned.time_since_epoch().count() - stoppedAt.load();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::duration(waited))
                                        .count());
    }
    state.counters["groups"] = groups;
    state.counters["MB"] = double(bytes.size()) / 1e6;
    state.counters["full_read_ms"] = fullMs;
    state.counters["worst_stop_ms"] = worstMs;
}
BENCHMARK(BM_StopLatencyAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(10);

// Prints, after the runs, each path's time as a multiple of the floor's at
// the same size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            m_times[name.substr(0, slash)][std::atoi(name.c_str() + slash + 1)] =
                run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto& floor = m_times["BM_Floor"];
        std::printf("\nCPU time against the floor (file read and split, same run; goal <= 25x):\n");
        for (const char* path : {"BM_WebCopy", "BM_DeliveredCopy"}) {
            for (const auto& [size, time] : m_times[path]) {
                const auto f = floor.find(size);
                if (f == floor.end() || f->second <= 0) continue;
                std::printf("  %-18s %7d groups: %6.1fx\n", path, size, time / f->second);
            }
        }
        if (!HeapMeter::Available()) std::printf("(heap_per_byte needs glibc: reads 0 here)\n");
    }

private:
    std::map<std::string, std::map<int, double>> m_times;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
