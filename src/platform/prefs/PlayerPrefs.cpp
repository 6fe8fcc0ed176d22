#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/core/FileKind.h"
#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/core/PageStorage.h"
#include "platform/core/TextFile.h"

namespace {

// Values carry their type: reading an int key as a float gives the default, as the engine's
// store does.
enum class Kind { Int = 0, Float = 1, String = 2 };

struct Entry {
  Kind kind;
  std::string text;
};

// How long a save waits for a lock held by another process [Units: ms]. Saves run inside a
// frame, so a locked store is tried again by a later save instead.
constexpr int kSaveBusyMs = 5;
// How long reading the stored values at start-up waits for such a lock [Units: ms].
constexpr int kOpenBusyMs = 500;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL)";

struct Store {
  std::string path;
  // The connection saves go through; it may be unable to write for now.
  sqlite3* db = nullptr;
  // The values are the file's (or there was no file), so saves may write it.
  bool loaded = false;
  // Every value, as the game sees it.
  std::map<std::string, Entry> values;
  // Changes no save has committed: the value to write, or nothing for a deletion.
  std::map<std::string, std::optional<Entry>> pending;
  // A DeleteAll no save has committed; applied before `pending`.
  bool pendingClear = false;
  // Saves that failed since the last one that committed.
  int failedSaves = 0;
  /// Committed, but not yet kept by the browser's storage (a page only).
  bool unpersisted = false;
};

Store& S() {
  static Store s;
  return s;
}

// One prepared statement, finalized when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &st_, nullptr)) {}
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  /// The next row, or the prepare's error when it failed.
  int Step() { return st_ ? sqlite3_step(st_) : rc_; }
  void Reset() { sqlite3_reset(st_); }
  void Bind(int index, const std::string& text) {
    sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, int value) { sqlite3_bind_int(st_, index, value); }
  int Int(int column) const { return sqlite3_column_int(st_, column); }
  sqlite3_int64 Int64(int column) const { return sqlite3_column_int64(st_, column); }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(st_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(st_, column))) : std::string();
  }
  Entry Value(int kindColumn, int textColumn) const { return {static_cast<Kind>(Int(kindColumn)), Text(textColumn)}; }

 private:
  sqlite3_stmt* st_ = nullptr;
  int rc_;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Only these say the file itself is bad; a lock, a read-only file or a full disk do not.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The store's name with its folder resolved: SQLite's no-follow open refuses a link anywhere in
// the name, and a data folder reached through one (a home folder moved to another disk) is the
// player's choice; only the store file itself must not be a link.
std::string Resolved(const std::string& path) {
  const std::filesystem::path p(path);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(p).parent_path(), ec);
  return ec ? path : (folder / p.filename()).string();
}

// Never through a symbolic link: a store opened through one would write its saves, and its
// journals beside them, into whatever the link names.
int Connect(const std::string& name, int flags, sqlite3** db) {
  int rc = sqlite3_open_v2(name.c_str(), db, flags | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(*db);
    *db = nullptr;
  }
  return rc;
}

void Configure(sqlite3* db) {
  // Both fail harmlessly on a store that is locked or read-only; it keeps its own journal mode.
  // A page's memory file system has no shared memory for a WAL index, and the browser keeps
  // the files as they are after each commit: there a commit leaves one whole file.
#if defined(__EMSCRIPTEN__)
  Exec(db, "PRAGMA journal_mode=DELETE");
#else
  Exec(db, "PRAGMA journal_mode=WAL");
#endif
  Exec(db, "PRAGMA synchronous=FULL");
}

// What reading a store found.
struct Reading {
  enum Result { Ok, Damaged, Unreadable } result = Ok;
  // A lock held by another process kept the values from being read.
  bool locked = false;
  std::string reason;
  std::map<std::string, Entry> values;
};

Reading Failed(sqlite3* db, int rc) {
  Reading r;
  r.result = IsDamage(rc) ? Reading::Damaged : Reading::Unreadable;
  r.locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
  r.reason = sqlite3_errmsg(db);
  return r;
}

