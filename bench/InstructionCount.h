// Instruction counts of the timed steps, for a machine too loaded for wall times: each step counted by callgrind under its own name.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TAVRIN_BENCH_CALLGRIND 1
#endif

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace scriptbench {

// Under `valgrind --tool=callgrind --collect-atstart=no` only what runs while
// one of these lives is counted; outside valgrind it costs nothing.
class CountedSpan {
public:
    CountedSpan()
    {
#ifdef TAVRIN_BENCH_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    CountedSpan(const CountedSpan&) = delete;
    CountedSpan& operator=(const CountedSpan&) = delete;
    ~CountedSpan()
    {
#ifdef TAVRIN_BENCH_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
};

// What was counted since the last dump is written out as RUNS runs of the named step, and the count
// starts again from zero.
inline void DumpCounted(const std::string& name, int runs = 1)
{
#ifdef TAVRIN_BENCH_CALLGRIND
    // Kept in a variable: the request reads the text after the statement that takes its address.
    const std::string step = name + " " + std::to_string(runs);
    CALLGRIND_DUMP_STATS_AT(step.c_str());
#else
    (void)name;
    (void)runs;
#endif
}

// The instructions and the number of runs of every step named in the dumps
// that callgrind wrote as OUT.1, OUT.2, ... for --callgrind-out-file=OUT.
struct StepCounts {
    std::map<std::string, std::uint64_t> instructions;
    std::map<std::string, int> runs;
    // Each dump's count a run, in the order of the dumps.
    std::map<std::string, std::vector<double>> samples;

    double PerRun(const std::string& name) const
    {
        const auto found = runs.find(name);
        return found == runs.end() || found->second == 0
                   ? 0
                   : static_cast<double>(instructions.at(name)) / found->second;
    }
};

inline StepCounts ReadStepCounts(const std::string& out)
{
    StepCounts counts;
    for (int part = 1;; ++part) {
        std::ifstream dump(out + "." + std::to_string(part));
        if (!dump)
            break;
        const std::string trigger = "desc: Trigger: Client Request: ";
        std::string name;
        int runs = 0;
        std::uint64_t total = 0;
        for (std::string line; std::getline(dump, line);) {
            if (line.rfind(trigger, 0) == 0) {
                const std::string step = line.substr(trigger.size());
                name = step.substr(0, step.rfind(' '));
                runs = std::stoi(step.substr(step.rfind(' ') + 1));
            } else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
                total = std::stoull(line.substr(line.find(' ') + 1));
        }
        if (!name.empty() && runs > 0) {
            counts.instructions[name] += total;
            counts.runs[name] += runs;
            counts.samples[name].push_back(static_cast<double>(total) / runs);
        }
    }
    return counts;
}

} // namespace scriptbench
