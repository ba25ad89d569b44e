/*
 * Checks that ScramblePassword turns a NUL-terminated password into printable text of the same
 * length, in place or into a second buffer. The fixture sets the shared randomState before each
 * test, and the tests then check that the result does not depend on that state and that the state
 * is put back afterwards. Fixed texts pin the exact output, while 2000 generated passwords check
 * the general rules. StoredImage models the final folding step on its own, so the last character
 * can be predicted without the generator.
 */
#include "settings/PasswordScrambler.h"

#include "platform/win/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

namespace {

using PasswordBuffer = std::array<char, passwordBufferSize>;

// The buffer starts zeroed, so a text shorter than it is NUL-terminated without further work. The
// copy has no bounds check: text must not be longer than passwordBufferSize.
PasswordBuffer Buffer(const std::string& text)
{
    PasswordBuffer buffer {};
    std::memcpy(buffer.data(), text.data(), text.size());
    return buffer;
}

std::string Scrambled(const std::string& password)
{
    PasswordBuffer buffer = Buffer(password);
    // Source and destination are the same buffer, so the tests that use this helper exercise the
    // in-place case. The returned string ends at the first NUL.
    ScramblePassword(buffer.data(), buffer.data());
    return buffer.data();
}

// Where a mixed byte ends up in the printable range, range by range.
unsigned char StoredImage(unsigned x)
{
    // The results lie between 33 and 126, so neither a blank nor a control character is stored.
    // For example, 5 becomes 69, 130 becomes 66 and 200 becomes 72.
    if (x <= 31) return static_cast<unsigned char>(x + 64);
    if (x == 32) return 64;
    if (x <= 126) return static_cast<unsigned char>(x);
    if (x <= 190) return static_cast<unsigned char>(x - 64);
    if (x <= 254) return static_cast<unsigned char>(x - 128);
    // 255 needs its own case: subtracting 128 as in the range above would give 127, which is not
    // printable.
    return 63;
}

// Passwords of 1 to 63 characters with codes 1 to 255, always the same ones.
std::vector<std::string> SamplePasswords()
{
    // The tests using these samples check rules and not fixed texts, so they do not rely on which
    // strings the library's distributions yield.
    std::mt19937 generator(1994);
    std::uniform_int_distribution<int> length(1, 63);
    // Code 0 is left out because a NUL would end the password early.
    std::uniform_int_distribution<int> code(1, 255);
    std::vector<std::string> passwords;
    for (int i = 0; i < 2000; ++i) {
        std::string password(static_cast<std::size_t>(length(generator)), ' ');
        for (char& c : password) {
            c = static_cast<char>(code(generator));
        }
        passwords.push_back(password);
    }
    return passwords;
}

class PasswordScramblerTest : public ::testing::Test {
protected:
    void SetUp() override { randomState = 0x12345678u; }
};

TEST_F(PasswordScramblerTest, EmptyStaysEmptyAndLeavesTheGeneratorAlone)
{
    PasswordBuffer buffer = Buffer("");
    // A leftover character behind the NUL must not be taken as part of the password. The '#' fill
    // below shows that the terminator is really written to the destination.
    buffer[1] = 'x';
    PasswordBuffer destination;
    destination.fill('#');
    ScramblePassword(buffer.data(), destination.data());
    EXPECT_EQ(destination[0], '\0');
    EXPECT_EQ(randomState, 0x12345678u);
}

// Computed apart from this code, from the seed, the generator steps and the folding table: these texts
// are what stored passwords hold, so they must never change.
TEST_F(PasswordScramblerTest, KnownPasswords)
{
    // With one character the result can be worked out by hand: 'a' is 97, 97 ^ 1 is 96, and 96 is
    // already printable, so it stays as the backquote.
    EXPECT_EQ(Scrambled("a"), "`");
    EXPECT_EQ(Scrambled("secret"), "G/b*er");
    EXPECT_EQ(Scrambled("Polydra 1994!"), "/FT\\RO@[tv(f,");
    EXPECT_EQ(Scrambled("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89"), "R:\"]Z*tC~C");
    EXPECT_EQ(Scrambled("ab\xfe"), "oD}");
    EXPECT_EQ(Scrambled(std::string(63, 'x')), ":?QOORehk]]3`~EF_lVOfYUgt_FWUokU^Usco@8M@vjw>Ka?JIT~{}f}\"GAI@BG");
}

TEST_F(PasswordScramblerTest, SameLengthPrintableAndTheGeneratorRestored)
{
    for (const std::string& password : SamplePasswords()) {
        // Gives each length a different starting state, so restoring one fixed value would not
        // pass.
        randomState = static_cast<std::uint32_t>(password.size() * 2654435761u);
        std::uint32_t before = randomState;
        std::string scrambled = Scrambled(password);
        // Scrambled stops at the first NUL, so a zero byte produced inside the text would show up
        // here as a shorter string.
        ASSERT_EQ(scrambled.size(), password.size());
        for (char c : scrambled) {
            ASSERT_GE(static_cast<unsigned char>(c), 33);
            ASSERT_LE(static_cast<unsigned char>(c), 126);
        }
        ASSERT_EQ(randomState, before);
    }
}

TEST_F(PasswordScramblerTest, ResultDoesNotDependOnTheGeneratorState)
{
    for (const std::string& password : SamplePasswords()) {
        randomState = 0;
        std::string first = Scrambled(password);
        randomState = 0xDEADBEEFu;
        ASSERT_EQ(Scrambled(password), first);
    }
}

TEST_F(PasswordScramblerTest, InPlaceEqualsSeparateBuffers)
{
    for (const std::string& password : SamplePasswords()) {
        PasswordBuffer source = Buffer(password);
        PasswordBuffer destination;
        destination.fill('#');
        ScramblePassword(source.data(), destination.data());
        ASSERT_EQ(std::string(source.data()), password);  // the source is left alone
        ASSERT_EQ(std::string(destination.data()), Scrambled(password));
    }
}

TEST_F(PasswordScramblerTest, LastCharacterDependsOnlyOnItselfAndTheLength)
{
    for (const std::string& password : SamplePasswords()) {
        auto last = static_cast<unsigned char>(password.back());
        // The length is at most 63, so the XOR stays within one byte. For "ab\xfe" it is 254 ^ 3 =
        // 253, which folds to 125, the '}' expected above.
        ASSERT_EQ(static_cast<unsigned char>(Scrambled(password).back()), StoredImage(last ^ password.size()));
    }
    // These codes XOR to 0 and 2 to 255, so every branch of StoredImage is reached: 33 gives 32
    // and 254 gives 255.
    for (unsigned code = 1; code <= 255; ++code) {
        std::string password(1, static_cast<char>(code));
        EXPECT_EQ(static_cast<unsigned char>(Scrambled(password)[0]), StoredImage(code ^ 1u)) << code;
    }
}

TEST_F(PasswordScramblerTest, SixtyFourCharactersWithoutNulAreTakenAsTheFirst63)
{
    PasswordBuffer full;
    full.fill('x');
    PasswordBuffer destination {};
    ScramblePassword(full.data(), destination.data());
    EXPECT_EQ(std::string(destination.data()), Scrambled(std::string(63, 'x')));
}

}  // namespace