// The verdict of the full integrity check ("ok" for a whole store; the store is small), or the
// error that kept it from running.
std::pair<int, std::string> IntegrityCheck(sqlite3* db) {
  Statement check(db, "PRAGMA integrity_check(3)");
  std::string verdict;
  int rc;
  while ((rc = check.Step()) == SQLITE_ROW) verdict += (verdict.empty() ? "" : "; ") + check.Text(0);
  return {rc == SQLITE_DONE ? SQLITE_OK : rc, verdict};
}

// The full integrity check (the store is small), then every value.
Reading ReadAll(sqlite3* db) {
  {
    auto [rc, verdict] = IntegrityCheck(db);
    if (rc != SQLITE_OK) return Failed(db, rc);
    if (verdict != "ok") return {Reading::Damaged, false, "integrity_check: " + verdict, {}};
  }
  Reading r;
  Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  int rc = table.Step();
  if (rc == SQLITE_DONE) return r;  // a new store
  if (rc != SQLITE_ROW) return Failed(db, rc);
  Statement all(db, "SELECT key, kind, value FROM prefs");
  while ((rc = all.Step()) == SQLITE_ROW) r.values[all.Text(0)] = all.Value(1, 2);
  if (rc != SQLITE_DONE) return Failed(db, rc);
  return r;
}

// Reads a store whose folder cannot hold the journal files a normal read needs (a read-only
// folder, a full disk): as an unchanging file, without them.
Reading ReadImmutable(const std::string& path) {
  std::string uri = "file:";
  for (char c : Resolved(path)) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  if (int rc = Connect(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &db); rc != SQLITE_OK) {
    return {Reading::Unreadable, false, sqlite3_errstr(rc), {}};
  }
  Reading r = ReadAll(db);
  sqlite3_close(db);
  return r;
}

// A header whose file format versions (bytes 18 and 19) are not ones SQLite writes makes a
// healthy-looking store refuse every write: that is damage, not a read-only file.
std::optional<std::string> HeaderDamage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 100> header{};
  if (!in.read(header.data(), header.size())) return std::nullopt;
  if (std::string_view(header.data(), 16) != std::string_view("SQLite format 3\0", 16)) return std::nullopt;
  for (size_t at : {18u, 19u}) {
    auto version = static_cast<unsigned char>(header[at]);
    if (version != 1 && version != 2) {
      return "header byte " + std::to_string(at) + " holds file format version " + std::to_string(version);
    }
  }
  return std::nullopt;
}

// Writes every row again in a transaction that is rolled back: damage that reads pass over can
// still fail every write ("database disk image is malformed").
std::pair<int, std::string> ProbeWrite(sqlite3* db) {
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = Exec(db, kCreateTable);
  if (rc == SQLITE_OK) rc = Exec(db, "UPDATE prefs SET key = key");
  std::string reason = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return {rc, reason};
}

// Every value a damaged store still gives up. A row's key is read twice, from the key index and
// from the table: where a flipped bit makes the two differ, nothing tells which is right, so
// the value is kept under both (the wrong name is never read). Each read stops at the first bad
// page. An index rebuilt from the table instead would make a flip in the table's key for good.
std::map<std::string, Entry> Salvage(sqlite3* db) {
  std::map<std::string, Entry> out;
  std::map<sqlite3_int64, std::string> indexed;
  {
    Statement keys(db, "SELECT rowid, key FROM prefs ORDER BY key");
    while (keys.Step() == SQLITE_ROW) indexed.emplace(keys.Int64(0), keys.Text(1));
  }
  Statement rows(db, "SELECT rowid, key, kind, value FROM prefs NOT INDEXED");
  while (rows.Step() == SQLITE_ROW) {
    const Entry entry = rows.Value(2, 3);
    out.try_emplace(rows.Text(1), entry);
    if (auto it = indexed.find(rows.Int64(0)); it != indexed.end()) out.try_emplace(it->second, entry);
  }
  return out;
}

// Renames the store and its journal files; the new name, or nothing when it could not move.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = path + ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (std::filesystem::exists(path + suffix, ec)) std::filesystem::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

// SQLite writes the index of the write-ahead log through a memory map of "<path>-shm". Once that
// file refuses writes (made immutable, its file system read-only), a write through the map kills
// the process with SIGBUS instead of failing, and even a read or a close writes there. So the
// connection is left alone while the file refuses. Returns why it refuses, or nothing.
std::optional<std::string> SharedMemoryRefusal(const std::string& path) {
  const std::string shm = path + "-shm";
  if (::access(shm.c_str(), W_OK) == 0 || errno == ENOENT) return std::nullopt;
  return shm + " cannot be written: " + std::strerror(errno);
}

