#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// Persistent integers and strings by key, in an SQLite file (or ":memory:").
// Writes are buffered and committed together at the end of the frame, so a crash or power loss
// leaves the file as it was before or after a frame, never in between.
class KeyValueStore {
public:
  // Never throws. A file that cannot be opened, fails its integrity check or is not a store is
  // reported to `log`, moved aside and replaced by a fresh store. `log` must outlive the store.
  // These go on with an in-memory store and a warning, leaving the file exactly as it is:
  // - another copy of the game runs on the same file (it holds "<path>.lock" while it runs);
  // - another program keeps the file locked for longer than `busyWaitMs`;
  // - the path is not a regular file (a device, a FIFO, a folder, a link to nothing or to one of
  //   those). A link to a regular file is followed.
  static constexpr int kDefaultBusyWaitMs = 2000;
  static std::unique_ptr<KeyValueStore> open(const std::string& path, Log& log, int busyWaitMs = kDefaultBusyWaitMs);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Missing or a string -> 0; a stored number beyond int saturates to INT_MIN/INT_MAX, warned once.
  int getInt(const std::string& key) const;
  std::string getString(const std::string& key) const;  // missing or an integer -> ""
  bool hasKey(const std::string& key) const;

  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes everything buffered since the last commit in one transaction. If the write fails the
  // buffer is kept and goes out with the next frame's commit.
  void commitFrame();

  struct Entry {
    std::string key;
    bool isInt;
    int intValue;
    std::string stringValue;
  };
  std::vector<Entry> entries() const;  // sorted by key, pending writes included

  const std::string& path() const;

private:
  using Value = std::variant<int, std::string>;
  struct Statements;

  KeyValueStore(std::string path, sqlite3* db, Log& log, int lockFile);
  int storedInt(sqlite3_stmt* statement, int column, const std::string& key) const;
  std::optional<Value> read(const std::string& key) const;
  std::string writePending();  // empty on success, else SQLite's error text

  std::string path_;
  sqlite3* db_;
  Log& log_;
  std::unique_ptr<Statements> statements_;
  std::map<std::string, std::optional<Value>> pending_;  // nullopt: deleted this frame
  bool pendingDeleteAll_ = false;
  bool commitFailing_ = false;  // warn once per run of failed commits, not every frame
  int lockFile_;                // held while the store is open; -1 for a store in memory
  mutable std::set<std::string> widenedKeys_;  // keys already reported as beyond int
};

}  // namespace engine
