// Start-up time and peak memory of Ovalune against a minimal Qt window: median of alternating runs.
//
// Each run spawns a probe and times it from just before the spawn to the line the
// probe writes after its window's first paint; the peak resident memory comes from
// the child's rusage. Needs a display (bench/run.sh starts Xvfb).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds;
    double peakMegabytes;
};

Run RunOnce(const std::string& probe, const char* argument = nullptr) {
    int out[2];
    if (::pipe(out) != 0) std::perror("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(argument), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ) != 0) std::perror("spawn");
    ::close(out[1]);
    char line[64];
    const ssize_t n = ::read(out[0], line, sizeof line);  // blocks until the first paint
    const auto painted = std::chrono::steady_clock::now();
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s failed\n", probe.c_str());
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    const int runs = argc > 2 ? std::stoi(argv[2]) : 15;
    const std::string minimal = dir + "/startup_probe_minimal", ovalune = dir + "/startup_probe_ovalune";
    RunOnce(minimal);  // warm the page cache for all three
    RunOnce(minimal, "text");
    RunOnce(ovalune);
    std::vector<double> emptyMs, emptyMb, textMs, textMb, ovaluneMs, ovaluneMb;
    for (int i = 0; i < runs; ++i) {
        const Run e = RunOnce(minimal), t = RunOnce(minimal, "text"), o = RunOnce(ovalune);
        emptyMs.push_back(e.milliseconds);
        emptyMb.push_back(e.peakMegabytes);
        textMs.push_back(t.milliseconds);
        textMb.push_back(t.peakMegabytes);
        ovaluneMs.push_back(o.milliseconds);
        ovaluneMb.push_back(o.peakMegabytes);
    }
    std::printf("runs: %d each, interleaved; medians\n", runs);
    std::printf("empty Qt window:        %6.1f ms to first paint, peak %5.1f MB\n", Median(emptyMs), Median(emptyMb));
    std::printf("Qt window with a label: %6.1f ms to first paint, peak %5.1f MB\n", Median(textMs), Median(textMb));
    std::printf("ovalune:                %6.1f ms to first paint, peak %5.1f MB\n", Median(ovaluneMs), Median(ovaluneMb));
    std::printf("ratio to the empty window: %.2f, to the window with a label: %.2f (goal <= 1.15)\n",
                Median(ovaluneMs) / Median(emptyMs), Median(ovaluneMs) / Median(textMs));
    std::printf("memory above the empty window: %.1f MB (goal <= 10)\n", Median(ovaluneMb) - Median(emptyMb));
}
