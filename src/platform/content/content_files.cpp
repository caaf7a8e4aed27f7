#include "platform/content/content_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/fields.h"

namespace engine {

namespace {
// Loading walks content recursively and must not run out of stack: text nested past the limit is
// refused before it is parsed. Brackets inside strings do not count.
void refuseDeepNesting(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestNesting) throw ContentError("nested deeper than " + std::to_string(kDeepestNesting) + " levels");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}
}  // namespace

nlohmann::json parseContentJson(const std::string& text) {
  refuseDeepNesting(text);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::out_of_range& e) {
    // A number beyond the double range: "[json.exception.out_of_range.406] number overflow parsing '1e400'".
    std::string message = e.what();
    if (auto tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
    throw ContentError("malformed JSON: " + message.substr(0, 120));
  }
}

nlohmann::json readJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError("cannot be read");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ContentError("cannot be read");
  try {
    return parseContentJson(text);
  } catch (const nlohmann::json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ...": the tag says nothing
    std::string message = e.what();
    if (auto tag = message.find("] "); message.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
      message.erase(0, tag + 2);
    throw ContentError("malformed JSON: " + message);
  }
}

void refuse(const std::string& what, const std::string& expected, const nlohmann::json& j) {
  throw ContentError(what + ": expected " + expected + ", found " + jsonTypeName(j) + " " + excerpt(j));
}

void rejectUnknownKeys(const nlohmann::json& j, std::initializer_list<std::string_view> known, const std::string& what) {
  for (auto& [key, value] : j.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      throw ContentError(what + ": unknown key \"" + key + "\"" + didYouMean(key, known));
}

namespace {
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string didYouMean(std::string_view word, std::span<const std::string_view> known) {
  std::string_view best;
  std::size_t bestDistance = 3;  // further than two slips is a different word
  for (auto k : known) {
    // The distance is at least the difference in length: a far longer word costs nothing.
    const std::size_t lengthGap = word.size() > k.size() ? word.size() - k.size() : k.size() - word.size();
    if (lengthGap >= bestDistance) continue;
    std::size_t d = editDistance(word, k);
    if (d < bestDistance && d < k.size()) {
      best = k;
      bestDistance = d;
    }
  }
  return best.empty() ? std::string() : " (did you mean \"" + std::string(best) + "\"?)";
}

}  // namespace engine
