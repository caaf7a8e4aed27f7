// The command line over fuzzed arguments (one a line): every argument list ends in options or
// one message with exit code 2, never a crash or an escaping exception.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = {"driftblade"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.push_back(word);
      word.clear();
    } else if (data[i] != 0) {  // an argument cannot hold a NUL byte
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) args.push_back(word);
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int exitCode = -1;
  const auto options =
      engine::parseCommandLine(static_cast<int>(argv.size()), argv.data(), "content", out, err, exitCode);
  const bool sound = options ? exitCode == engine::kExitOk
                             : (exitCode == engine::kExitOk && !out.str().empty()) ||
                                   (exitCode == engine::kExitBadArguments && !err.str().empty());
  if (!sound) {
    std::fprintf(stderr, "exit code %d without options or a message\n", exitCode);
    std::abort();
  }
  // A run's frame time is checked; --list-components and --export-tileset run nothing.
  const bool runs = options && !options->listComponents && options->exportTileset.empty();
  if (runs && !(options->dt > 0)) std::abort();  // a refused frame time got through
  return 0;
}
