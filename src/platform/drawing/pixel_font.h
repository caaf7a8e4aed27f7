#pragma once
// The game's own pixel font for 160 x 144 pictures: capitals 7 pixels high, descenders 2 more,
// proportional widths. Glyphs are drawn as character grids in pixel_font.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Glyph {
  int width = 0;                 // in pixels, without the gap that follows
  std::uint16_t rows[9] = {};    // bit x set: pixel x of that row is ink (row 0 on top)
};

namespace pixel_font {

constexpr int kGlyphHeight = 9;   // cap height 7 plus a 2-pixel descender
constexpr int kLineHeight = 10;   // one blank row between lines
constexpr int kLetterGap = 1;

// The glyph of a character; '?' for one the font does not draw.
const Glyph& glyph(char32_t c);

// Characters of UTF-8 text; a broken sequence reads as one unknown character.
std::u32string decode(std::string_view utf8);

// Width of a line in pixels at scale 1 (no gap after the last character).
int lineWidth(std::u32string_view line);

// Breaks text into lines no wider than `maxWidth` pixels at scale 1: at newlines, then between
// words; a word wider than a line is broken where it must.
std::vector<std::u32string> wrap(std::u32string_view text, int maxWidth);

}  // namespace pixel_font

}  // namespace engine
