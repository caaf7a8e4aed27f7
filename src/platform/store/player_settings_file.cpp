#include "platform/store/player_settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float volume(const Json& file, const char* key, float fallback) {
  if (!file.contains(key)) return fallback;
  const Json& v = file[key];
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
    throw Damaged(std::string("\"") + key + "\" must be a number from 0 to 1");
  return v.get<float>();
}

PlayerSettings parse(const std::string& text) {
  Json file;
  try {
    file = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw Damaged(std::string("not JSON: ") + e.what());
  }
  if (!file.is_object()) throw Damaged("not a JSON object");
  PlayerSettings s;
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
    for (const auto& [binding, list] : file["keys"].items()) {
      if (!list.is_array()) throw Damaged("keys of \"" + binding + "\" must be a list");
      auto& keys = s.keys[binding];
      for (const auto& key : list) {
        if (!key.is_string() || !Input::isKeyName(key.get<std::string>()))
          throw Damaged("\"" + binding + "\" names a key the game does not know: " + key.dump());
        keys.push_back(key.get<std::string>());
      }
    }
  }
  return s;
}

Json toJson(const PlayerSettings& s) {
  Json keys = Json::object();
  for (const auto& [binding, list] : s.keys) keys[binding] = list;
  return {{"musicVolume", s.musicVolume}, {"effectsVolume", s.effectsVolume}, {"fullscreen", s.fullscreen}, {"keys", keys}};
}

}  // namespace

PlayerSettingsLoad loadPlayerSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};  // no file yet: the defaults
  std::stringstream text;
  text << in.rdbuf();
  try {
    return {parse(text.str()), {}};
  } catch (const Damaged& damage) {
    PlayerSettingsLoad load{{}, std::string(damage.what())};
    std::error_code ignored;
    std::filesystem::rename(path, path + ".damaged", ignored);
    std::string error;
    if (!savePlayerSettings(load.settings, path, error)) load.problem += "; " + error;
    return load;
  }
}

bool savePlayerSettings(const PlayerSettings& settings, const std::string& path, std::string& error) {
  const std::string temporary = path + ".new";
  const std::string text = toJson(settings).dump(2) + "\n";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  ::close(fd);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