size_t PendingCount() {
  const Store& s = S();
  return s.pending.size() + (s.pendingClear ? 1 : 0);
}

// Writes every pending change in one transaction; the error and its message when it failed.
std::pair<int, std::string> CommitPending() {
  Store& s = S();
  sqlite3* db = s.db;
  // A failed commit may leave its transaction open; the pending changes are still in memory.
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = Exec(db, kCreateTable);
  if (rc == SQLITE_OK && s.pendingClear) rc = Exec(db, "DELETE FROM prefs");
  if (rc == SQLITE_OK) {
    Statement put(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement del(db, "DELETE FROM prefs WHERE key = ?1");
    for (const auto& [key, change] : s.pending) {
      Statement& st = change ? put : del;
      st.Reset();
      st.Bind(1, key);
      if (change) {
        st.Bind(2, static_cast<int>(change->kind));
        st.Bind(3, change->text);
      }
      if (int step = st.Step(); step != SQLITE_DONE) {
        rc = step;
        break;
      }
    }
  }
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc == SQLITE_OK) return {rc, {}};
  std::string reason = sqlite3_errmsg(db);
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return {rc, reason};
}

std::string Changes(size_t n) { return std::to_string(n) + (n == 1 ? " change" : " changes"); }

void ReportFailedSave(const std::string& reason) {
  Store& s = S();
  // Once per run of failures: the game keeps trying at every save.
  if (s.failedSaves++ > 0) return;
  if (s.loaded) {
    Log::Error("Preference store " + s.path + " cannot be saved right now (" + reason + "); " + Changes(PendingCount()) +
               " kept and saved as soon as it can be.");
  } else {
    Log::Error("Preference store " + s.path + " cannot be saved this session (" + reason + ").");
  }
}

// A damaged store: its readable values seed a fresh store, the file itself is kept aside.
bool StartAfresh(sqlite3* damaged, const std::string& reason) {
  Store& s = S();
  s.values = damaged ? Salvage(damaged) : std::map<std::string, Entry>{};
  if (damaged) sqlite3_close(damaged);
  std::string count = std::to_string(s.values.size());
  std::string error;
  std::optional<std::string> aside = MoveAside(s.path, error);
  if (!aside) {
    Log::Error("Preference store " + s.path + " is damaged (" + reason + ") and cannot be moved aside (" + error + "); the " + count +
               " values still readable are used, but progress cannot be saved this session.");
    return false;
  }
  Log::Error("Preference store " + s.path + " is damaged (" + reason + "); kept as " + *aside + " and started afresh with the " + count +
             " values that could still be read.");
  s.loaded = true;
  for (const auto& [key, entry] : s.values) s.pending[key] = entry;
  if (Connect(Resolved(s.path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &s.db) == SQLITE_OK) {
    sqlite3_busy_timeout(s.db, kSaveBusyMs);
    Configure(s.db);
  }
  PlayerPrefs::Save();
  return true;
}

// Stored text quoted in a log line: short and printable, whatever the file holds.
std::string Quote(const std::string& text) {
  constexpr size_t kShown = 40;
  std::string quoted = "\"" + TextFile::Excerpt(text, kShown) + "\"";
  return text.size() <= kShown ? quoted : quoted + " (" + std::to_string(text.size()) + " bytes)";
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Int: return "an int";
    case Kind::Float: return "a float";
    case Kind::String: return "a string";
  }
  return "a value of unknown type";
}

// The stored entry of `kind` for the key, or nothing; `problem` says why an entry is not one.
const Entry* Find(const std::string& key, Kind kind, std::string& problem) {
  const Store& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) return nullptr;
  if (it->second.kind != kind) {
    problem = std::string("holds ") + KindName(it->second.kind) + ", not " + KindName(kind);
    return nullptr;
  }
  return &it->second;
}

