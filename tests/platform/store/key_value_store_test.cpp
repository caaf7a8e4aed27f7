/*
 * Checks a key-value store kept in an SQLite file: writes gather in a frame, commitFrame puts them
 * into the file together, and reads see the pending ones meanwhile. Many tests prepare or spoil
 * the file first, open it, then judge the store by its values, its path and the lines in the log.
 * The path :memory: tells that the store did without the file, and names with damaged- show that a
 * file was moved aside. A store has to be dropped before the same file is opened again, since an
 * open one keeps hold of it.
 */
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as no bytes, without an error.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // anyone reads the file.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Each test gets a folder of its own, so whatever appears beside save.db can be counted and goes
// away with the folder.
class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = (dir / "save.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Finds the files moved aside by the prefix of their names. Companions ending in -wal or -shm
  // are skipped, so that one damaged database counts once.
  std::vector<fs::path> damagedFiles() const {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir)) {
      const std::string name = item.path().filename().string();
      if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
        found.push_back(item.path());
      }
    }
    return found;
  }

  fs::path dir;
  std::string file;
  Log log;
};

TEST_F(KeyValueStoreTest, ReadsWritesAndDeletesWithinAndAcrossFrames) {
  auto store = KeyValueStore::open(":memory:", log);
  // A missing number reads as 0, so only hasKey tells a missing key from a stored 0, such as
  // killCount further down.
  EXPECT_EQ(store->getInt("roomID"), 0);
  EXPECT_EQ(store->getString("scene"), "");
  EXPECT_FALSE(store->hasKey("roomID"));

  // Keys are data, never SQL.
  const std::string oddKey = "it's\"; DROP TABLE kv; --";
  store->setInt("roomID", 7);
  store->setString("scene", "scene_03");
  store->setInt(oddKey, -5);
  store->setString("empty", "");
  // Reads see the frame's own writes before the commit.
  EXPECT_EQ(store->getInt("roomID"), 7);
  EXPECT_EQ(store->getString("scene"), "scene_03");
  store->commitFrame();

  EXPECT_EQ(store->getInt(oddKey), -5);
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getString("empty"), "");
  // The wrong type reads as missing.
  EXPECT_EQ(store->getInt("scene"), 0);
  EXPECT_EQ(store->getString("roomID"), "");

  // Text written over the number 7 changes the type of the key: from then on it has no number to
  // read.
  store->setString("roomID", "now text");
  // A delete is pending like a write: it hides the key at once and must still hold after the
  // commit.
  store->deleteKey("scene");
  EXPECT_FALSE(store->hasKey("scene"));
  store->commitFrame();
  EXPECT_EQ(store->getInt("roomID"), 0);
  EXPECT_EQ(store->getString("roomID"), "now text");
  EXPECT_FALSE(store->hasKey("scene"));

  store->setInt("zeta", 1);  // pending, must still be listed
  // The list comes sorted by key and merges committed with pending entries. scene is deleted,
  // which leaves four.
  const auto entries = store->entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "empty");
  EXPECT_EQ(entries[1].key, oddKey);
  EXPECT_TRUE(entries[1].isInt);
  EXPECT_EQ(entries[1].intValue, -5);
  EXPECT_EQ(entries[2].key, "roomID");
  EXPECT_FALSE(entries[2].isInt);
  EXPECT_EQ(entries[2].stringValue, "now text");
  EXPECT_EQ(entries[3].key, "zeta");

  // deleteAll hides committed keys at once; writes after it in the same frame stay.
  store->deleteAll();
  store->setInt("killCount", 0);
  EXPECT_FALSE(store->hasKey("roomID"));
  EXPECT_TRUE(store->hasKey("killCount"));
  store->commitFrame();
  ASSERT_EQ(store->entries().size(), 1u);
  EXPECT_EQ(store->entries()[0].key, "killCount");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, OnlyCommittedFramesReachTheFile) {
  auto first = KeyValueStore::open(file, log);
  EXPECT_EQ(first->path(), file);
  first->setInt("minutes", 1);
  first->setString("scene", "scene_01");
  first->commitFrame();
  first->setInt("minutes", 2);  // a frame that never ends

  {
    // Another reader of the file sees the committed frame and nothing of the open one.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(reader, "SELECT ivalue FROM kv WHERE key = 'minutes'", -1, &read, nullptr);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 1);
    sqlite3_finalize(read);
    sqlite3_close(reader);
  }
  first.reset();  // dropped before its frame ended

  auto reopened = KeyValueStore::open(file, log);
  // Dropping a store doesn't commit its open frame, so the 2 is gone and the 1 from the committed
  // frame remains.
  EXPECT_EQ(reopened->getInt("minutes"), 1);
  reopened->deleteAll();
  reopened->commitFrame();
  reopened.reset();
  EXPECT_TRUE(KeyValueStore::open(file, log)->entries().empty());
  EXPECT_TRUE(log.lines().empty());
}

