// bench_program: the saver's benchmarks, or with --ticks a fixed run of ticks
// for counting instructions under callgrind:
//
//   bench_program [benchmark options]
//   bench_program --ticks=lines|dots [--count=N] [--screen=WxH]
//
// The tick run makes the saver (as the benchmarks do), then runs N ticks
// (default 1000), each followed by a present. CallgrindTick and
// CallgrindPresent are the functions to name in callgrind's --toggle-collect.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/program/HeadlessSaver.h"

[[gnu::noinline]] void CallgrindTick(HeadlessSaver& saver)
{
    saver.Tick();
}

[[gnu::noinline]] void CallgrindPresent(HeadlessSaver& saver)
{
    saver.Present();
}

namespace {

struct TickRun {
    SaverStyle style = SaverStyle::Lines;
    long count = 1000;
    int width = 640;
    int height = 480;
};

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool ParseTickRun(int argc, char** argv, TickRun& run)
{
    bool ticks = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (StartsWith(arg, "--ticks=")) {
            std::string style = arg + 8;
            if (style != "lines" && style != "dots") return false;
            run.style = style == "lines" ? SaverStyle::Lines : SaverStyle::Dots;
            ticks = true;
        } else if (StartsWith(arg, "--count=")) {
            run.count = std::strtol(arg + 8, nullptr, 10);
            if (run.count <= 0) return false;
        } else if (StartsWith(arg, "--screen=")) {
            if (std::sscanf(arg + 9, "%dx%d", &run.width, &run.height) != 2 || run.width <= 0 || run.height <= 0)
                return false;
        } else {
            return false;
        }
    }
    return ticks;
}

int RunTicks(const TickRun& run)
{
    HeadlessSaver saver(run.style, run.width, run.height);
    for (long i = 0; i < run.count; ++i) {
        CallgrindTick(saver);
        CallgrindPresent(saver);
    }
    std::printf("%ld ticks, style %s, %dx%d\n", run.count, run.style == SaverStyle::Lines ? "lines" : "dots", run.width,
                run.height);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && StartsWith(argv[1], "--ticks")) {
        TickRun run;
        if (!ParseTickRun(argc, argv, run)) {
            std::fprintf(stderr, "usage: bench_program --ticks=lines|dots [--count=N] [--screen=WxH]\n");
            return 2;
        }
        return RunTicks(run);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
