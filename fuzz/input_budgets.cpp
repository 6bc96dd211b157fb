#include "fuzz/input_budgets.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVA_FUZZ_HEAP_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KORVA_FUZZ_HEAP_HOOKS)
#define KORVA_FUZZ_HEAP_HOOKS 1
#endif

#ifdef KORVA_FUZZ_HEAP_HOOKS
// The sanitizers' allocator interface (sanitizer/allocator_interface.h,
// which not every compiler installs).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocation)(const volatile void*, std::size_t),
                                              void (*release)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* pointer);
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace {

// A number after a name in one of the kernel's /proc files of this
// process ("wchar: 123", "VmHWM:  456 kB"); 0 when there is none.
std::uint64_t ReadProcNumber(const char* file, const char* name) {
    std::FILE* in = std::fopen(file, "r");
    if (!in)
        return 0;
    char line[256];
    std::uint64_t number = 0;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, in)) {
        if (std::strncmp(line, name, length) == 0) {
            number = std::strtoull(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(in);
    return number;
}

std::uint64_t WrittenSoFar() { return ReadProcNumber("/proc/self/io", "wchar:"); }

#ifdef KORVA_FUZZ_HEAP_HOOKS
// The heap in use and its peak, as the allocator's hooks see it (from any
// thread). The hooks stay installed; they count only while a CPeakMemory
// lives.
std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};

void CountAllocation(const volatile void*, std::size_t size) {
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    const std::int64_t now = g_inUse.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
                             static_cast<std::int64_t>(size);
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void CountRelease(const volatile void* pointer) {
    if (!g_counting.load(std::memory_order_relaxed) || !pointer)
        return;
    const void* const block = const_cast<const void*>(pointer);
    if (__sanitizer_get_ownership(block))
        g_inUse.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)),
                          std::memory_order_relaxed);
}

void StartCounting() {
    static const int installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);
    (void)installed;
    g_inUse = 0;
    g_peak = 0;
    g_counting = true;
}

void StopCounting() { g_counting = false; }

std::uint64_t PeakSoFar() { return static_cast<std::uint64_t>(std::max<std::int64_t>(g_peak, 0)); }
#else
// The resident size's high-water mark is reset to the size now by writing
// 5 to clear_refs; where that is refused the mark only rises, and the peak
// is known only when this input raised it.
std::uint64_t g_residentAtStart = 0;
std::uint64_t g_markAtStart = 0;

void StartCounting() {
    const int file = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (file >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(file, "5", 1);
        ::close(file);
    }
    g_residentAtStart = ReadProcNumber("/proc/self/status", "VmRSS:") * 1024;
    g_markAtStart = ReadProcNumber("/proc/self/status", "VmHWM:") * 1024;
}

void StopCounting() {}

std::uint64_t PeakSoFar() {
    const std::uint64_t mark = ReadProcNumber("/proc/self/status", "VmHWM:") * 1024;
    if (mark <= g_markAtStart && g_markAtStart > g_residentAtStart)
        return 0; // not known: the mark stood higher before the input
    return mark > g_residentAtStart ? mark - g_residentAtStart : 0;
}
#endif

} // namespace

void CheckBudget(const char* what, std::uint64_t measure, std::uint64_t budget) {
    static const bool shown = std::getenv("KORVA_FUZZ_MEASURES") != nullptr;
    if (shown)
        std::fprintf(stderr, "%s: %llu of %llu\n", what, static_cast<unsigned long long>(measure),
                     static_cast<unsigned long long>(budget));
    if (measure <= budget)
        return;
    std::fprintf(stderr, "past its budget: %s: %llu against %llu\n", what,
                 static_cast<unsigned long long>(measure), static_cast<unsigned long long>(budget));
    std::abort();
}

CWrittenBytes::CWrittenBytes() : start_(WrittenSoFar()) {}

std::uint64_t CWrittenBytes::Get() const { return WrittenSoFar() - start_; }

CPeakMemory::CPeakMemory() { StartCounting(); }

CPeakMemory::~CPeakMemory() { StopCounting(); }

std::uint64_t CPeakMemory::Get() const { return PeakSoFar(); }

CTickWork::CTickWork() { CScriptWork::ForgetMost(); }

void CTickWork::Check() const {
    CheckBudget("the scripts' work in one tick", static_cast<std::uint64_t>(CScriptWork::GetMostInTick()),
                static_cast<std::uint64_t>(kMostScriptWorkOneTick));
}
