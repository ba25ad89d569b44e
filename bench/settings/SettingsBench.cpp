// The settings' costs: scrambling a typed password, the five reads that each start of the
// saver and each opening of the setup dialog make (of a settings file, and of what may stand in
// its place), and the setup dialog's save of the five keys in one batch.

#include "platform/win/WinApi.h"
#include "settings/PasswordScrambler.h"
#include "settings/ProfileNumber.h"
#include "settings/SettingsKeys.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void ScrambleLongestPassword(benchmark::State& state)
{
    std::array<char, passwordBufferSize> password {};
    const std::string typed(63, 'p');
    for (auto _ : state) {
        std::memcpy(password.data(), typed.data(), typed.size() + 1);
        ScramblePassword(password.data(), password.data());
        benchmark::DoNotOptimize(password);
    }
}
BENCHMARK(ScrambleLongestPassword);

// A settings file of 1000 lines: other sections with keys and comments, the saver's section last.
std::string ThousandLineFile()
{
    std::string text;
    int lines = 0;
    for (int section = 0; lines < 994; ++section) {
        text += "[Section " + std::to_string(section) + "]\n";
        ++lines;
        for (int key = 0; key < 48 && lines < 994; ++key, ++lines) {
            text += key % 8 == 0 ? "; a comment line\n" : "Key" + std::to_string(key) + " = some value\n";
        }
    }
    text += "[Screen Saver.Polydra]\nDrawing Color=16711680\nRandom Color=0\nStyle=1\nPWProtected=1\n"
            "Password=G/b*er\n";
    return text;
}

// A fresh profile folder for one benchmark, removed at its end.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "polydra-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
        ::setenv("POLYDRA_PROFILE_DIR", path.c_str(), 1);
    }
    ~BenchFolder()
    {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path File() const { return std::filesystem::path(path) / settingsFileName; }

    std::string path;
};

void ReadFive()
{
    std::int32_t colour = ReadProfileNumber(settingsSection, drawingColorKey, drawingColorDefault, settingsFileName);
    int random = GetPrivateProfileInt(settingsSection, randomColorKey, randomColorDefault, settingsFileName);
    int style = GetPrivateProfileInt(settingsSection, styleKey, styleDefault, settingsFileName);
    int protectedFlag = GetPrivateProfileInt(settingsSection, pwProtectedKey, pwProtectedDefault, settingsFileName);
    char password[passwordBufferSize];
    GetPrivateProfileString(settingsSection, passwordKey, passwordDefault, password, sizeof password, settingsFileName);
    benchmark::DoNotOptimize(colour + random + style + protectedFlag + password[0]);
}

// The process's peak resident set so far, in KiB.
double PeakRssKiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

void ReadFiveSettings(benchmark::State& state)
{
    BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::ofstream(folder.File(), std::ios::binary) << ThousandLineFile();
    for (auto _ : state) {
        ReadFive();
    }
}
BENCHMARK(ReadFiveSettings);

// CONTROL.INI a link to an endless device (0), or a file of 50 MB (1): the reads give the
// defaults at once, and the peak RSS stays that of a small program.
void ReadFiveFromWhatIsNoSettingsFile(benchmark::State& state)
{
    BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    if (state.range(0) == 0) {
        std::filesystem::create_symlink("/dev/zero", folder.File());
    } else {
        std::ofstream(folder.File(), std::ios::binary) << "[Screen Saver.Polydra]\nStyle=0\n";
        std::filesystem::resize_file(folder.File(), 50L * 1024 * 1024);  // not held in memory here
    }
    for (auto _ : state) {
        ReadFive();
    }
    state.counters["peak_rss_kib"] = PeakRssKiB();
}
BENCHMARK(ReadFiveFromWhatIsNoSettingsFile)->Arg(0)->Arg(1);

// The setup dialog's OK: five writes into a batch and one commit, into the thousand-line file.
void SaveFiveSettings(benchmark::State& state)
{
    BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::ofstream(folder.File(), std::ios::binary) << ThousandLineFile();
    for (auto _ : state) {
        BeginProfileBatch(settingsFileName);
        WriteProfileNumber(drawingColorKey, 255);
        WriteProfileNumber(randomColorKey, 0);
        WriteProfileNumber(styleKey, 1);
        WriteProfileNumber(pwProtectedKey, 1);
        WritePrivateProfileString(settingsSection, passwordKey, "G/b*er", settingsFileName);
        benchmark::DoNotOptimize(CommitProfileBatch(settingsFileName));
    }
}
BENCHMARK(SaveFiveSettings);

}  // namespace
