#pragma once

#include <string>

namespace engine {

// Where the game keeps its save file, by the XDG base-directory rules:
// $XDG_DATA_HOME/driftblade/save.db when that is an absolute path, else
// $HOME/.local/share/driftblade/save.db. Creates the directory; if that fails the path is still
// returned and opening the store reports the problem.
std::string defaultStorePath();

// Where the player's settings live, by the same rules: $XDG_CONFIG_HOME/driftblade/settings.json
// when that is an absolute path, else $HOME/.config/driftblade/settings.json. Creates the
// directory as above.
std::string defaultSettingsPath();

}  // namespace engine
