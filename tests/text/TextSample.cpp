// text_sample OUT.png [SCALE]: the dialog texts in the three dialog fonts,
// black on the dialog grey and on white, and a line in the greyed-text
// colour; SCALE enlarges the picture for a close look. Prints each font's
// measures.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "tests/text/SamplePng.h"

using platform::Font;
using platform::Pixel;
using platform::Rect;
using platform::Surface;

namespace {

constexpr Pixel grey = 0xC0C0C0;
constexpr Pixel white = 0xFFFFFF;
constexpr Pixel black = 0x000000;
constexpr Pixel greyText = 0x808080;
// Text bytes are Latin-1. A \x escape swallows every hex digit after it, so a letter from a to f
// must not directly follow one.
constexpr std::string_view texts[] = { "Polydra Setup", "&Password Protected", "Change Password",
                                       "The password is not correct.",
                                       "Caf\xE9 \xC9t\xE9 \xE0\xE7\xF1\xFC \xA9 1234567890" };

void DrawColumn(Surface& surface, const Font& font, int left, int top, Pixel background)
{
    int y = top;
    // A panel with a margin of 4 pixels around six lines: the five texts and the greyed one. At
    // height 16 that is 6 * 16 + 8 = 104 rows, within the 130 that main allows per font.
    surface.Fill(Rect::FromSize(left - 4, top - 4, 232, 6 * font.Height() + 8), background);
    for (std::string_view text : texts) {
        font.Draw(surface, surface.Bounds(), left, y, text, black);
        y += font.Height();
    }
    font.Draw(surface, surface.Bounds(), left, y, "&Old Password: (greyed)", greyText);
}

// Repeats each pixel as a block of scale by scale without smoothing: at scale 3, columns 0 to 2
// all read source column 0.
Surface Enlarge(const Surface& source, int scale)
{
    Surface large(source.Width() * scale, source.Height() * scale);
    for (int y = 0; y < large.Height(); ++y) {
        for (int x = 0; x < large.Width(); ++x) large.Set(x, y, source.At(x / scale, y / scale));
    }
    return large;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: text_sample OUT.png [SCALE]\n");
        return 2;
    }
    // Text that is no number gives 0, which like 1 or a negative value leaves the picture at its
    // own size.
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    const Font* fonts[] = { Font::Find("Helv", 8), Font::Find("MS Sans Serif", 8), Font::System() };
    const char* names[] = { "Helv 8", "MS Sans Serif 8", "System" };
    // Three bands of 130 rows below a top margin of 8. The panels span columns 4 to 235 and 244 to
    // 475, so 480 holds both.
    Surface surface(480, 3 * 130 + 8, 0x404040);
    int top = 8;
    for (int i = 0; i < 3; ++i) {
        const Font* font = fonts[i];
        if (!font) {
            std::fprintf(stderr, "%s: no font\n", names[i]);
            return 1;
        }
        // Dividing by 64.0 keeps the fraction, as the System font's size need not be whole points.
        std::printf("%-16s %.3f pt: Height %d, Ascent %d, AverageCharWidth %d\n", names[i],
                    static_cast<double>(font->Face().Points64()) / 64.0, font->Height(), font->Ascent(),
                    font->AverageCharWidth());
        DrawColumn(surface, *font, 8, top, grey);
        DrawColumn(surface, *font, 248, top, white);
        top += 130;
    }
    if (scale > 1) surface = Enlarge(surface, scale);
    const bool written = texttest::WriteSurfacePng(surface, argv[1]);
    return written ? 0 : 1;
}
