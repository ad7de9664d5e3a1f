// SPDX-License-Identifier: GPL-3.0-or-later
// Times brevolium-cli beside its yardsticks on one generated tree of N files and prints a table
// of the figures with their ratios, the runs of each round interleaved so that a busy machine
// slows every program alike; each figure is the least of its rounds:
//   preview: brevolium-cli --folders files DIR   beside   find -printf '%s %T@ %p\n', find -type f
//   pass:    --prefix x_ --apply (journal on)    beside   raw_rename_loop, mmv, perl rename
//            --apply --no-journal, and --undo of the journaled pass, run right after it
// mmv and perl rename are timed when installed; a missing one is named with the reason.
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

// One command line, run with its output thrown away in the given folder (empty: here).
struct Command {
    std::vector<std::string> arguments;
    std::string folder;
};

struct Program {
    std::string label;
    Command command;
    std::vector<RunFigures> runs;
};

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// wait4 gives the child's own CPU time and peak memory; the wall time includes its start.
RunFigures Run(const Command& command) {
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    RunFigures figures;
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        if (!command.folder.empty() && chdir(command.folder.c_str()) != 0)
            _exit(126);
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

// Whether a program of that name is on PATH.
bool Installed(const char* name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        if (end == folders.size())
            return false;
        start = end + 1;
    }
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

// The least of the runs: the run least disturbed by the rest of the machine.
RunFigures Best(const Program& program) {
    RunFigures best = program.runs.front();
    for (const RunFigures& run : program.runs) {
        best.wallSeconds = std::min(best.wallSeconds, run.wallSeconds);
        best.cpuSeconds = std::min(best.cpuSeconds, run.cpuSeconds);
        best.peakKilobytes = std::max(best.peakKilobytes, run.peakKilobytes);
        best.status = best.status != 0 ? best.status : run.status;
    }
    return best;
}

void PrintRun(const Program& program, const RunFigures& run, size_t round) {
    std::printf("  %-22s round %zu: %7.3f s wall %7.3f s cpu %8.1f MB%s\n", program.label.c_str(),
                round + 1, run.wallSeconds, run.cpuSeconds,
                static_cast<double>(run.peakKilobytes) / 1024.0,
                run.status == 0 ? "" : "  (failed)");
}

// Runs the groups of each round, the groups in turn forward and backward so that none always
// meets the cache state another left. The programs of a group run together in their order: an
// undo right after the pass it undoes.
void Measure(const char* work, int count, int rounds, std::vector<std::vector<Program*>>& groups) {
    std::printf("%s, %d files, %d rounds:\n", work, count, rounds);
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < groups.size(); ++k) {
            for (Program* program : groups[round % 2 ? groups.size() - 1 - k : k]) {
                program->runs.push_back(Run(program->command));
                PrintRun(*program, program->runs.back(), static_cast<size_t>(round));
                std::fflush(stdout);
            }
        }
    }
}

std::string Seconds(const RunFigures& run) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f s (%.3f cpu)%s", run.wallSeconds, run.cpuSeconds,
                  run.status == 0 ? "" : " FAILED");
    return text;
}

// "label 1.234 s (1.200 cpu): 1.05x wall, 1.02x cpu": ours against that reference.
std::string Beside(const Program& ours, const Program& reference) {
    const RunFigures a = Best(ours), b = Best(reference);
    char text[160];
    std::snprintf(text, sizeof text, "%s %s: %.2fx wall, %.2fx cpu", reference.label.c_str(),
                  Seconds(b).c_str(), a.wallSeconds / b.wallSeconds, a.cpuSeconds / b.cpuSeconds);
    return text;
}

// "what 1.02x wall, 1.01x cpu": the ratio alone, where both figures stand in the table.
std::string Ratio(const char* what, const Program& first, const Program& second) {
    const RunFigures a = Best(first), b = Best(second);
    char text[160];
    std::snprintf(text, sizeof text, "%s %.2fx wall, %.2fx cpu", what,
                  a.wallSeconds / b.wallSeconds, a.cpuSeconds / b.cpuSeconds);
    return text;
}

