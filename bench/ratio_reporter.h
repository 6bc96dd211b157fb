// A console reporter that also keeps each benchmark's processor time per
// iteration (less disturbed than wall time on a shared machine), so a program
// can print ratios between its benchmarks at the end. It keeps the wall time
// instead where the work is done on other threads as well (OpenGL drawn by a
// software renderer), which the main thread's processor time leaves out.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

class CRatioReporter final : public benchmark::ConsoleReporter {
public:
    enum class ETime { Processor, Wall };
    // Coloured on a terminal only, as the library's own reporter.
    explicit CRatioReporter(ETime kept = ETime::Processor)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), kept_(kept) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median of them (reported after the runs).
        for (const Run& run : runs) {
            const double time = kept_ == ETime::Wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = time;
            else if (!run.error_occurred && run.aggregate_name == "median")
                times[run.run_name.str()] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "  label   ratio" when both benchmarks ran.
    void PrintRatio(const std::string& label, const std::string& numerator,
                    const std::string& denominator) const {
        const auto top = times.find(numerator);
        const auto bottom = times.find(denominator);
        if (top != times.end() && bottom != times.end() && bottom->second > 0)
            std::printf("  %-24s %8.2f\n", label.c_str(), top->second / bottom->second);
    }

    std::map<std::string, double> times;

private:
    ETime kept_;
};