// The whole text as a T, or nothing and why not.
template <class T>
std::optional<T> Parse(const Entry& entry, std::string& problem) {
  T value{};
  const char* end = entry.text.data() + entry.text.size();
  auto [at, ec] = [&] {
    if constexpr (std::is_floating_point_v<T>) {
      return FloatText::Parse(entry.text.data(), end, value);
    } else {
      return std::from_chars(entry.text.data(), end, value);
    }
  }();
  if (ec == std::errc() && at == end && !entry.text.empty()) return value;
  problem = "the stored text " + Quote(entry.text) + " is not " + KindName(entry.kind);
  return std::nullopt;
}

template <class T>
std::optional<T> ReadNumber(const std::string& key, Kind kind, std::string& problem) {
  problem.clear();
  const Entry* entry = Find(key, kind, problem);
  return entry ? Parse<T>(*entry, problem) : std::nullopt;
}

// A read that falls back on its default names the key and the default.
template <class T>
T Fallback(const std::string& key, const std::string& problem, T defaultValue, const std::string& defaultText) {
  if (!problem.empty()) Log::Error("Preference " + key + ": " + problem + "; " + defaultText + " is used.");
  return defaultValue;
}

// A value the store already holds (committed or pending) is no change: a save then commits nothing.
void Put(const std::string& key, Kind kind, std::string text) {
  Store& s = S();
  if (auto it = s.values.find(key); it != s.values.end() && it->second.kind == kind && it->second.text == text) return;
  s.values[key] = {kind, text};
  s.pending[key] = Entry{kind, std::move(text)};
}

std::string StoredFloatText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  return buf;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
  Close();
  Store& s = S();
  s = Store{};
  s.path = path;
  std::error_code ec;
  if (auto dir = std::filesystem::path(path).parent_path(); !dir.empty()) std::filesystem::create_directories(dir, ec);
  // A link, a FIFO, a device or a folder in the store's place is left as it is: what it names
  // may be the player's, and is neither read as the store nor written over.
  const bool something = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  if (std::string problem = something ? FileKind::NotAnOutput(path) : ""; !problem.empty()) {
    Log::Error("Preference store " + path + " cannot be used: " + problem +
               "; this session starts from defaults and never writes it, so what is there is kept.");
    return false;
  }
  bool existed = std::filesystem::exists(path, ec);

  sqlite3* db = nullptr;
  int rc = Connect(Resolved(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &db);
  if (rc != SQLITE_OK && !existed) {
    s.loaded = true;
    Log::Error("Preference store " + path + " cannot be created (" + sqlite3_errstr(rc) +
               "); progress is kept in memory and saved once the file can be created.");
    return false;
  }
  Reading reading{Reading::Unreadable, false, sqlite3_errstr(rc), {}};
  if (db) {
    sqlite3_busy_timeout(db, kOpenBusyMs);
    reading = ReadAll(db);
  }
  if (reading.result == Reading::Ok) {
    if (auto header = HeaderDamage(path)) return StartAfresh(db, *header);
    Configure(db);
    sqlite3_busy_timeout(db, kSaveBusyMs);
    if (auto [probe, reason] = ProbeWrite(db); probe != SQLITE_OK) {
      if (IsDamage(probe)) return StartAfresh(db, "a write fails: " + reason);
      Log::Error("Preference store " + path + " is read but cannot be written right now (" + reason +
                 "); progress cannot be saved until it can, and the game keeps trying.");
    }
    s.db = db;
    s.values = std::move(reading.values);
    s.loaded = true;
    return true;
  }
  if (reading.result == Reading::Damaged) return StartAfresh(db, reading.reason);

  // Not damaged, only unreadable for now: a lock, a read-only folder, a full disk.
  if (!reading.locked) {
    Reading still = ReadImmutable(path);
    if (still.result == Reading::Ok) {
      s.values = std::move(still.values);
      // Commits still in the write-ahead log were not read: saving these values over them
      // would lose that progress.
      std::error_code walError;
      if (std::filesystem::exists(path + "-wal", walError) && std::filesystem::file_size(path + "-wal", walError) > 0) {
        if (db) sqlite3_close(db);
        Log::Error("Preference store " + path + " can only be read without its write-ahead log (" + reading.reason +
                   "); the latest saves may be missing, so this session never writes the file.");
        return false;
      }
      if (db) sqlite3_busy_timeout(db, kSaveBusyMs);
      s.db = db;
      s.loaded = true;
      Log::Error("Preference store " + path + " can be read but not written right now (" + reading.reason +
                 "); progress cannot be saved until it can, and the game keeps trying.");
      return true;
    }
  }
  if (db) sqlite3_close(db);
  Log::Error("Preference store " + path + " cannot be read (" + reading.reason +
             "); this session starts from defaults and never writes the file, which keeps its progress.");
  return false;
}

