// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A figure of this program is the time of one benchmark against another
// measured in the same run: the machine's speed cancels out. The runs are
// printed as usual; the ratios follow them.
namespace benchratio
{

class Reporter final : public benchmark::ConsoleReporter
{
public:
    Reporter()
        : ConsoleReporter(OO_None)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            // Repetitions of one benchmark are averaged.
            Seconds &seconds = m_seconds[run.benchmark_name()];
            seconds.sum += run.real_accumulated_time / double(run.iterations);
            ++seconds.runs;
        }
    }

    // Prints "what: 1.23 (goal at most 2) ok", or with no goal (0) the ratio
    // alone; nothing when either benchmark did not run.
    void printRatio(const char *what, const std::string &measured, const std::string &baseline, double goal = 0) const
    {
        const auto top = m_seconds.find(measured);
        const auto bottom = m_seconds.find(baseline);
        if (top == m_seconds.end() || bottom == m_seconds.end() || bottom->second.sum <= 0)
            return;
        const double ratio = top->second.mean() / bottom->second.mean();
        if (goal > 0)
            std::printf("%s: %.2f (goal at most %g)  %s\n", what, ratio, goal, ratio <= goal ? "ok" : "TOO SLOW");
        else
            std::printf("%s: %.2f\n", what, ratio);
        std::fflush(stdout);
    }

private:
    struct Seconds
    {
        double sum = 0;
        int runs = 0;
        double mean() const { return sum / runs; }
    };
    std::map<std::string, Seconds> m_seconds;
};

} // namespace benchratio
