/*
 * Keeps one time per benchmark name as results come in, then prints them as verdicts against
 * limits. ReportRuns fills the table during the run; ratio and time only look names up in it, so
 * they are for after the run.
 */
#include "bench_report.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A failed run has no time worth keeping, and zero iterations would divide by zero below.
        if (run.error_occurred || run.iterations == 0)
            continue;
        // Of repeated runs, the median stands for them all.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        // Seconds over all iterations become nanoseconds for one: 0.5 s over 1,000 gives 500,000.
        // The key leaves out suffixes such as /repeats:5.
        nanoseconds_[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9;
    }
}

double RatioReporter::nanoseconds(const std::string& name) const
{
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? -1.0 : found->second;
}

void RatioReporter::ratio(const std::string& what, const std::string& numerator, const std::string& denominator,
    double limit) const
{
    const double top = nanoseconds(numerator);
    const double bottom = nanoseconds(denominator);
    // A zero numerator still makes a ratio; a zero denominator cannot.
    if (top < 0 || bottom <= 0) {
        std::printf("%-58s %12s %12.2f not run\n", what.c_str(), "-", limit);
        return;
    }
    const double measured = top / bottom;
    std::printf("%-58s %11.2fx %11.2fx %s\n", what.c_str(), measured, limit, measured <= limit ? "met" : "OVER");
}

void RatioReporter::time(const std::string& what, const std::string& name, double limitMilliseconds) const
{
    const double ns = nanoseconds(name);
    if (ns < 0) {
        std::printf("%-58s %12s %9.3f ms not run\n", what.c_str(), "-", limitMilliseconds);
        return;
    }
    const double ms = ns / 1e6;
    std::printf("%-58s %9.3f ms %9.3f ms %s\n", what.c_str(), ms, limitMilliseconds,
        ms <= limitMilliseconds ? "met" : "OVER");
}
