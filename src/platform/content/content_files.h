#pragma once
// The readers of a content folder's files, used by Content::load: project settings, sprites,
// animations and sounds. Each throws ContentError naming what inside the file is wrong; the
// loader adds the file's name.
#include <filesystem>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/settings.h"

namespace engine {

class Content;

struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole file as JSON; a malformed one reports the parser's line and column.
nlohmann::json readJsonFile(const std::filesystem::path& file);
// Parses JSON text of the content: nesting deeper than kDeepestNesting levels and numbers beyond
// the double range are refused as ContentError; malformed text throws the parser's parse_error.
inline constexpr int kDeepestNesting = 200;
nlohmann::json parseContentJson(const std::string& text);

// "what: expected <expected>, found <the value>".
[[noreturn]] void refuse(const std::string& what, const std::string& expected, const nlohmann::json& j);
// Typos are refused: every key of `j` must be one of `known`.
void rejectUnknownKeys(const nlohmann::json& j, std::initializer_list<std::string_view> known, const std::string& what);
// " (did you mean \"speed\"?)" when a known word is a slip of the keyboard away, else "".
std::string didYouMean(std::string_view word, std::span<const std::string_view> known);
inline std::string didYouMean(std::string_view word, std::initializer_list<std::string_view> known) {
  return didYouMean(word, std::span<const std::string_view>(known.begin(), known.size()));
}

// A file's "palette": one character -> an RGBA8 colour (sprites and tilesets share the rules).
using Palette = std::map<char, std::uint32_t>;
Palette readPalette(const nlohmann::json& file);
// Rows of palette characters, all as wide as the first; `what` names the picture in messages.
std::vector<std::uint32_t> readPixelRows(const nlohmann::json& rows, const Palette& palette, const std::string& what,
                                         int& width, int& height);

Settings readProjectSettings(const nlohmann::json& project);
void readSpriteFile(const nlohmann::json& file, Content& content);
// Clips of every animation file go in before any controller, which names them.
void readAnimationClips(const nlohmann::json& file, Content& content);
void readAnimatorControllers(const nlohmann::json& file, Content& content);
void readAudioFile(const nlohmann::json& file, Content& content);

}  // namespace engine
