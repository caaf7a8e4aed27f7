/*
 * Finds the executable and, from its folder, the content folder, testing candidates for a
 * project.json.
 */
#include "platform/app/content_location.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string executablePath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = fs::absolute(argv0 ? argv0 : "", ec);
  return self.string();
}

std::string contentDirBeside(const std::string& executable) {
  const fs::path bin = fs::path(executable).parent_path();
  // For /opt/game/bin/driftblade this gives /opt/game/share/driftblade/content; it is tried before
  // the folder beside the executable.
  const fs::path installed = (bin / ".." / "share" / "driftblade" / "content").lexically_normal();
  std::error_code ec;
  for (const fs::path& dir : {installed, bin / "content"})
    if (fs::exists(dir / "project.json", ec)) return dir.string();
  return installed.string();
}

}  // namespace engine
