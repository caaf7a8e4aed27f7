#include <cctype>
#include <filesystem>

#include "platform/video/film_player.h"

namespace engine {

namespace {

bool plainAddress(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// A packaged film is named, never given as a path: letters, digits and "._-", not starting
// with a dot, so a name cannot climb out of the folder.
bool plainFilmName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

}  // namespace

FilmLocation locateFilm(const std::string& source, const std::string& contentDir) {
  if (plainAddress(source)) return {source, true};
  const std::string prefix = "clip:";
  if (source.rfind(prefix, 0) != 0 || contentDir.empty()) return {};
  const std::string name = source.substr(prefix.size());
  if (!plainFilmName(name)) return {};
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file = fs::path(contentDir) / "videos" / name;
  // A link inside the folder may still point out of it.
  const fs::path real = fs::canonical(file, error);
  const fs::path root = fs::canonical(contentDir, error);
  if (error || !fs::is_regular_file(real, error)) return {};
  const auto rel = real.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return {};
  return {real.string(), false};
}

}  // namespace engine
