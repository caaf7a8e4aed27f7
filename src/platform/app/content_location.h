#pragma once
// Where the game finds its content when neither --content nor $DRIFTBLADE_CONTENT_DIR names
// it: beside the executable, never at a path compiled in. An installed game reads
// <prefix>/share/driftblade/content (the executable in <prefix>/bin); a build tree holds a link
// named content beside the executable that points at the checked-out content.
#include <string>

namespace engine {

// The running executable's path (from the system, else `argv0`).
std::string executablePath(const char* argv0);
// The first of the places above that holds a project.json; else the installed place, so the
// error names where the content was looked for.
std::string contentDirBeside(const std::string& executable);

}  // namespace engine
