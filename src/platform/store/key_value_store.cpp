#include "platform/store/key_value_store.h"

#include <sqlite3.h>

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

// Returns an empty string when the file passes SQLite's own consistency check.
std::string quickCheck(sqlite3* db) {
  StatementPtr check = prepare(db, "PRAGMA quick_check");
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

bool createSchema(sqlite3* db) {
  const std::string sql = std::string(
                              "BEGIN;"
                              "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                              "CREATE TABLE kv(key TEXT PRIMARY KEY, ivalue INTEGER, svalue TEXT,"
                              " CHECK ((ivalue IS NULL) <> (svalue IS NULL)));"
                              "INSERT INTO meta VALUES('format', '") +
                          kFormat + "');COMMIT;";
  if (exec(db, sql.c_str())) return true;
  exec(db, "ROLLBACK");
  return false;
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
};

Opened openChecked(const std::string& path) {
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
  // Only a second copy of the game would hold the lock; a frame must not stall long on it.
  sqlite3_busy_timeout(db, 250);
  const bool memory = path == kMemory;

  if (sqlite3_db_readonly(db, "main") == 1) {
    result.problem = "cannot be opened for writing";
  } else if (result.problem = quickCheck(db); result.problem.empty()) {
    const Contents contents = classify(db);
    if (contents == Contents::Foreign) {
      result.problem = "is not a save store (unknown contents)";
    } else if (!setPragma(db, "PRAGMA journal_mode=WAL", memory ? "memory" : "wal") ||
               !setPragma(db, "PRAGMA synchronous=FULL", nullptr) ||
               (contents == Contents::Empty && !createSchema(db))) {
      result.problem = "cannot be set up (" + errorOf(db) + ")";
    }
  }
  if (!result.problem.empty()) {
    sqlite3_close(db);
    return result;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.db = db;
  return result;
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

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, Log& log) {
  Opened opened = openChecked(path);
  std::string usedPath = path;
  if (!opened.problem.empty()) {
    const std::string reported = "store \"" + path + "\" " + opened.problem;
    std::error_code ec;
    std::string moveError;
    const std::string moved =
        path != kMemory && std::filesystem::exists(path, ec) ? moveAside(path, moveError) : std::string();
    if (!moved.empty()) {
      opened = openChecked(path);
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
      opened = openChecked(kMemory);
      usedPath = kMemory;
    }
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(usedPath, opened.db, log));
}

KeyValueStore::KeyValueStore(std::string path, sqlite3* db, Log& log)
    : path_(std::move(path)), db_(db), log_(log), statements_(std::make_unique<Statements>(db)) {}

KeyValueStore::~KeyValueStore() {
  // Writes of a frame that never reached its end are dropped, as a crash would drop them.
  statements_.reset();
  sqlite3_close(db_);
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
  if (sqlite3_column_type(get, 0) != SQLITE_NULL) return Value(sqlite3_column_int(get, 0));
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

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::map<std::string, Value> merged;
  if (!pendingDeleteAll_) {
    sqlite3_stmt* all = statements_->all.get();
    Use use(all);
    while (sqlite3_step(all) == SQLITE_ROW) {
      std::string key = columnText(all, 0);
      if (sqlite3_column_type(all, 1) != SQLITE_NULL) {
        merged.emplace(std::move(key), Value(sqlite3_column_int(all, 1)));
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
