#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace engine {

namespace {

// Written into the meta table of every store, so a foreign SQLite file is recognised as such.
constexpr const char* kFormat = "driftblade-kv 1";
constexpr const char* kMemory = ":memory:";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

StatementPtr prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return StatementPtr(statement);
}

// Resets a prepared statement when the scope using it ends, however it ends.
class Use {
public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

private:
  sqlite3_stmt* statement_;
};

void bindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Returns an empty string when the file passes SQLite's full consistency check. The quick check
// misses a file cut short by a few bytes (its index then lacks rows of the table); a save file is
// small, so the full check of tables against their indexes costs next to nothing.
std::string integrityCheck(sqlite3* db) {
  StatementPtr check = prepare(db, "PRAGMA integrity_check(1)");
  if (!check) return "cannot be read (" + errorOf(db) + ")";
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return "cannot be read (" + errorOf(db) + ")";
  const std::string verdict = columnText(check.get(), 0);
  if (verdict != "ok") return "fails its consistency check (" + verdict + ")";
  return {};
}

enum class Contents { Empty, Store, Foreign };

Contents classify(sqlite3* db) {
  StatementPtr count = prepare(db, "SELECT count(*) FROM sqlite_master");
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return Contents::Foreign;
  if (sqlite3_column_int(count.get(), 0) == 0) return Contents::Empty;

  StatementPtr format = prepare(db, "SELECT value FROM meta WHERE name = 'format'");
  if (!format || sqlite3_step(format.get()) != SQLITE_ROW) return Contents::Foreign;
  if (columnText(format.get(), 0) != kFormat) return Contents::Foreign;
  StatementPtr table = prepare(db, "SELECT key, ivalue, svalue FROM kv LIMIT 0");
  return table ? Contents::Store : Contents::Foreign;
}

bool isBusy(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

struct SchemaResult {
  std::string error;  // empty on success, else the failed statement's own (not the ROLLBACK's)
  bool busy = false;
};

SchemaResult createSchema(sqlite3* db) {
  const std::string sql = std::string(
                              "BEGIN;"
                              "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                              "CREATE TABLE kv(key TEXT PRIMARY KEY, ivalue INTEGER, svalue TEXT,"
                              " CHECK ((ivalue IS NULL) <> (svalue IS NULL)));"
                              "INSERT INTO meta VALUES('format', '") +
                          kFormat + "');COMMIT;";
  if (exec(db, sql.c_str())) return {};
  SchemaResult failed{errorOf(db), isBusy(db)};
  exec(db, "ROLLBACK");
  return failed;
}

bool setPragma(sqlite3* db, const char* sql, const char* expected) {
  StatementPtr pragma = prepare(db, sql);
  if (!pragma) return false;
  const int rc = sqlite3_step(pragma.get());
  if (!expected) return rc == SQLITE_DONE || rc == SQLITE_ROW;
  return rc == SQLITE_ROW && columnText(pragma.get(), 0) == expected;
}

struct Opened {
  sqlite3* db = nullptr;
  std::string problem;  // empty when db is ready
  bool busy = false;    // another process holds the file: it is not damaged
};

Opened openChecked(const std::string& path, int busyWaitMs) {
  Opened result;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    result.problem = "cannot be opened (" + errorOf(db) + ")";
    sqlite3_close(db);
    return result;
  }
  // Closing must not checkpoint a write-ahead log into a file that turns out to be damaged:
  // it is moved aside exactly as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A backup tool may hold the file for a moment: wait for it within a bound while opening.
  sqlite3_busy_timeout(db, busyWaitMs);
  const bool memory = path == kMemory;

  if (sqlite3_db_readonly(db, "main") == 1) {
    result.problem = "cannot be opened for writing";
  } else if (result.problem = integrityCheck(db); result.problem.empty()) {
    const Contents contents = classify(db);
    if (isBusy(db)) {
      result.problem = "cannot be read (" + errorOf(db) + ")";
    } else if (contents == Contents::Foreign) {
      result.problem = "is not a save store (unknown contents)";
    } else if (!setPragma(db, "PRAGMA journal_mode=WAL", memory ? "memory" : "wal") ||
               !setPragma(db, "PRAGMA synchronous=FULL", nullptr)) {
      result.problem = "cannot be set up (" + errorOf(db) + ")";
    } else if (contents == Contents::Empty) {
      if (const SchemaResult schema = createSchema(db); !schema.error.empty()) {
        result.problem = "cannot be set up (" + schema.error + ")";
        result.busy = schema.busy;
      }
    }
  }
  if (!result.problem.empty()) {
    result.busy = result.busy || isBusy(db);
    sqlite3_close(db);
    return result;
  }
  // Only a second copy of the game would hold the lock; a frame must not stall long on it.
  sqlite3_busy_timeout(db, 250);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.db = db;
  return result;
}

constexpr int kLockHeld = -1000000;

// Sets `resolved` to the file the store lives in. A link to a regular file is followed; anything
// else that is not a regular file (a device, a FIFO, a folder, a link to nothing or to one of
// those) is refused, because the game would otherwise move it aside and put a new file there.
std::string resolveRegularFile(const std::string& path, std::string& resolved) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status own = fs::symlink_status(path, ec);
  if (own.type() == fs::file_type::not_found) {
    resolved = path;
    return {};
  }
  if (ec) return "cannot be examined (" + ec.message() + ")";
  if (own.type() == fs::file_type::regular) {
    resolved = path;
    return {};
  }
  if (own.type() != fs::file_type::symlink) return "is not a regular file";
  const fs::path target = fs::canonical(path, ec);
  if (ec) return "is a link to nothing usable (" + ec.message() + ")";
  if (!fs::is_regular_file(fs::symlink_status(target, ec))) return "is a link to something that is not a regular file";
  resolved = target.string();
  return {};
}

