// The store's open path over a damaged file: the fuzzed bytes are the save file. Opening never
// crashes; it ends in a working store (the file's own, or a fresh one after the damaged file is
// moved aside, or one in memory), which then takes a write and a commit.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("driftblade-store-fuzz-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = folder() / "save.db";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::Log log;
    auto store = engine::KeyValueStore::open(file.string(), log, 0);
    if (!store) std::abort();
    for (const auto& entry : store->entries()) {
      store->getInt(entry.key);
      store->getString(entry.key);
    }
    store->setInt("Lives", 3);
    store->setString("Room", "scene_10");
    store->commitFrame();
    if (store->getInt("Lives") != 3) std::abort();
  }
  std::error_code ignored;
  for (auto& entry : fs::directory_iterator(folder(), ignored)) fs::remove(entry.path(), ignored);
  return 0;
}
