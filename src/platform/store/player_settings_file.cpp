/*
 * Turns a settings file into PlayerSettings and back. Loading reads a bounded amount of text and
 * hands it to parse, which throws Damaged at the first thing it does not accept; the loader
 * catches that, moves the file aside and calls savePlayerSettings to put the defaults in its
 * place. One bad value therefore discards the whole file, not just that setting. Saving builds the
 * text with toJson and swaps it in by renaming a finished temporary file.
 */
#include "platform/store/player_settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Carries the reason a file was rejected from parse up to loadPlayerSettings, which turns its text
// into `problem`; it does not leave this file.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing key keeps the fallback, so a file may name just some settings. The range is checked as
// a double, before narrowing: 1 and 0.25 pass, 1.5 or "1" throws.
float volume(const Json& file, const char* key, float fallback) {
  if (!file.contains(key)) return fallback;
  const Json& v = file[key];
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
    throw Damaged(std::string("\"") + key + "\" must be a number from 0 to 1");
  return v.get<float>();
}

// The file holds a few volumes and key lists: these bounds are far above what the settings
// screen writes and keep a hand-edited or foreign file from costing time or memory.
constexpr std::size_t kLargestFile = 64 * 1024;
constexpr std::size_t kMostBindings = 64;
constexpr std::size_t kMostKeysPerBinding = 16;
constexpr std::size_t kLongestBindingName = 64;

// A value in a message: its first characters, as JSON (control bytes escaped).
std::string shortly(const Json& value) {
  const std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

PlayerSettings parse(const std::string& text) {
  Json file;
  try {
    file = Json::parse(text);
  } catch (const Json::exception& e) {  // a parse error, or a number beyond the double range
    throw Damaged(std::string("not JSON: ") + e.what());
  }
  if (!file.is_object()) throw Damaged("not a JSON object");
  PlayerSettings s;
  // Unknown names are rejected, so a new setting must be added to this list as well as to toJson,
  // or the next load would refuse the file the game itself saved.
  for (const auto& [key, value] : file.items())
    if (key != "musicVolume" && key != "effectsVolume" && key != "fullscreen" && key != "keys")
      throw Damaged("unknown setting \"" + key + "\"");
  s.musicVolume = volume(file, "musicVolume", s.musicVolume);
  s.effectsVolume = volume(file, "effectsVolume", s.effectsVolume);
  if (file.contains("fullscreen")) {
    if (!file["fullscreen"].is_boolean()) throw Damaged("\"fullscreen\" must be true or false");
    s.fullscreen = file["fullscreen"].get<bool>();
  }
  if (file.contains("keys")) {
    if (!file["keys"].is_object()) throw Damaged("\"keys\" must map bindings to lists of keys");
    if (file["keys"].size() > kMostBindings)
      throw Damaged("\"keys\" holds more than " + std::to_string(kMostBindings) + " bindings");
    for (const auto& [binding, list] : file["keys"].items()) {
      if (binding.empty() || binding.size() > kLongestBindingName)
        throw Damaged("\"keys\" holds a binding name " + shortly(binding) + " of " + std::to_string(binding.size()) +
                      " characters (1 to " + std::to_string(kLongestBindingName) + ")");
      if (!list.is_array()) throw Damaged("keys of " + shortly(binding) + " must be a list");
      if (list.size() > kMostKeysPerBinding)
        throw Damaged(shortly(binding) + " lists more than " + std::to_string(kMostKeysPerBinding) + " keys");
      // Creates the entry even when the list is empty, so a binding with no keys stays distinct
      // from one that is absent.
      auto& keys = s.keys[binding];
      for (const auto& key : list) {
        if (!key.is_string() || !Input::isKeyName(key.get<std::string>()))
          throw Damaged(shortly(binding) + " names a key the game does not know: " + shortly(key));
        keys.push_back(key.get<std::string>());
      }
    }
  }
  return s;
}

Json toJson(const PlayerSettings& s) {
  // Starts as an object because a default Json is null: with no bindings it must be written as {},
  // which parse accepts, and not as null, which it rejects.
  Json keys = Json::object();
  for (const auto& [binding, list] : s.keys) keys[binding] = list;
  return {{"musicVolume", s.musicVolume}, {"effectsVolume", s.effectsVolume}, {"fullscreen", s.fullscreen}, {"keys", keys}};
}

}  // namespace

PlayerSettingsLoad loadPlayerSettings(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};  // no file yet: the defaults
  // A device, a FIFO or a folder is nothing the game wrote: it is neither read (a FIFO would
  // wait for a writer) nor moved aside.
  if (status.type() != std::filesystem::file_type::regular)
    return {{}, "\"" + path + "\" is not a regular file; the default settings are used and it is left as it is"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // One byte more than the limit: a read that fills all 65537 bytes proves the file too large
  // without reading the rest of it.
  std::string text(kLargestFile + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  try {
    if (text.size() > kLargestFile) throw Damaged("larger than " + std::to_string(kLargestFile / 1024) + " KiB");
    return {parse(text), {}};
  } catch (const Damaged& damage) {
    PlayerSettingsLoad load{{}, std::string(damage.what())};
    std::error_code ignored;
    // Must come before the save, which renames the defaults over `path` and would otherwise
    // replace the damaged file.
    std::filesystem::rename(path, path + ".damaged", ignored);
    std::string error;
    if (!savePlayerSettings(load.settings, path, error)) load.problem += "; " + error;
    return load;
  }
}

bool savePlayerSettings(const PlayerSettings& settings, const std::string& path, std::string& error) {
  std::error_code ec;
  if (const auto type = std::filesystem::status(path, ec).type();
      type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
    error = "cannot write " + path + ": it is not a regular file, and is left as it is";
    return false;
  }
  const std::string temporary = path + ".new";
  const std::string text = toJson(settings).dump(2) + "\n";
  // O_TRUNC clears what an interrupted save may have left under this name. The temporary sits
  // beside the target because rename cannot cross file systems.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  // A short write counts as failure, and fsync runs just after a full one. The data must reach the
  // disk before the rename, or a crash could leave the new name on incomplete contents.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  // Kept now because close may change errno.
  const int writeErrno = errno;
  ::close(fd);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // If the writing succeeded, the rename is what failed and errno is its own; otherwise the
    // saved value tells why.
    error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