void PlayerPrefs::Close() {
  Store& s = S();
  if (HasUnsavedChanges() && !Save()) {
    Log::Error("Preference store " + s.path + " closed with " + Changes(PendingCount()) + " that could not be saved.");
  }
  if (s.db) {
    // A close checkpoints the log, writing its index; without that the log keeps every commit
    // for the next launch.
    if (SharedMemoryRefusal(s.path)) sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(s.db);
  }
  std::string path = s.path;
  s = Store{};
  s.path = path;
}

const std::string& PlayerPrefs::path() { return S().path; }

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, Kind::Int, std::to_string(value)); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  std::string problem;
  if (std::optional<int> value = ReadInt(key, problem)) return *value;
  return Fallback(key, problem, defaultValue, std::to_string(defaultValue));
}

std::optional<int> PlayerPrefs::ReadInt(const std::string& key, std::string& problem) { return ReadNumber<int>(key, Kind::Int, problem); }

std::optional<float> PlayerPrefs::ReadFloat(const std::string& key, std::string& problem) {
  return ReadNumber<float>(key, Kind::Float, problem);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, Kind::Float, StoredFloatText(value)); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  std::string problem;
  if (std::optional<float> value = ReadFloat(key, problem)) return *value;
  return Fallback(key, problem, defaultValue, StoredFloatText(defaultValue));
}

std::string PlayerPrefs::ReadString(const std::string& key, std::string& problem) {
  problem.clear();
  const Entry* entry = Find(key, Kind::String, problem);
  return entry ? entry->text : std::string();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, Kind::String, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  std::string problem;
  if (const Entry* entry = Find(key, Kind::String, problem)) return entry->text;
  return Fallback(key, problem, defaultValue, Quote(defaultValue));
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

bool PlayerPrefs::CopyAside(const std::string& key, const std::string& asideKey) {
  Store& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) return false;
  Entry copy = it->second;
  Put(asideKey, copy.kind, copy.text);
  return true;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = S();
  // Neither stored nor pending: nothing to delete.
  if (s.values.erase(key) == 0) return;
  s.pending[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
  Store& s = S();
  s.values.clear();
  s.pending.clear();
  s.pendingClear = true;
}

bool PlayerPrefs::Save() {
  Store& s = S();
  if (!HasUnsavedChanges()) return true;
  if (!s.loaded) {
    ReportFailedSave("its stored values could not be read, so this session does not overwrite them");
    return false;
  }
  if (!s.db) {
    if (int rc = Connect(Resolved(s.path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &s.db); rc != SQLITE_OK) {
      ReportFailedSave(std::string("the file cannot be created: ") + sqlite3_errstr(rc));
      return false;
    }
    sqlite3_busy_timeout(s.db, kSaveBusyMs);
    Configure(s.db);
  }
  if (auto refusal = SharedMemoryRefusal(s.path)) {
    ReportFailedSave(*refusal);
    return false;
  }
  if (!s.pending.empty() || s.pendingClear) {
    auto [rc, reason] = CommitPending();
    if (rc != SQLITE_OK) {
      ReportFailedSave(reason);
      return false;
    }
    s.pending.clear();
    s.pendingClear = false;
  }
  // A commit a page's storage refuses to keep is a save that failed, and is tried again.
  if (std::string problem; !PageStorage::Persist(problem)) {
    s.unpersisted = true;
    ReportFailedSave(problem);
    return false;
  }
  s.unpersisted = false;
  if (s.failedSaves > 0) Log::Info("Preference store " + s.path + " saved again after " + std::to_string(s.failedSaves) + " failed saves.");
  s.failedSaves = 0;
  return true;
}

bool PlayerPrefs::HasUnsavedChanges() {
  const Store& s = S();
  return !s.pending.empty() || s.pendingClear || s.unpersisted;
}
