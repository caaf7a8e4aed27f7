/*
 * Works out where the save and settings files live and creates the folder that holds them. An
 * absolute XDG variable decides the base directory; without one it is a fixed folder below the
 * home directory.
 */
#include "platform/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// An unset, empty or relative variable counts as absent, as the XDG rules say.
std::filesystem::path absoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  // The first character of an empty value is the terminator, so this one test covers empty and
  // relative alike.
  if (!value || value[0] != '/') return {};
  return value;
}

std::filesystem::path homeDirectory() {
  if (auto home = absoluteFromEnv("HOME"); !home.empty()) return home;
  // Without a usable HOME the user database is asked, and the working directory is the last
  // resort.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  std::error_code ignored;
  return std::filesystem::current_path(ignored);
}

std::filesystem::path dataHome() {
  if (auto xdg = absoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg;
  return homeDirectory() / ".local" / "share";
}

std::filesystem::path configHome() {
  if (auto xdg = absoluteFromEnv("XDG_CONFIG_HOME"); !xdg.empty()) return xdg;
  return homeDirectory() / ".config";
}

std::string inGameFolder(const std::filesystem::path& home, const char* file) {
  const std::filesystem::path dir = home / "driftblade";
  std::error_code ignored;
  // The error_code overload reports failure without throwing.
  std::filesystem::create_directories(dir, ignored);
  return (dir / file).string();
}

}  // namespace

std::string defaultSettingsPath() { return inGameFolder(configHome(), "settings.json"); }

std::string defaultStorePath() { return inGameFolder(dataHome(), "save.db"); }

}  // namespace engine
