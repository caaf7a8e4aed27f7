/*
 * Turns text into pixel glyphs and lines that fit a width. The character grids are parsed once
 * into a table of row bit masks, which glyph() indexes by character code. decode() turns UTF-8
 * into the code points that the other functions take, lineWidth() adds up glyph widths, and wrap()
 * breaks text by measuring candidate lines with lineWidth(). Unknown characters are measured as
 * the '?' they are shown as, so widths and glyphs agree.
 */
#include "platform/drawing/pixel_font.h"

#include <array>
#include <utility>

namespace engine::pixel_font {

namespace {

// Each glyph: its rows from the top, separated by spaces ('#' ink, '.' paper). Rows 0-6 stand
// on the baseline; rows 7 and 8 hold descenders. Rows left out are blank.
struct GlyphSource {
  char code;
  const char* rows;
};

// The order of entries does not matter, since build() places each by its code, but a code must lie
// within kFirst..kLast. The first row must be written at full width, padded with '.', because it
// alone sets the glyph's width.
constexpr GlyphSource kGlyphs[] = {
    {' ', "..."},
    {'!', "# # # # # . #"},
    {'"', "#.# #.#"},
    {'#', "..... .#.#. ##### .#.#. ##### .#.#."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    {'\'', "# #"},
    {'(', ".# #. #. #. #. #. .#"},
    {')', "#. .# .# .# .# .# #."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.."},
    {',', ".. .. .. .. .. .# .# #."},
    {'-', ".... .... .... ####"},
    {'.', ". . . . . . #"},
    {'/', "....# ....# ...#. ..#.. .#... #.... #...."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {':', ". . # . . . #"},
    {';', ".. .. .# .. .. .# .# #."},
    {'<', "...# ..#. .#.. #... .#.. ..#. ...#"},
    {'=', "..... ..... ##### ..... #####"},
    {'>', "#... .#.. ..#. ...# ..#. .#.. #..."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {'@', ".###. #...# #.### #.#.# #.### #.... .####"},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "####. #...# #...# #...# #...# #...# ####."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', "### .#. .#. .#. .#. .#. ###"},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'[', "## #. #. #. #. #. ##"},
    {'\\', "#.... #.... .#... ..#.. ...#. ....# ....#"},
    {']', "## .# .# .# .# .# ##"},
    {'^', "..#.. .#.#. #...#"},
    {'_', "..... ..... ..... ..... ..... ..... ..... #####"},
    {'`', "#. .#"},
    {'a', "..... ..... .###. ....# .#### #...# .####"},
    {'b', "#.... #.... ####. #...# #...# #...# ####."},
    {'c', "..... ..... .###. #.... #.... #...# .###."},
    {'d', "....# ....# .#### #...# #...# #...# .####"},
    {'e', "..... ..... .###. #...# ##### #.... .###."},
    {'f', "..## .#.. .#.. ###. .#.. .#.. .#.."},
    {'g', "..... ..... .#### #...# #...# #...# .#### ....# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    {'i', "# . # # # # #"},
    {'j', "...# .... ..## ...# ...# ...# ...# #..# .##."},
    {'k', "#... #... #..# #.#. ##.. #.#. #..#"},
    {'l', "##. .#. .#. .#. .#. .#. ###"},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#"},
    {'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    {'o', "..... ..... .###. #...# #...# #...# .###."},
    {'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    {'q', "..... ..... .#### #...# #...# #...# .#### ....# ....#"},
    {'r', "..... ..... #.##. ##..# #.... #.... #...."},
    {'s', "..... ..... .#### #.... .###. ....# ####."},
    {'t', ".#.. .#.. ###. .#.. .#.. .#.# ..#."},
    {'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {'y', "..... ..... #...# #...# #...# #...# .#### ....# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    {'{', "..# .#. .#. #.. .#. .#. ..#"},
    {'|', "# # # # # # #"},
    {'}', "#.. .#. .#. ..# .#. .#. #.."},
    {'~', "..... ..... .#... #.#.# ...#."},
};

// The codes 32 to 126, which makes 95 table slots; 'A' (65) sits in slot 33.
constexpr char32_t kFirst = ' ', kLast = '~';

// Walks the string once, with a space ending a row. The row limit keeps writes inside Glyph::rows,
// and a row can hold at most 16 columns, one for each bit of its mask.
Glyph parse(const char* rows) {
  Glyph g;
  int row = 0, x = 0;
  for (const char* p = rows; *p && row < kGlyphHeight; ++p) {
    if (*p == ' ') {
      ++row;
      x = 0;
      continue;
    }
    // The leftmost pixel is the lowest bit: "#.#" becomes 1 + 4 = 5.
    if (*p == '#') g.rows[row] |= static_cast<std::uint16_t>(1u << x);
    // Counts '.' as well as '#', so the blank "..." of the space character still gives it a width
    // of 3.
    if (row == 0) g.width = x + 1;
    ++x;
  }
  return g;
}

using Table = std::array<Glyph, kLast - kFirst + 1>;

Table build() {
  Table table{};
  // A code in the range without a source entry would keep the empty glyph, with width 0 and no
  // ink.
  for (const auto& source : kGlyphs) table[static_cast<std::size_t>(source.code - kFirst)] = parse(source.rows);
  return table;
}

}  // namespace

const Glyph& glyph(char32_t c) {
  // Built on the first call and kept until the program ends, so the returned references stay
  // valid.
  static const Table table = build();  // read-only once built
  // Catches control characters such as tab and newline too, as well as the U+FFFD that decode()
  // puts in for broken input.
  if (c < kFirst || c > kLast) c = '?';
  return table[c - kFirst];
}

// Each pass reads one sequence and adds one character to `out`. Every path moves `i` on by at
// least one byte, so the loop ends on broken input too.
std::u32string decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits tell how many continuation bytes follow. -1 marks a byte that
    // cannot start a sequence: a stray continuation byte (0x80 to 0xbf) or 0xf8 and above.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
    if (extra < 0) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9, 0xc3
    // & 0x1f is 3, then 3 << 6 | 0x29 gives 0xe9.
    char32_t c = extra == 0 ? lead : lead & (0x3f >> extra);
    std::size_t j = 1;
    for (; j <= static_cast<std::size_t>(extra) && i + j < utf8.size(); ++j) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + j]);
      // The byte that breaks the sequence is not consumed; the next pass reads it as a lead, so C3
      // followed by 'A' yields U+FFFD and then 'A'.
      if ((next & 0xc0) != 0x80) break;
      c = (c << 6) | (next & 0x3f);
    }
    // `j` counts the lead as well, so it reaches extra + 1 only when no continuation byte is
    // missing, also at the end of the text.
    out.push_back(j == static_cast<std::size_t>(extra) + 1 ? c : U'\uFFFD');
    i += j;
  }
  return out;
}

int lineWidth(std::u32string_view line) {
  int width = 0;
  for (char32_t c : line) width += glyph(c).width + kLetterGap;
  // Takes off the gap after the last glyph: "Hi" is 5 + 1 + 1 + 1 - 1 = 7. An empty line has no
  // gap to take off and would otherwise come out as -1.
  return line.empty() ? 0 : width - kLetterGap;
}

namespace {

// Greedy word wrap of one paragraph (no newlines in it).
void wrapParagraph(std::u32string_view text, int maxWidth, std::vector<std::u32string>& lines) {
  std::u32string line;
  auto fits = [&](std::u32string_view candidate) { return lineWidth(candidate) <= maxWidth; };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(U' ', i);
    if (end == std::u32string_view::npos) end = text.size();
    std::u32string_view word = text.substr(i, end - i);
    // Consecutive spaces make empty words, so they survive inside a line, while spaces at the
    // start of a line vanish because nothing is joined to an empty line.
    std::u32string joined = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
    if (fits(joined)) {
      line = std::move(joined);
    } else {
      // std::exchange hands over the full line and leaves `line` empty for the word; the space
      // between them is dropped.
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      // A word too long for a line of its own is cut where the line is full.
      for (char32_t c : word) {
        // The check for an empty line lets each line take at least one character, even when
        // `maxWidth` is narrower than a glyph, so no empty lines are pushed here.
        if (!line.empty() && !fits(line + c)) lines.push_back(std::exchange(line, {}));
        line.push_back(c);
      }
    }
    // Steps over the space; after the last word this passes text.size() and ends the loop.
    i = end + 1;
  }
  // Pushed even when empty, so a blank paragraph keeps its line: "a\n\nb" wraps to three lines.
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::u32string> wrap(std::u32string_view text, int maxWidth) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(U'\n', start);
    // After a trailing newline `start` equals text.size(), which substr() accepts, giving an empty
    // paragraph and so a last empty line.
    wrapParagraph(text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start),
                  maxWidth, lines);
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace engine::pixel_font
