#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Prints Google Benchmark's usual table and keeps each run's real time (the
// median of a repeated one), so that the program can print the ratios its
// targets are stated in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override;

    // Real time of a benchmark in nanoseconds per iteration; negative when
    // it did not run.
    double nanoseconds(const std::string& name) const;
    // Prints "what  measured  limit  met|OVER" for numerator / denominator.
    void ratio(const std::string& what, const std::string& numerator, const std::string& denominator,
        double limit) const;
    // Prints "what  measured ms  limit ms  met|OVER" for one benchmark.
    void time(const std::string& what, const std::string& name, double limitMilliseconds) const;

private:
    std::map<std::string, double> nanoseconds_;
};