void PrintTableRow(const char* work, const Program& ours, const std::vector<std::string>& notes) {
    const RunFigures best = Best(ours);
    std::printf("| %s | %s, peak %.1f MB |", work, Seconds(best).c_str(),
                static_cast<double>(best.peakKilobytes) / 1024.0);
    for (size_t i = 0; i < notes.size(); ++i)
        std::printf("%s %s", i ? ";" : "", notes[i].c_str());
    std::printf(" |\n");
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
    Run({{"find", root, "-type", "f"}, {}}); // warms the caches for everyone
    const char* other = std::getenv("BENCH_OTHER_CLI");

    Program preview{"brevolium-cli", {{cli, "--folders", "files", root}, {}}, {}};
    Program findPrintf{
        "find -printf", {{"find", root, "-type", "f", "-printf", "%s %T@ %p\\n"}, {}}, {}};
    Program findNames{"find -type f", {{"find", root, "-type", "f"}, {}}, {}};
    Program otherPreview{"other cli", {{other ? other : "", "--folders", "files", root}, {}}, {}};
    std::vector<std::vector<Program*>> previewGroups = {{&preview}, {&findPrintf}, {&findNames}};
    if (other)
        previewGroups.push_back({&otherPreview});
    Measure("preview", count, rounds, previewGroups);

    // Every program adds x_ to every file name; the undo runs in the tree, so that it finds
    // the pass before it as the latest one there.
    const std::vector<std::string> apply = {cli,        "--folders", "files",  root,
                                            "--prefix", "x_",        "--apply"};
    std::vector<std::string> applyBare = apply;
    applyBare.push_back("--no-journal");
    Program pass{"--apply", {apply, {}}, {}};
    Program undo{"--undo", {{cli, "--undo"}, root}, {}};
    Program bare{"--apply --no-journal", {applyBare, {}}, {}};
    Program raw{"raw loop", {{BENCH_RAW_LOOP_PATH, root, "x_"}, {}}, {}};
    Program mmv{"mmv", {{"mmv", "-m", root + "/*/*/*", root + "/#1/#2/x_#3"}, {}}, {}};
    Program perlRename{
        "perl rename",
        {{"sh", "-c", "find \"$0\" -type f -print0 | rename -0 -d 's/^/x_/'", root}, {}},
        {}};
    Program otherPass{
        "other cli --apply",
        {{other ? other : "", "--folders", "files", root, "--prefix", "x_", "--apply"}, {}},
        {}};
    std::vector<std::vector<Program*>> passGroups = {{&pass, &undo}, {&raw}, {&bare}};
    std::vector<std::string> skipped;
    if (Installed("mmv"))
        passGroups.push_back({&mmv});
    else
        skipped.push_back("mmv not timed: not installed (apt-get install mmv)");
    // Debian's "rename" is the perl one; util-linux's takes other arguments.
    if (Installed("rename") && Installed("file-rename"))
        passGroups.push_back({&perlRename});
    else
        skipped.push_back("perl rename not timed: not installed (apt-get install rename)");
    if (other)
        passGroups.push_back({&otherPass});
    Measure("pass", count, rounds, passGroups);

    std::printf("\nN=%d, least of %d interleaved rounds; ratios: brevolium-cli / reference\n\n",
                count, rounds);
    std::printf("| work | brevolium-cli | reference |\n|---|---|---|\n");
    PrintTableRow("preview `--folders files DIR`", preview,
                  {Beside(preview, findPrintf), Beside(preview, findNames)});
    std::vector<std::string> passNotes = {Beside(pass, raw)};
    for (const Program* program : {&mmv, &perlRename})
        if (!program->runs.empty())
            passNotes.push_back(Beside(pass, *program));
    PrintTableRow("`--prefix x_ --apply` (journal on)", pass, passNotes);
    PrintTableRow("`--apply --no-journal`", bare,
                  {Beside(bare, raw), Ratio("journal on / off:", pass, bare)});
    PrintTableRow("`--undo` of that pass", undo,
                  {Ratio("undo / pass:", undo, pass), Beside(undo, raw)});
    if (other) {
        PrintTableRow("other cli preview", otherPreview, {Beside(otherPreview, findPrintf)});
        PrintTableRow("other cli --apply", otherPass, {Beside(otherPass, raw)});
    }
    for (const std::string& line : skipped)
        std::printf("%s\n", line.c_str());

    nftw(root.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
    nftw(state.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
    bool failed = false;
    for (const Program* program : {&preview, &findPrintf, &findNames, &otherPreview, &pass, &undo,
                                   &bare, &raw, &mmv, &perlRename, &otherPass})
        for (const RunFigures& run : program->runs)
            failed = failed || run.status != 0;
    return failed ? 1 : 0;
}
