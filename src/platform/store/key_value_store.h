#pragma once

#include <map>
#include <memory>
#include <optional>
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
  // Never throws. A file that cannot be opened, fails its check or is not a store is reported
  // to `log`, moved aside and replaced by a fresh store. `log` must outlive the store.
  static std::unique_ptr<KeyValueStore> open(const std::string& path, Log& log);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInt(const std::string& key) const;             // missing or a string -> 0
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

  KeyValueStore(std::string path, sqlite3* db, Log& log);
  std::optional<Value> read(const std::string& key) const;
  std::string writePending();  // empty on success, else SQLite's error text

  std::string path_;
  sqlite3* db_;
  Log& log_;
  std::unique_ptr<Statements> statements_;
  std::map<std::string, std::optional<Value>> pending_;  // nullopt: deleted this frame
  bool pendingDeleteAll_ = false;
  bool commitFailing_ = false;  // warn once per run of failed commits, not every frame
};

}  // namespace engine