// A game killed (SIGKILL) at random moments while it saves, round after round on the same file:
// each time the file passes SQLite's full check, opens in the game without a word of damage,
// and holds every frame committed before the kill and no part of a later one. The writer
// reports each committed frame on a pipe; the test waits on that pipe and on the child only.
TEST_F(KeyValueStoreTest, KilledWriterLeavesEveryCommittedFrameAndNoHalfFrame) {
  constexpr int kRounds = 60;
  constexpr int kRewrittenKeys = 50;
  std::mt19937 random(16);  // the same moments on every run
  int committed = 0;        // frames the file must hold
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block: the loop has no end, and errors go through _exit, which
    // skips the fixture's cleanup, so the folder isn't removed under the parent.
    if (child == 0) {
      close(reports[0]);
      Log childLog;
      auto store = KeyValueStore::open(file, childLog);
      // A line in the log means that the file did not open cleanly. The exit closes the pipe, so
      // the parent's read comes up short and its assertion fails.
      if (!childLog.lines().empty()) _exit(1);
      // One frame: its number, a key of its own, a text and a block of keys it rewrites, all or
      // nothing.
      for (int frame = store->getInt("frame") + 1;; ++frame) {
        store->setInt("frame", frame);
        for (int k = 0; k < kRewrittenKeys; ++k) store->setInt("k" + std::to_string(k), frame);
        store->setInt("save" + std::to_string(frame), frame);
        store->setString("text", "frame " + std::to_string(frame));
        store->commitFrame();
        // So small a write to a pipe goes in whole or not at all, so the kill can't leave half a
        // report.
        if (write(reports[1], &frame, sizeof frame) != sizeof frame) _exit(1);
      }
    }
    // The parent's copy of the write end has to go, or the loop that empties the pipe after the
    // kill would wait forever: read returns 0 only once no writer is left.
    close(reports[1]);
    // Kill after a random number of reported frames and a random spin into the next one.
    const int reportsBeforeKill = std::uniform_int_distribution<int>(1, 8)(random);
    int reported = committed;
    // Blocks until the child has committed this many more frames, so each round adds at least one.
    for (int r = 0; r < reportsBeforeKill; ++r) ASSERT_EQ(read(reports[0], &reported, sizeof reported), sizeof reported);
    // volatile keeps the compiler from dropping a countdown that has no other effect.
    volatile int spin = std::uniform_int_distribution<int>(0, 300000)(random);
    while (spin > 0) spin = spin - 1;
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been waited for, its hold on the file is gone and no further report can
    // arrive.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;
    // Reports sent between the last awaited one and the kill still sit in the pipe. The last one
    // read is the newest frame known to be committed.
    for (int frame = 0; read(reports[0], &frame, sizeof frame) == sizeof frame;) reported = frame;
    close(reports[0]);

    sqlite3* db = nullptr;
    // Plain SQLite looks at the file before the store does, so a store that moved a broken file
    // aside could not hide the damage from this check.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // The check gives a single row saying ok when it finds nothing wrong; otherwise the first row
    // describes a problem.
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    Log reopened;
    auto store = KeyValueStore::open(file, reopened);
    EXPECT_TRUE(reopened.lines().empty()) << reopened.lines().front().text;
    EXPECT_TRUE(damagedFiles().empty());
    // The kill may fall between a commit and its report: one frame more than reported.
    const int frame = store->getInt("frame");
    EXPECT_TRUE(frame == reported || frame == reported + 1) << frame << " stored, " << reported << " reported";
    EXPECT_EQ(store->getString("text"), "frame " + std::to_string(frame));
    // Each frame rewrites the whole block, so a key still holding the number of an earlier frame
    // would mean that only a part was stored.
    for (int k = 0; k < kRewrittenKeys; ++k) ASSERT_EQ(store->getInt("k" + std::to_string(k)), frame) << "k" << k;
    // Each frame left a key of its own, so this walk also finds a frame from an earlier round that
    // a later kill destroyed.
    for (int f = 1; f <= frame; ++f) ASSERT_EQ(store->getInt("save" + std::to_string(f)), f) << "frame " << f << " lost";
    EXPECT_FALSE(store->hasKey("save" + std::to_string(frame + 1))) << "part of a frame never committed";
    committed = frame;
  }
  // One report or more per round makes at least 60 frames; the strict comparison also wants some
  // round to have committed more than one.
  EXPECT_GT(committed, kRounds) << "every round committed frames";
}

