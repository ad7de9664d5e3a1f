// SPDX-License-Identifier: GPL-3.0-or-later
// Times brevolium-cli beside its yardsticks on one generated tree of N files, the runs of each
// round interleaved so that a busy machine slows every program alike:
//   preview: brevolium-cli --folders files DIR   against   find DIR -type f -printf ...
//   pass:    brevolium-cli --folders files DIR --prefix x_ --apply   against   raw_rename_loop
// Usage: bench_pass [N] [ROUNDS] [DIR]. N defaults to 100000, ROUNDS to 3; the tree is made
// under DIR (default /tmp) and removed afterwards. BREVOLIUM_CLI names another program to time;
// BENCH_OTHER_CLI adds a second build of it to every round (an earlier version, say).
// Every pass adds its prefix to every file, so names grow by two characters each pass.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunFigures {
    double wallSeconds = 0;
    double cpuSeconds = 0; // user + system of the child
    long peakKilobytes = 0;
    int status = 0;
};

struct Program {
    std::string label;
    std::vector<std::string> arguments;
    std::vector<RunFigures> runs;
};

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Runs the program with its output thrown away; wait4 gives its own CPU time and peak memory.
RunFigures Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    RunFigures figures;
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    rusage usage{};
    wait4(child, &figures.status, 0, &usage);
    figures.wallSeconds = Now() - start;
    figures.cpuSeconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    figures.peakKilobytes = usage.ru_maxrss;
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// 100 files per folder, folders two deep, names in mixed case, as bench_gather makes them.
bool MakeTree(const std::string& root, int count) {
    std::string folder;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            const std::string set = root + "/Set" + std::to_string(i / 10000);
            folder = set + "/part" + std::to_string(i / 100 % 100);
            mkdir(set.c_str(), 0755);
            if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
        const std::string name = folder + (i % 2 ? "/IMG_" : "/img_") + std::to_string(i) + ".jpg";
        const int fd = open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        close(fd);
    }
    return true;
}

int RemoveOne(const char* path, const struct stat*, int, FTW*) {
    return remove(path);
}

void PrintRound(const std::vector<Program>& programs, size_t round) {
    for (const Program& program : programs) {
        const RunFigures& run = program.runs[round];
        std::printf("  %-14s round %zu: %7.3f s wall %7.3f s cpu %8.1f MB%s\n",
                    program.label.c_str(), round + 1, run.wallSeconds, run.cpuSeconds,
                    static_cast<double>(run.peakKilobytes) / 1024.0,
                    run.status == 0 ? "" : "  (failed)");
    }
}

// Medians of each program, and the first program's ratio to each other one.
void PrintSummary(const char* work, int count, const std::vector<Program>& programs) {
    std::vector<double> walls, cpus;
    for (const Program& program : programs) {
        std::vector<double> wall, cpu;
        long peak = 0;
        for (const RunFigures& run : program.runs) {
            wall.push_back(run.wallSeconds);
            cpu.push_back(run.cpuSeconds);
            peak = std::max(peak, run.peakKilobytes);
        }
        walls.push_back(Median(wall));
        cpus.push_back(Median(cpu));
        std::printf("%s N=%d %-14s median %7.3f s wall %7.3f s cpu, peak %8.1f MB\n", work, count,
                    program.label.c_str(), walls.back(), cpus.back(),
                    static_cast<double>(peak) / 1024.0);
    }
    for (size_t i = 1; i < programs.size(); ++i)
        std::printf("%s N=%d %s / %s: %.2fx wall, %.2fx cpu\n", work, count,
                    programs[0].label.c_str(), programs[i].label.c_str(), walls[0] / walls[i],
                    cpus[0] / cpus[i]);
}

void Measure(const char* work, int count, int rounds, std::vector<Program>& programs) {
    std::printf("%s, %d files, %d rounds:\n", work, count, rounds);
    for (int round = 0; round < rounds; ++round) {
        // Alternate who goes first, so neither always meets the other's cache state.
        for (size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[round % 2 ? programs.size() - 1 - k : k];
            program.runs.push_back(Run(program.arguments));
        }
        PrintRound(programs, static_cast<size_t>(round));
        std::fflush(stdout);
    }
    PrintSummary(work, count, programs);
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string base = argc > 3 ? argv[3] : "/tmp";
    if (count < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_pass [N] [ROUNDS] [DIR]\n");
        return 2;
    }
    const char* cliFromEnvironment = std::getenv("BREVOLIUM_CLI");
    const std::string cli = cliFromEnvironment ? cliFromEnvironment : BENCH_CLI_PATH;
    std::string root = base + "/bench_pass.XXXXXX";
    if (!mkdtemp(root.data()) || !MakeTree(root, count)) {
        std::fprintf(stderr, "could not make the tree under %s\n", base.c_str());
        return 1;
    }
    // The journals of the timed passes go beside the tree, not into the user's home.
    std::string state = base + "/bench_pass_state.XXXXXX";
    if (!mkdtemp(state.data()) || setenv("XDG_STATE_HOME", state.c_str(), 1) != 0) {
        std::fprintf(stderr, "could not make the journal folder under %s\n", base.c_str());
        return 1;
    }
    std::printf("tree of %d files under %s; program %s\n", count, root.c_str(), cli.c_str());
    Run({"find", root, "-type", "f"}); // warms the caches for everyone

    std::vector<Program> preview = {
        {"brevolium-cli", {cli, "--folders", "files", root}, {}},
        {"find -printf", {"find", root, "-type", "f", "-printf", "%s %T@ %p\n"}, {}},
    };
    const char* other = std::getenv("BENCH_OTHER_CLI");
    if (other)
        preview.push_back({"other cli", {other, "--folders", "files", root}, {}});
    Measure("preview", count, rounds, preview);

    std::vector<Program> pass = {
        {"brevolium-cli", {cli, "--folders", "files", root, "--prefix", "x_", "--apply"}, {}},
        {"raw loop", {BENCH_RAW_LOOP_PATH, root, "x_"}, {}},
    };
    if (other)
        pass.push_back(
            {"other cli", {other, "--folders", "files", root, "--prefix", "x_", "--apply"}, {}});
    Measure("pass", count, rounds, pass);

    nftw(root.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
    nftw(state.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
    bool failed = false;
    for (const std::vector<Program>* programs : {&preview, &pass})
        for (const Program& program : *programs)
            for (const RunFigures& run : program.runs)
                failed = failed || run.status != 0;
    return failed ? 1 : 0;
}
