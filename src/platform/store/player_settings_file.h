#pragma once
// The player's own settings, kept between launches in a small JSON file (see data_dir.h for
// where): music and effect volume, full screen, and the keys bound to each of the project's
// buttons and axis directions where the player changed them. The game's progress is not here;
// it lives in the key-value store.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct PlayerSettings {
  float musicVolume = 1;    // 0..1
  float effectsVolume = 1;  // 0..1
  bool fullscreen = false;
  // A binding's name ("Jump", or an axis direction such as "Horizontal+") -> engine key names.
  std::map<std::string, std::vector<std::string>> keys;

  bool operator==(const PlayerSettings&) const = default;
};

struct PlayerSettingsLoad {
  PlayerSettings settings;
  // Empty when the file was sound or absent. Otherwise what was wrong with it: the damaged
  // file has been moved aside (to `path` + ".damaged") and replaced by the defaults.
  std::string problem;
};

PlayerSettingsLoad loadPlayerSettings(const std::string& path);

// Writes the whole file at once: a sibling temporary file, flushed to disk, then renamed over
// the old one, so a crash leaves either the old settings or the new ones. False with `error`
// when it could not.
bool savePlayerSettings(const PlayerSettings& settings, const std::string& path, std::string& error);

}  // namespace engine