TEST_F(KeyValueStoreTest, FailedCommitKeepsTheWritesForTheNextFrame) {
  auto store = KeyValueStore::open(file, log);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store can't commit until the
  // ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->setInt("deathCount", 3);
  store->commitFrame();  // the file is locked: nothing written, nothing lost
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(store->getInt("deathCount"), 3);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->setInt("killCount", 9);
  // This commit has to carry both keys. Had the failed one dropped its writes, deathCount would
  // read 0 after reopening.
  store->commitFrame();
  store.reset();

  auto reopened = KeyValueStore::open(file, log);
  EXPECT_EQ(reopened->getInt("deathCount"), 3);
  EXPECT_EQ(reopened->getInt("killCount"), 9);
}

// Makes a valid SQLite file with another program's table. SQLite opens it without complaint, so
// only the content tells that it is no store. Like the other makers, it returns the exact bytes
// for comparison with the moved file.
std::string foreignDatabase(const fs::path& where) {
  sqlite3* db = nullptr;
  sqlite3_open(where.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  return readBytes(where);
}

// Tables named meta and kv are present here, so looking for their names is not enough to turn this
// file away.
std::string wrongFormatStore(const fs::path& where) {
  sqlite3* db = nullptr;
  sqlite3_open(where.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT);"
               "CREATE TABLE kv(key TEXT PRIMARY KEY, ivalue INTEGER, svalue TEXT);"
               "INSERT INTO meta VALUES('format', 'something else');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return readBytes(where);
}

std::string corruptedStore(const fs::path& where) {
  {
    Log quiet;
    // The block closes the store before the bytes are read, so that it can't write to the file
    // during or after the scrambling.
    auto store = KeyValueStore::open(where.string(), quiet);
    for (int i = 0; i < 2000; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
    store->commitFrame();
  }
  // Scramble a page in the middle, leaving the header intact.
  std::string bytes = readBytes(where);
  // 2000 values of 40 characters take at least 80,000 bytes, so 4096 bytes from the middle stay
  // inside the file and far from its header.
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 4096; ++i) bytes[i] = static_cast<char>(i * 37);
  writeBytes(where, bytes);
  return bytes;
}

// Passes SQLite's quick check, yet the table's index has lost rows.
std::string cutShortStore(const fs::path& where) {
  {
    Log quiet;
    auto store = KeyValueStore::open(where.string(), quiet);
    for (int i = 0; i < 50; ++i) store->setInt("key" + std::to_string(i), i);
    store->commitFrame();
  }
  std::string bytes = readBytes(where);
  // An SQLite file is a whole number of pages long, so two bytes less leave the last page
  // incomplete while all the others stay as they were.
  bytes.resize(bytes.size() - 2);
  writeBytes(where, bytes);
  return bytes;
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndAFreshStoreTakesOver) {
  struct Case {
    const char* name;
    std::string (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) {
         std::string bytes;
         // Long enough to fill the place of a header, but without the signature that SQLite
         // expects there.
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>('a' + i % 26);
         writeBytes(f, bytes);
         return bytes;
       }},
      {"short garbage", [](const fs::path& f) {
         // These 14 bytes are fewer than the 100 of an SQLite header, so the file ends before its
         // header would.
         writeBytes(f, "not a database");
         return std::string("not a database");
       }},
      {"foreign database", foreignDatabase},
      {"wrong format marker", wrongFormatStore},
      {"corrupted page", corruptedStore},
      {"cut short by two bytes", cutShortStore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder and a new log, or the leftovers of the one before would
    // spoil the counts of one below.
    fs::remove_all(dir);
    fs::create_directory(dir);
    log = Log();
    const std::string original = c.make(file);

    auto store = KeyValueStore::open(file, log);
    const auto moved = damagedFiles();
    ASSERT_EQ(moved.size(), 1u);
    // Compared byte for byte: trying to open the file must not have changed it before the move.
    EXPECT_EQ(readBytes(moved[0]), original);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(file), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find(moved[0].string()), std::string::npos);

    EXPECT_EQ(store->path(), file);
    EXPECT_TRUE(store->entries().empty());
    store->setInt("savedGame", 1);
    store->commitFrame();
    store.reset();
    EXPECT_EQ(KeyValueStore::open(file, log)->getInt("savedGame"), 1);
    // Still the one line from the first opening: the fresh store closes and opens again without a
    // warning.
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(KeyValueStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  for (int i = 0; i < 2; ++i) {
    // The first round writes x's; the second writes y's over the fresh store that took their
    // place, so both openings find garbage.
    writeBytes(file, std::string(1024, static_cast<char>('x' + i)));
    KeyValueStore::open(file, log);
  }
  // Had the second file taken the name of the first, only one would be left.
  EXPECT_EQ(damagedFiles().size(), 2u);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(KeyValueStoreTest, UnreachableFileFallsBackToMemory) {
  // The folder missing is never created, so no file can be made at this path.
  const std::string unreachable = (dir / "missing" / "save.db").string();
  auto store = KeyValueStore::open(unreachable, log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find(unreachable), std::string::npos);
  EXPECT_EQ(store->path(), ":memory:");
  store->setInt("hours", 2);
  store->commitFrame();
  EXPECT_EQ(store->getInt("hours"), 2);
}

// Shared by the tests where the file can't be used. A failed ASSERT leaves only this helper, not
// the calling test, but it does keep the lines below from reading an empty log.
void expectMemoryStoreWithOneWarning(const KeyValueStore& store, const Log& log, const std::string& file,
                                     const char* reason) {
  EXPECT_EQ(store.path(), ":memory:");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find(file), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find(reason), std::string::npos) << log.lines()[0].text;
}

TEST_F(KeyValueStoreTest, SecondCopyOfTheGameKeepsItsStoreInMemoryAndLeavesTheFileAlone) {
  auto running = KeyValueStore::open(file, log);
  running->setInt("deathCount", 4);
  running->commitFrame();
  const std::string before = readBytes(file);

  Log secondLog;
  // Both stores live in one process here, so the lock has to keep out a second opening in the same
  // process too.
  auto second = KeyValueStore::open(file, secondLog);
  expectMemoryStoreWithOneWarning(*second, secondLog, file, "in use by another copy of the game");
  // This frame commits to memory, so the 99 must not show up in the file's bytes.
  second->setInt("deathCount", 99);
  second->commitFrame();
  EXPECT_EQ(readBytes(file), before);
  EXPECT_TRUE(damagedFiles().empty());

  running.reset();  // the lock goes with the game that held it
  EXPECT_EQ(KeyValueStore::open(file, log)->getInt("deathCount"), 4);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, FileHeldByAnotherProgramIsNotTakenForDamage) {
  {
    // The block drops the store, so that afterwards only the outside connection holds the file.
    auto store = KeyValueStore::open(file, log);
    store->setInt("killCount", 12);
    store->commitFrame();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In exclusive locking mode SQLite keeps its lock after COMMIT until the connection closes, so
  // the file stays held with no transaction open.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  auto store = KeyValueStore::open(file, log, 0);
  expectMemoryStoreWithOneWarning(*store, log, file, "another program holds it");
  EXPECT_TRUE(damagedFiles().empty());
  // Closing the connection frees the file, which then opens with its 12 intact.
  sqlite3_close(other);
  store.reset();
  log = Log();
  EXPECT_EQ(KeyValueStore::open(file, log)->getInt("killCount"), 12);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, PathThatIsNotARegularFileIsRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    // Returns void because ASSERT_EQ, used by the fifo case, works only in such functions. The
    // folder is passed for the links that point into it or at it.
    void (*make)(const fs::path& at, const fs::path& dir);
    fs::file_type type;
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       fs::file_type::fifo},
      {"folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, fs::file_type::directory},
      {"link to nothing", [](const fs::path& at, const fs::path& dir) { fs::create_symlink(dir / "gone.db", at); },
       fs::file_type::symlink},
      {"link to a folder", [](const fs::path& at, const fs::path& dir) { fs::create_directory_symlink(dir, at); },
       fs::file_type::symlink},
      {"link to a device", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); },
       fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directory(dir);
    log = Log();
    c.make(file, dir);

    auto store = KeyValueStore::open(file, log, 0);
    expectMemoryStoreWithOneWarning(*store, log, file, "");
    // symlink_status doesn't follow links, so a link has to be still a link, whatever it points
    // to.
    EXPECT_EQ(fs::symlink_status(file).type(), c.type);
    EXPECT_TRUE(damagedFiles().empty());
  }
  // The last case linked to this device; it must not have been moved or replaced through the link.
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(KeyValueStoreTest, LinkToARegularFileIsFollowed) {
  const fs::path real = dir / "real.db";
  KeyValueStore::open(real.string(), log).reset();
  fs::create_symlink(real, file);
  auto store = KeyValueStore::open(file, log);
  store->setInt("hours", 3);
  store->commitFrame();
  store.reset();
  // The writes must go through the link. A store that put a new file in its place would leave
  // real.db without hours.
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(KeyValueStore::open(real.string(), log)->getInt("hours"), 3);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, NumbersBeyondIntSaturateWithOneWarningPerKey) {
  // Opened and dropped at once just to create the tables, which the plain connection below fills
  // with numbers that setInt could not take.
  KeyValueStore::open(file, log).reset();
  sqlite3* editor = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &editor), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(editor,
                         "INSERT INTO kv VALUES('killCount', 4294967297, NULL), ('deathCount', -1099511627776, NULL),"
                         " ('minutes', 2147483647, NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(editor);

  auto store = KeyValueStore::open(file, log);
  // 4294967297 is 2^32 + 1, which would read as 1 if cut to 32 bits; -1099511627776 is -2^40 and
  // would read as 0. The limits therefore prove saturation.
  EXPECT_EQ(store->getInt("killCount"), INT_MAX);
  EXPECT_EQ(store->getInt("killCount"), INT_MAX);
  EXPECT_EQ(store->getInt("deathCount"), INT_MIN);
  EXPECT_EQ(store->getInt("minutes"), INT_MAX);
  // minutes is exactly INT_MAX and fits, and the second read of killCount adds nothing, so four
  // reads leave two lines.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].text.find("4294967297"), std::string::npos);
  // deathCount sorts first; the listing saturates as getInt does.
  EXPECT_EQ(store->entries()[0].intValue, INT_MIN);
}

}  // namespace
}  // namespace engine
