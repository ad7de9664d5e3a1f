// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HugePageHeap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePageTunable = "glibc.malloc.hugetlb";
// Set only between the two starts: "-" when GLIBC_TUNABLES was not set, otherwise "=" and
// the user's value.
constexpr const char* kRestartMark = "BREVOLIUM_HEAP_RESTART";

bool SanitizerBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Huge pages are worth asking for only when the kernel gives them on request alone.
bool KernelGivesHugePagesOnRequest() {
    std::FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "re");
    if (!file)
        return false;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read && std::strstr(line, "[madvise]") != nullptr;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// In the program started again: the environment as the user gave it.
void PutBackEnvironment(const std::string& mark) {
    if (mark.size() > 0 && mark[0] == '=')
        setenv(kTunables, mark.c_str() + 1, 1);
    else
        unsetenv(kTunables);
    unsetenv(kRestartMark);
}

} // namespace

std::optional<std::string> TunablesWithHugePageHeap(const std::optional<std::string>& current) {
    const std::string setting = std::string(kHugePageTunable) + "=1";
    if (!current || current->empty())
        return setting;
    // Tunables are name=value pairs joined by ':'.
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(current->find(':', start), current->size());
        const std::string pair = current->substr(start, end - start);
        if (pair.rfind(std::string(kHugePageTunable) + "=", 0) == 0)
            return std::nullopt;
        if (end == current->size())
            break;
        start = end + 1;
    }
    return *current + ":" + setting;
}

void RestartWithHugePageHeap(char** argv) {
    if (const std::optional<std::string> mark = Environment(kRestartMark)) {
        PutBackEnvironment(*mark);
        return;
    }
    if (argv == nullptr || argv[0] == nullptr || SanitizerBuild() ||
        !KernelGivesHugePagesOnRequest())
        return;
    const std::optional<std::string> current = Environment(kTunables);
    const std::optional<std::string> tunables = TunablesWithHugePageHeap(current);
    if (!tunables)
        return;
    const std::string mark = current ? "=" + *current : std::string("-");
    if (setenv(kRestartMark, mark.c_str(), 1) != 0 ||
        setenv(kTunables, tunables->c_str(), 1) != 0) {
        PutBackEnvironment(mark);
        return;
    }
    execv("/proc/self/exe", argv);
    // Not started again (no /proc, say): go on as this program, as the user started it.
    PutBackEnvironment(mark);
}