// Locks "<file>.lock" for as long as the game runs, so one game process at a time uses a store.
// Returns the open lock file, kLockHeld when another process has it, or -errno.
int lockFor(const std::string& file) {
  const std::string lockPath = file + ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return -errno;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -EINVAL;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? kLockHeld : -error;
  }
  return fd;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file (and SQLite's side files, which belong to it) to a free "<path>.damaged-<time>"
// name. Returns the new name, or an empty string with `error` set.
std::string moveAside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const std::string base = path + ".damaged-" + timestamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    if (!fs::exists(path + side, ec)) continue;
    fs::rename(path + side, target + side, ec);
    // A stale log left beside the fresh file would be replayed into it.
    if (ec && !fs::remove(path + side, ec)) {
      error = "its " + std::string(side + 1) + " file stays behind";
      return {};
    }
  }
  return target;
}

}  // namespace

struct KeyValueStore::Statements {
  StatementPtr get, put, remove, removeAll, all, begin, commit, rollback;

  explicit Statements(sqlite3* db)
      : get(prepare(db, "SELECT ivalue, svalue FROM kv WHERE key = ?1")),
        put(prepare(db, "INSERT OR REPLACE INTO kv(key, ivalue, svalue) VALUES(?1, ?2, ?3)")),
        remove(prepare(db, "DELETE FROM kv WHERE key = ?1")),
        removeAll(prepare(db, "DELETE FROM kv")),
        all(prepare(db, "SELECT key, ivalue, svalue FROM kv ORDER BY key")),
        begin(prepare(db, "BEGIN IMMEDIATE")),
        commit(prepare(db, "COMMIT")),
        rollback(prepare(db, "ROLLBACK")) {}
};

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, Log& log, int busyWaitMs) {
  auto inMemory = [&](const std::string& why) {
    log.warning("store \"" + path + "\" " + why + "; keeping this run's store in memory, progress is not saved");
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(kMemory, openChecked(kMemory, 0).db, log, -1));
  };
  if (path == kMemory) return std::unique_ptr<KeyValueStore>(new KeyValueStore(kMemory, openChecked(kMemory, 0).db, log, -1));

  std::string filePath;
  if (const std::string refused = resolveRegularFile(path, filePath); !refused.empty()) return inMemory(refused);
  const int lock = lockFor(filePath);
  if (lock == kLockHeld) return inMemory("is in use by another copy of the game");
  if (lock < 0) return inMemory("cannot be locked (" + std::string(std::strerror(-lock)) + ")");

  Opened opened = openChecked(filePath, busyWaitMs);
  if (opened.busy) {
    close(lock);
    return inMemory(opened.problem + ": another program holds it, the file is left as it is");
  }
  if (!opened.problem.empty()) {
    const std::string reported = "store \"" + path + "\" " + opened.problem;
    std::string moveError;
    std::error_code ec;
    const std::string moved = std::filesystem::exists(filePath, ec) ? moveAside(filePath, moveError) : std::string();
    if (!moved.empty()) {
      opened = openChecked(filePath, busyWaitMs);
      if (opened.problem.empty()) {
        log.warning(reported + "; moved it to \"" + moved + "\" and started a fresh store");
      } else {
        log.warning(reported + "; moved it to \"" + moved + "\", but a fresh store there " + opened.problem +
                    "; keeping this run's store in memory");
      }
    } else if (!moveError.empty()) {
      log.warning(reported + " and could not be moved aside (" + moveError + "); keeping this run's store in memory");
    } else {
      log.warning(reported + "; keeping this run's store in memory");
    }
    if (!opened.problem.empty()) {
      close(lock);
      return std::unique_ptr<KeyValueStore>(new KeyValueStore(kMemory, openChecked(kMemory, 0).db, log, -1));
    }
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, opened.db, log, lock));
}

KeyValueStore::KeyValueStore(std::string path, sqlite3* db, Log& log, int lockFile)
    : path_(std::move(path)), db_(db), log_(log), statements_(std::make_unique<Statements>(db)), lockFile_(lockFile) {}

