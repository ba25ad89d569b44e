// The settings' two costs: scrambling a typed password, and the five reads that each start of the
// saver and each opening of the setup dialog make.

#include "platform/profile/Profile.h"
#include "settings/PasswordScrambler.h"
#include "settings/ProfileNumber.h"
#include "settings/SettingsKeys.h"

#include <benchmark/benchmark.h>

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

void ReadFiveSettings(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "polydra-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    ::setenv("POLYDRA_PROFILE_DIR", folder.c_str(), 1);
    std::ofstream(std::filesystem::path(folder) / settingsFileName, std::ios::binary) << ThousandLineFile();

    for (auto _ : state) {
        std::int32_t colour = ReadProfileNumber(settingsSection, drawingColorKey, drawingColorDefault, settingsFileName);
        int random = GetPrivateProfileInt(settingsSection, randomColorKey, randomColorDefault, settingsFileName);
        int style = GetPrivateProfileInt(settingsSection, styleKey, styleDefault, settingsFileName);
        int protectedFlag = GetPrivateProfileInt(settingsSection, pwProtectedKey, pwProtectedDefault, settingsFileName);
        char password[passwordBufferSize];
        GetPrivateProfileString(settingsSection, passwordKey, passwordDefault, password, sizeof password,
                                settingsFileName);
        benchmark::DoNotOptimize(colour + random + style + protectedFlag + password[0]);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ReadFiveSettings);

}  // namespace
