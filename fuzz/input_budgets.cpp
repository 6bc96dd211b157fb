/*
 * Measures what one fuzz input makes the process spend, and aborts with a line naming any measure
 * past its bound. Each measuring class takes a reading when it is made, and its Get returns the
 * growth since then: bytes written (from /proc/self/io), process and system processor time, and
 * the session log's size. Peak memory comes from allocator hooks in sanitizer builds, and
 * otherwise from the resident high-water mark in /proc/self/status. The check functions compare a
 * measure with its bound, and time bounds are first multiplied by this build's scale, where 0
 * means the time is only shown. CTickWork and CLoadWork bundle readings and choose the bounds; a
 * tick that started the level gets the load's time bound.
 */
#include "fuzz/input_budgets.h"

#include "runtime/engine.h"
#include "world/level/level.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature.
#define KORVA_FUZZ_HEAP_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KORVA_FUZZ_HEAP_HOOKS)
// Other compilers give the macro instead; the guard keeps the name from being defined twice.
#define KORVA_FUZZ_HEAP_HOOKS 1
#endif

#ifdef KORVA_FUZZ_HEAP_HOOKS
// The sanitizers' allocator interface (sanitizer/allocator_interface.h,
// which not every compiler installs).
extern "C" {
// The hooks installed here run on every allocation and release in the process, from any thread.
int __sanitizer_install_malloc_and_free_hooks(void (*allocation)(const volatile void*, std::size_t),
                                              void (*release)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* pointer);
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace {

// How the time bounds hold in this build (see fuzz/input_budgets.h): as
// they stand, scaled for the sanitizers, or shown only (0).
#if !defined(__OPTIMIZE__)
constexpr double kTimeScale = 0;
// A scale of 0 makes CheckScaledTime print the time but never abort.
constexpr double kSystemTimeScale = 0;
#elif defined(KORVA_FUZZ_HEAP_HOOKS)
constexpr double kTimeScale = kSanitizerTimeScale;
constexpr double kSystemTimeScale = kSanitizerSystemTimeScale;
#else
constexpr double kTimeScale = 1;
constexpr double kSystemTimeScale = 1;
#endif

// A number after a name in one of the kernel's /proc files of this
// process ("wchar: 123", "VmHWM:  456 kB"); 0 when there is none.
std::uint64_t ReadProcNumber(const char* file, const char* name) {
    // Without /proc the file fails to open, and every measure read through it is 0.
    std::FILE* in = std::fopen(file, "r");
    if (!in)
        return 0;
    char line[256];
    std::uint64_t number = 0;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, in)) {
        if (std::strncmp(line, name, length) == 0) {
            // Only a line beginning with the name matches; strtoull skips the spaces and stops at
            // " kB", so "VmHWM:    456 kB" gives 456.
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
// This can go below zero when blocks allocated before counting began are freed. The peak only
// records rises above the starting 0.
std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};

void CountAllocation(const volatile void*, std::size_t size) {
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    const std::int64_t now = g_inUse.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
                             static_cast<std::int64_t>(size);
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads peak, so the loop ends once the stored peak is at
    // least now. Of two threads reaching 10 and 12 at once, 12 stays.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void CountRelease(const volatile void* pointer) {
    // The release hook also sees free(nullptr).
    if (!g_counting.load(std::memory_order_relaxed) || !pointer)
        return;
    const void* const block = const_cast<const void*>(pointer);
    // The release hook is given no size, so the allocator is asked for the block's size, and only
    // for blocks it owns.
    if (__sanitizer_get_ownership(block))
        g_inUse.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)),
                          std::memory_order_relaxed);
}

void StartCounting() {
    // The function-local static installs the hooks only on the first CPeakMemory; later ones just
    // reset the counters.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);
    (void)installed;
    // The counters are zeroed before counting is switched on, so the hooks never add to the
    // previous input's totals.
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
    // /proc/self/status gives kilobytes.
    g_residentAtStart = ReadProcNumber("/proc/self/status", "VmRSS:") * 1024;
    g_markAtStart = ReadProcNumber("/proc/self/status", "VmHWM:") * 1024;
}

void StopCounting() {}

std::uint64_t PeakSoFar() {
    const std::uint64_t mark = ReadProcNumber("/proc/self/status", "VmHWM:") * 1024;
    // If the reset was refused, say the mark stood at 200 MB with 100 MB resident, a peak of 150
    // MB leaves the mark at 200 and cannot be seen. Only a mark above 200 is known.
    if (mark <= g_markAtStart && g_markAtStart > g_residentAtStart)
        return 0; // not known: the mark stood higher before the input
    return mark > g_residentAtStart ? mark - g_residentAtStart : 0;
}
#endif

bool AreMeasuresShown() {
    // The environment is read once per process.
    static const bool shown = std::getenv("KORVA_FUZZ_MEASURES") != nullptr;
    return shown;
}

double SystemSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Only the system part is taken (ru_stime); a failed getrusage leaves the zeroed struct and
    // gives 0.
    return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

double ProcessorSeconds() {
    timespec now{};
    // This clock counts every thread of the process.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint64_t SessionLogSize() {
    struct stat facts {};
    // A missing log counts as 0 bytes.
    return ::stat(CEngine::kSessionLogPath, &facts) == 0 ? static_cast<std::uint64_t>(facts.st_size) : 0;
}

// A time against its bound in an optimised build, scaled for this build
// (0: not held here).
void CheckScaledTime(const char* what, double seconds, double bound, double scale) {
    if (AreMeasuresShown()) {
        if (scale > 0)
            std::fprintf(stderr, "%s: %.3f s of %.3f s\n", what, seconds, bound * scale);
        else
            std::fprintf(stderr, "%s: %.3f s (%.3f s in an optimised build)\n", what, seconds, bound);
    }
    // The bound is inclusive. With the sanitizer scale of 50, a tick's 0.25 s becomes 12.5 s and a
    // load's 4 s becomes 200 s.
    if (scale == 0 || seconds <= bound * scale)
        return;
    std::fprintf(stderr, "past its budget: %s: %.3f s against %.3f s\n", what, seconds, bound * scale);
    // libFuzzer treats the abort as a crash and keeps the input.
    std::abort();
}

} // namespace

void CheckBudget(const char* what, std::uint64_t measure, std::uint64_t budget) {
    if (AreMeasuresShown())
        std::fprintf(stderr, "%s: %llu of %llu\n", what, static_cast<unsigned long long>(measure),
                     static_cast<unsigned long long>(budget));
    // A measure equal to its budget passes.
    if (measure <= budget)
        return;
    std::fprintf(stderr, "past its budget: %s: %llu against %llu\n", what,
                 static_cast<unsigned long long>(measure), static_cast<unsigned long long>(budget));
    std::abort();
}

void CheckTime(const char* what, double seconds, double bound) {
    CheckScaledTime(what, seconds, bound, kTimeScale);
}

void CheckSystemTime(const char* what, double seconds, double bound) {
    CheckScaledTime(what, seconds, bound, kSystemTimeScale);
}

CWrittenBytes::CWrittenBytes() : start_(WrittenSoFar()) {}

std::uint64_t CWrittenBytes::Get() const { return WrittenSoFar() - start_; }

CPeakMemory::CPeakMemory() { StartCounting(); }

// Counting stops with the object; the hooks stay installed but return at once.
CPeakMemory::~CPeakMemory() { StopCounting(); }

std::uint64_t CPeakMemory::Get() const { return PeakSoFar(); }

CProcessorTime::CProcessorTime() : start_(ProcessorSeconds()) {}

double CProcessorTime::Get() const { return ProcessorSeconds() - start_; }

CSystemTime::CSystemTime() : start_(SystemSeconds()) {}

double CSystemTime::Get() const { return SystemSeconds() - start_; }

CLogBytes::CLogBytes() : start_(SessionLogSize()) {}

std::uint64_t CLogBytes::Get() const {
    const std::uint64_t now = SessionLogSize();
    // Clearing the log can leave the file smaller than at the start: with a start of 5000 bytes
    // and now 100, the result is 0 rather than a wrapped value.
    return now > start_ ? now - start_ : 0; // the console's clear empties the file
}

void CTickWork::Check() const {
    CheckSystemTime("the system time of one tick", system_.Get(), kMostSecondsOneTick);
    CheckTime("the processor time of one tick", time_.Get(), kMostSecondsOneTick);
    CheckBudget("the log bytes of one tick", log_.Get(), kMostLogBytesOneTick);
}

void CTickWork::Check(CEngine& engine) const {
    // If no "game" process exists, or it is not a CLevel, the ordinary tick bounds apply.
    const auto* const level = dynamic_cast<const CLevel*>(engine.FindProcess("game"));
    if (!level || !level->IsStartedThisTick()) {
        Check();
        return;
    }
    CheckSystemTime("the system time of a tick that starts the level", system_.Get(), kMostSecondsOneLoad);
    CheckTime("the processor time of a tick that starts the level", time_.Get(), kMostSecondsOneLoad);
    // Only the time bounds widen; the log is still held to a tick's budget.
    CheckBudget("the log bytes of one tick", log_.Get(), kMostLogBytesOneTick);
}

void CLoadWork::Check(const char* what) const {
    // Each string outlives the check that uses its c_str.
    const std::string time = std::string("the processor time of ") + what;
    CheckTime(time.c_str(), time_.Get(), kMostSecondsOneLoad);
    const std::string bytes = std::string("the bytes written by ") + what;
    CheckBudget(bytes.c_str(), written_.Get(), kMostBytesOneLoadWrites);
}