KeyValueStore::~KeyValueStore() {
  // Writes of a frame that never reached its end are dropped, as a crash would drop them.
  statements_.reset();
  sqlite3_close(db_);
  if (lockFile_ >= 0) close(lockFile_);  // releases the lock after the file is closed
}

std::optional<KeyValueStore::Value> KeyValueStore::read(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (pendingDeleteAll_) return std::nullopt;

  sqlite3_stmt* get = statements_->get.get();
  Use use(get);
  bindKey(get, key);
  const int rc = sqlite3_step(get);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    log_.warning("store \"" + path_ + "\": cannot read \"" + key + "\" (" + errorOf(db_) + ")");
    return std::nullopt;
  }
  if (sqlite3_column_type(get, 0) != SQLITE_NULL) return Value(storedInt(get, 0, key));
  return Value(columnText(get, 1));
}

int KeyValueStore::getInt(const std::string& key) const {
  const auto value = read(key);
  const int* number = value ? std::get_if<int>(&*value) : nullptr;
  return number ? *number : 0;
}

std::string KeyValueStore::getString(const std::string& key) const {
  const auto value = read(key);
  const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string();
}

bool KeyValueStore::hasKey(const std::string& key) const { return read(key).has_value(); }

void KeyValueStore::setInt(const std::string& key, int value) { pending_[key] = Value(value); }

void KeyValueStore::setString(const std::string& key, const std::string& value) { pending_[key] = Value(value); }

void KeyValueStore::deleteKey(const std::string& key) { pending_[key] = std::nullopt; }

void KeyValueStore::deleteAll() {
  pending_.clear();
  pendingDeleteAll_ = true;
}

void KeyValueStore::commitFrame() {
  if (pending_.empty() && !pendingDeleteAll_) return;
  if (const std::string error = writePending(); !error.empty()) {
    if (!commitFailing_) {
      log_.warning("store \"" + path_ + "\": cannot save this frame's writes (" + error +
                   "); holding them for the next frame");
    }
    commitFailing_ = true;
    return;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  if (commitFailing_) log_.info("store \"" + path_ + "\": saving works again, the held writes are stored");
  commitFailing_ = false;
}

std::string KeyValueStore::writePending() {
  auto step = [](sqlite3_stmt* statement) {
    Use use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
  };
  auto writeAll = [&] {
    if (pendingDeleteAll_ && !step(statements_->removeAll.get())) return false;
    for (const auto& [key, value] : pending_) {
      sqlite3_stmt* write = value ? statements_->put.get() : statements_->remove.get();
      Use use(write);
      bindKey(write, key);
      if (const int* number = value ? std::get_if<int>(&*value) : nullptr) {
        sqlite3_bind_int(write, 2, *number);
        sqlite3_bind_null(write, 3);
      } else if (value) {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_null(write, 2);
        sqlite3_bind_text(write, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(write) != SQLITE_DONE) return false;
    }
    return step(statements_->commit.get());
  };
  if (!step(statements_->begin.get())) return errorOf(db_);
  if (writeAll()) return {};
  // Take the error text before the rollback replaces it.
  const std::string error = errorOf(db_);
  if (!sqlite3_get_autocommit(db_)) step(statements_->rollback.get());
  return error;
}

// The game writes only ints; a wider number (a hand-edited or foreign save) saturates to the int
// range instead of wrapping, and is reported once per key.
int KeyValueStore::storedInt(sqlite3_stmt* statement, int column, const std::string& key) const {
  const sqlite3_int64 stored = sqlite3_column_int64(statement, column);
  if (stored >= INT_MIN && stored <= INT_MAX) return static_cast<int>(stored);
  if (widenedKeys_.insert(key).second) {
    log_.warning("store \"" + path_ + "\": \"" + key + "\" holds " + std::to_string(stored) +
                 ", beyond the game's integers; read as " + (stored > 0 ? std::to_string(INT_MAX) : std::to_string(INT_MIN)));
  }
  return stored > 0 ? INT_MAX : INT_MIN;
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::map<std::string, Value> merged;
  if (!pendingDeleteAll_) {
    sqlite3_stmt* all = statements_->all.get();
    Use use(all);
    while (sqlite3_step(all) == SQLITE_ROW) {
      std::string key = columnText(all, 0);
      if (sqlite3_column_type(all, 1) != SQLITE_NULL) {
        const int number = storedInt(all, 1, key);
        merged.emplace(std::move(key), Value(number));
      } else {
        merged.emplace(std::move(key), Value(columnText(all, 2)));
      }
    }
  }
  for (const auto& [key, value] : pending_) {
    if (value) {
      merged.insert_or_assign(key, *value);
    } else {
      merged.erase(key);
    }
  }
  std::vector<Entry> result;
  result.reserve(merged.size());
  for (auto& [key, value] : merged) {
    if (const int* number = std::get_if<int>(&value)) {
      result.push_back(Entry{key, true, *number, {}});
    } else {
      result.push_back(Entry{key, false, 0, std::get<std::string>(value)});
    }
  }
  return result;
}

const std::string& KeyValueStore::path() const { return path_; }

}  // namespace engine
