#include "platform/prefs/player_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace qv {
namespace {
namespace fs = std::filesystem;

constexpr const char* kDbName = "prefs.db";
constexpr const char* kLockName = "prefs.lock";
constexpr int kAppId = 0x51565046;  // marks our files ("QVPF")
constexpr int kFormat = 1;           // user_version of the table layout below
constexpr int kTypeInt = 0, kTypeFloat = 1, kTypeString = 2;
constexpr auto kReopenInterval = std::chrono::seconds(1);
constexpr int kCheckpointPages = 256;  // WAL size that wakes the checkpointer

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// Why opening failed: a damaged or foreign file is moved aside; anything else (full disk,
// permissions, I/O) leaves the file alone and is retried later.
enum class OpenResult { Ok, Damaged, Failed };

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string NowStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// SQLite's multi-line reports, fit for one log line.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    if (s.size() > 160) s = s.substr(0, 157) + "...";
    return s;
}

// Copies the WAL back into the database file on a thread of its own, so the fsyncs a
// checkpoint needs never happen inside a frame. Commits themselves (WAL, synchronous=NORMAL)
// only write: they survive a killed process, and a power cut rolls back to a whole commit.
class Checkpointer {
public:
    explicit Checkpointer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }
    void Wake() {
        {
            std::lock_guard<std::mutex> l(m_);
            wake_ = true;
        }
        cv_.notify_one();
    }
    int Done() const { return done_.load(); }

private:
    void Run() {
        sqlite3* db = nullptr;
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            cv_.wait(l, [this] { return wake_ || stop_; });
            if (stop_) break;
            wake_ = false;
            l.unlock();
            if (!db && sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
                           SQLITE_OK) {
                sqlite3_close_v2(db);
                db = nullptr;
            }
            if (db) {
                sqlite3_busy_timeout(db, 50);
                // PASSIVE never waits for the game's connection; what it cannot copy now is
                // copied at the next wake.
                if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
                    ++done_;
            }
            l.lock();
        }
        l.unlock();
        if (db) sqlite3_close_v2(db);
    }

    std::string path_;
    std::mutex m_;
    std::condition_variable cv_;
    bool wake_ = false, stop_ = false;
    std::atomic<int> done_{0};
    std::thread thread_;
};

struct Store {
    std::string dir, dbPath, lockPath;
    PrefsMode mode = PrefsMode::Unavailable;
    int lockFd = -1;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;  // kept prepared: a commit comes at the end of many frames
    sqlite3_stmt* commit = nullptr;
    ValueMap values;
    KeySet pending;          // keys set or deleted since the last commit
    bool pendingAll = false;  // DeleteAll since the last commit
    int hookId = 0;
    int failures = 0;  // commits failed in a row
    long long maxPages = 0;
    int lastRc = SQLITE_OK;  // of the last failed call while opening
    std::chrono::steady_clock::time_point nextReopen{};
    std::unique_ptr<Checkpointer> checkpointer;
    bool fileExisted = false;  // prefs.db was there before this store first opened it
    bool wal = false;

    ~Store() { CloseDb(); }

    bool HasPending() const { return pendingAll || !pending.empty(); }
    void MarkPending(std::string_view key) {
        if (pending.find(key) == pending.end()) pending.emplace(key);
    }

    // ---- the file ----

    bool Exec(const char* sql, std::string& err) {
        char* msg = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) {
            err = msg ? msg : sqlite3_errstr(rc);
            sqlite3_free(msg);
            lastRc = rc;
            return false;
        }
        return true;
    }
    // First column of the first row of a query, as text ("" when no row).
    bool QueryText(const char* sql, std::string& out, std::string& err) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                out = t ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                out.clear();
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK) {
            err = sqlite3_errmsg(db);
            lastRc = rc;
        }
        sqlite3_finalize(st);
        return rc == SQLITE_OK;
    }

    void CloseDb() {
        checkpointer.reset();  // its connection goes first, so closing ours checkpoints the rest
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        upsert = remove = removeAll = begin = commit = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Creates the file owner-only before SQLite does (its -wal and -shm files copy the
    // main file's permissions).
    bool PrepareFile(std::string& err) {
        struct stat st {};
        fileExisted = ::stat(dbPath.c_str(), &st) == 0;
        int fd = ::open(dbPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            err = std::strerror(errno);
            return false;
        }
        ::fchmod(fd, 0600);
        ::close(fd);
        return true;
    }

    // Opens the file and loads every row. Rows for keys changed since (a late open after
    // a failed one) are skipped: the memory copy is newer.
    OpenResult OpenDb(std::string& err) {
        CloseDb();
        lastRc = SQLITE_OK;
        if (!PrepareFile(err)) return OpenResult::Failed;
        int rc = sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            err = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            CloseDb();
            return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 20);
        OpenResult r = SetUpAndLoad(err);
        if (r != OpenResult::Ok) {
            if (r == OpenResult::Failed && IsDamageCode(lastRc)) r = OpenResult::Damaged;
            CloseDb();
            return r;
        }
        if (wal) {
            checkpointer = std::make_unique<Checkpointer>(dbPath);
            sqlite3_wal_hook(
                db,
                [](void* self, sqlite3*, const char*, int pages) {
                    if (pages >= kCheckpointPages) static_cast<Store*>(self)->checkpointer->Wake();
                    return SQLITE_OK;
                },
                this);
        }
        return r;
    }

    OpenResult SetUpAndLoad(std::string& err) {
        std::string v;
        // A store once written is never empty again: a 0-byte file (with no WAL holding its
        // pages) lost its contents.
        if (fileExisted) {
            std::error_code ec;
            auto size = fs::file_size(dbPath, ec);
            auto walSize = fs::exists(dbPath + "-wal", ec) ? fs::file_size(dbPath + "-wal", ec) : 0;
            if (!ec && size == 0 && walSize == 0) {
                err = "the file is empty";
                return OpenResult::Damaged;
            }
        }
        // A foreign or newer file is not ours to change.
        if (!QueryText("PRAGMA application_id", v, err)) return OpenResult::Failed;
        int appId = std::atoi(v.c_str());
        if (appId != 0 && appId != kAppId) {
            err = "not a preference store (application id " + v + ")";
            return OpenResult::Damaged;
        }
        if (!QueryText("PRAGMA user_version", v, err)) return OpenResult::Failed;
        if (std::atoi(v.c_str()) > kFormat) {
            err = "written in a newer format (" + v + ")";
            return OpenResult::Damaged;
        }
        if (!QueryText("PRAGMA quick_check", v, err)) return OpenResult::Failed;
        if (v != "ok") {
            err = "integrity check: " + OneLine(v);
            return OpenResult::Damaged;
        }
        // Ours (or anything with a schema) but without the table: its contents are gone. A file
        // with neither is one whose making was cut short: it is simply made again.
        if (!QueryText("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", v, err))
            return OpenResult::Failed;
        {
            std::string objects;
            if (!QueryText("SELECT count(*) FROM sqlite_master", objects, err)) return OpenResult::Failed;
            bool hasTable = std::atoi(v.c_str()) > 0;
            if (!hasTable && (appId == kAppId || std::atoi(objects.c_str()) > 0)) {
                err = "the preference table is missing";
                return OpenResult::Damaged;
            }
        }
        if (!QueryText("PRAGMA journal_mode=WAL", v, err)) return OpenResult::Failed;
        wal = v == "wal";
        if (!wal) Log::Warning("preferences: WAL mode not available for " + dbPath + ", using journal mode " + v);
        // In WAL mode a commit only writes (no fsync): a killed process loses nothing committed,
        // a power cut at worst the last commits, never half of one. Checkpoints, which do
        // fsync, run on the checkpointer's thread.
        if (!Exec(wal ? "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0" : "PRAGMA synchronous=FULL", err))
            return OpenResult::Failed;
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs("
                  "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                  err))
            return OpenResult::Failed;
        if (appId == 0) {
            char sql[96];
            std::snprintf(sql, sizeof sql, "PRAGMA application_id=%d; PRAGMA user_version=%d", kAppId, kFormat);
            if (!Exec(sql, err)) return OpenResult::Failed;
        }
        if (maxPages > 0) ApplyMaxPages();

        sqlite3_stmt* sel = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &sel, nullptr) != SQLITE_OK) {
            err = std::string("unexpected table layout: ") + sqlite3_errmsg(db);
            return OpenResult::Damaged;
        }
        int rc, skipped = 0;
        while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(sel, 0)), sqlite3_column_bytes(sel, 0));
            if (pendingAll || pending.count(key)) continue;
            int type = sqlite3_column_int(sel, 1);
            int storage = sqlite3_column_type(sel, 2);
            if (type == kTypeInt && storage == SQLITE_INTEGER) {
                sqlite3_int64 i = sqlite3_column_int64(sel, 2);
                if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
                    ++skipped;
                    continue;
                }
                values[std::move(key)] = int(i);
            } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
                values[std::move(key)] = float(sqlite3_column_double(sel, 2));
            } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
                const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(sel, 2));
                values[std::move(key)] = std::string(p ? p : "", sqlite3_column_bytes(sel, 2));
            } else {
                ++skipped;
            }
        }
        if (rc != SQLITE_DONE) {
            err = std::string("reading: ") + sqlite3_errmsg(db);
            lastRc = rc;
            sqlite3_finalize(sel);
            return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        sqlite3_finalize(sel);
        if (skipped) Log::Warning("preferences: skipped " + std::to_string(skipped) + " unreadable entries in " + dbPath);

        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) != SQLITE_OK) {
            err = sqlite3_errmsg(db);
            return OpenResult::Failed;
        }
        return OpenResult::Ok;
    }

    void ApplyMaxPages() {
        if (!db) return;
        std::string sql = "PRAGMA max_page_count=" + std::to_string(maxPages > 0 ? maxPages : 0xfffffffeLL), v, err;
        QueryText(sql.c_str(), v, err);
    }

    // Renames the damaged file (and its WAL, which must never be replayed into a new file)
    // to a name with the time. False when it could not be moved: then it is not touched.
    bool MoveAside(std::string& aside) {
        std::string base = dbPath + ".damaged-" + NowStamp();
        aside = base;
        std::error_code ec;
        for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
        if (::rename(dbPath.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
            Log::Error("preferences: cannot move the damaged store " + dbPath + " aside: " + std::strerror(errno));
            return false;
        }
        for (const char* suffix : {"-wal", "-journal"}) {
            std::string from = dbPath + suffix;
            if (fs::exists(from, ec) && ::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
                Log::Error("preferences: cannot move " + from + " aside: " + std::strerror(errno));
                return false;
            }
        }
        fs::remove(dbPath + "-shm", ec);
        return true;
    }

    // Opens the file; a damaged one is moved aside and a fresh one made.
    // Called with the lock held.
    bool Attach(bool retry) {
        std::string err;
        OpenResult r = OpenDb(err);
        if (r == OpenResult::Damaged) {
            std::string aside;
            if (!MoveAside(aside)) {
                Log::Error("preferences: the store " + dbPath + " is damaged (" + err +
                           "); it is left as it is and this session's preferences stay in memory");
                return false;
            }
            Log::Error("preferences: the store " + dbPath + " is damaged (" + err + "); kept it as " + aside +
                       " and started with an empty store");
            r = OpenDb(err);
        }
        if (r != OpenResult::Ok) {
            if (!retry)
                Log::Error("preferences: cannot open " + dbPath + " (" + err +
                           "); keeping preferences in memory and retrying");
            return false;
        }
        if (retry) Log::Info("preferences: opened " + dbPath + " after an earlier failure");
        mode = PrefsMode::Persistent;
        return true;
    }

    // ---- the lock ----

    enum class LockResult { Held, Busy, Failed };
    LockResult TakeLock() {
        if (lockFd >= 0) return LockResult::Held;
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            Log::Error("preferences: cannot open the lock file " + lockPath + ": " + std::strerror(errno));
            return LockResult::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) return LockResult::Busy;
            Log::Error("preferences: cannot lock " + lockPath + ": " + std::strerror(e));
            return LockResult::Failed;
        }
        // Who holds it, for the log of a second game.
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
            Log::Warning("preferences: cannot write the lock holder to " + lockPath);
        lockFd = fd;
        return LockResult::Held;
    }
    std::string LockHolder() const {
        std::string pid;
        if (FILE* f = std::fopen(lockPath.c_str(), "r")) {
            char buf[32] = {};
            if (std::fgets(buf, sizeof buf, f)) pid = buf;
            std::fclose(f);
        }
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) pid.pop_back();
        return pid.empty() ? "" : " (process " + pid + ")";
    }

    // Another game owns the folder: start from what it has committed, read-only.
    void LoadSnapshot() {
        sqlite3* ro = nullptr;
        if (sqlite3_open_v2(dbPath.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(ro, 100);
            sqlite3_stmt* sel = nullptr;
            if (sqlite3_prepare_v2(ro, "SELECT key, type, value FROM prefs", -1, &sel, nullptr) == SQLITE_OK) {
                while (sqlite3_step(sel) == SQLITE_ROW) {
                    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(sel, 0)),
                                    sqlite3_column_bytes(sel, 0));
                    int type = sqlite3_column_int(sel, 1);
                    if (type == kTypeInt) values[std::move(key)] = int(sqlite3_column_int64(sel, 2));
                    else if (type == kTypeFloat) values[std::move(key)] = float(sqlite3_column_double(sel, 2));
                    else if (type == kTypeString) {
                        const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(sel, 2));
                        values[std::move(key)] = std::string(p ? p : "", sqlite3_column_bytes(sel, 2));
                    }
                }
            }
            sqlite3_finalize(sel);
        }
        sqlite3_close_v2(ro);
    }

    void Start() {
        std::error_code ec;
        bool existed = fs::exists(dir, ec);
        fs::create_directories(dir, ec);
        if (ec) {
            Log::Error("preferences: cannot create the data folder " + dir + ": " + ec.message() +
                       "; keeping preferences in memory");
            return;
        }
        if (!existed) ::chmod(dir.c_str(), 0700);
        switch (TakeLock()) {
            case LockResult::Held: Attach(false); break;
            case LockResult::Busy:
                mode = PrefsMode::Secondary;
                Log::Warning("preferences: " + dir + " is in use by another running game" + LockHolder() +
                             "; this one starts from its saved values and keeps changes in memory only");
                LoadSnapshot();
                break;
            case LockResult::Failed: Log::Error("preferences: keeping preferences in memory and retrying"); break;
        }
        nextReopen = std::chrono::steady_clock::now() + kReopenInterval;
    }

    // ---- commit ----

    void BindValue(const std::string& key, const Value& v) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(upsert, 2, kTypeInt);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            sqlite3_bind_int(upsert, 2, kTypeFloat);
            sqlite3_bind_double(upsert, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_int(upsert, 2, kTypeString);
            sqlite3_bind_text(upsert, 3, s.data(), int(s.size()), SQLITE_STATIC);
        }
    }

    // One transaction with every pending change. On failure nothing is written and the
    // changes stay pending for the next frame.
    int WritePending(std::string& err) {
        auto run = [this](sqlite3_stmt* st) {
            int r = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            sqlite3_reset(st);
            return r;
        };
        int rc = run(begin);
        if (rc == SQLITE_OK && pendingAll) {
            sqlite3_reset(removeAll);
            rc = sqlite3_step(removeAll) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        }
        for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) {
            auto v = values.find(*it);
            sqlite3_stmt* st;
            if (v != values.end()) {
                BindValue(v->first, v->second);
                st = upsert;
            } else {
                sqlite3_reset(remove);
                sqlite3_bind_text(remove, 1, it->data(), int(it->size()), SQLITE_STATIC);
                st = remove;
            }
            rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        if (rc == SQLITE_OK) rc = run(commit);
        if (rc != SQLITE_OK) {
            err = sqlite3_errmsg(db);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return rc;
    }

    // The other game has let the folder go: this one's memory copy, which started from the
    // other's saved values, becomes the store as a whole (one transaction), so the file holds
    // one game's state, never a mix of both.
    bool TryTakeOver(bool now) {
        auto t = std::chrono::steady_clock::now();
        if (!now && t < nextReopen) return false;
        nextReopen = t + kReopenInterval;
        if (TakeLock() != LockResult::Held) return false;
        pendingAll = true;
        for (auto& [k, v] : values) MarkPending(k);
        if (!Attach(false)) {
            mode = PrefsMode::Unavailable;
            return false;
        }
        Log::Info("preferences: the other game let " + dir + " go; this one took it over and saves its " +
                  std::to_string(values.size()) + " values");
        return true;
    }

    bool Commit(bool now) {
        if (mode == PrefsMode::Secondary) {
            if (!TryTakeOver(now)) {  // memory only while the other game runs
                pending.clear();
                pendingAll = false;
                return true;
            }
        }
        if (mode == PrefsMode::Held) {  // memory only for this session, by the game's choice
            pending.clear();
            pendingAll = false;
            return true;
        }
        if (!HasPending()) return true;
        if (mode == PrefsMode::Unavailable) {
            auto t = std::chrono::steady_clock::now();
            if (!now && t < nextReopen) return false;
            nextReopen = t + kReopenInterval;
            LockResult lr = TakeLock();
            if (lr == LockResult::Busy) {
                mode = PrefsMode::Secondary;
                Log::Warning("preferences: " + dir + " was taken by another running game" + LockHolder() +
                             "; " + std::to_string(pending.size()) + " changes stay in memory only");
                return Commit(now);
            }
            if (lr != LockResult::Held || !Attach(true)) return false;
        }
        std::string err;
        int rc = WritePending(err);
        if (rc == SQLITE_OK) {
            if (failures > 0)
                Log::Info("preferences: saved again after " + std::to_string(failures) + " failed attempts");
            failures = 0;
            pending.clear();
            pendingAll = false;
            return true;
        }
        ++failures;
        if (failures == 1 || failures % 300 == 0)
            Log::Error("preferences: cannot save " + std::to_string(pending.size()) + " changes to " + dbPath + " (" +
                       err + "); attempt " + std::to_string(failures) + ", retrying next frame");
        if (IsDamageCode(rc)) RebuildAfterDamage(err);
        return false;
    }

    // The file went bad under us: keep it aside and write the whole memory copy anew.
    void RebuildAfterDamage(const std::string& why) {
        CloseDb();
        std::string aside;
        if (!MoveAside(aside)) {
            mode = PrefsMode::Unavailable;
            return;
        }
        Log::Error("preferences: the store " + dbPath + " was damaged (" + why + "); kept it as " + aside +
                   " and writing the current preferences to a new one");
        pendingAll = true;
        for (auto& [k, v] : values) MarkPending(k);
        std::string err;
        if (OpenDb(err) != OpenResult::Ok) mode = PrefsMode::Unavailable;
    }
};

Store* g_store = nullptr;
bool g_atExit = false;

Store& S() {
    if (!g_store) PlayerPrefs::Open(DataDir::Path());
    return *g_store;
}

template <class T>
const T* Find(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
void Put(std::string_view key, T&& value) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), Value(std::forward<T>(value)));
    } else {
        // Rewriting what is stored would only make a commit with nothing in it.
        if (const auto* old = std::get_if<std::decay_t<T>>(&it->second); old && *old == value) return;
        it->second = std::forward<T>(value);
    }
    s.MarkPending(key);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), Value(std::in_place_type<std::string>, value));
    } else if (auto* str = std::get_if<std::string>(&it->second)) {
        if (*str == value) return;
        str->assign(value);  // keeps the buffer
    } else {
        it->second.emplace<std::string>(value);
    }
    s.MarkPending(key);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = S();
    return s.values.find(key) != s.values.end();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.MarkPending(key);
}
void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.pending.clear();
    s.pendingAll = true;
}
bool PlayerPrefs::Save() { return S().Commit(true); }

bool PlayerPrefs::Open(const std::string& dir) {
    Close();
    if (!g_atExit) {
        // Log's and the engine's state must outlive the exit-time close that uses them:
        // touching them now makes them be destroyed after it.
        (void)Log::Captured();
        Engine::RemoveHook(0);
        std::atexit([] { PlayerPrefs::Close(); });
        g_atExit = true;
    }
    g_store = new Store();
    Store& s = *g_store;
    s.dir = dir;
    s.dbPath = dir + "/" + kDbName;
    s.lockPath = dir + "/" + kLockName;
    s.hookId = Engine::AddHook(FramePhase::Commit, [] {
        if (g_store) g_store->Commit(false);
    });
    s.Start();
    return s.mode == PrefsMode::Persistent;
}

void PlayerPrefs::Close() {
    if (!g_store) return;
    Store* s = g_store;
    if (!s->Commit(true) && s->HasPending())
        Log::Error("preferences: closing with " + std::to_string(s->pending.size()) + " changes that could not be saved");
    Engine::RemoveHook(s->hookId);
    s->CloseDb();
    if (s->lockFd >= 0) ::close(s->lockFd);  // releases the lock
    g_store = nullptr;
    delete s;
}

bool PlayerPrefs::IsOpen() { return g_store != nullptr; }
PrefsMode PlayerPrefs::Mode() { return g_store ? g_store->mode : PrefsMode::Closed; }
std::string PlayerPrefs::FilePath() { return g_store ? g_store->dbPath : std::string(); }
size_t PlayerPrefs::PendingChanges() {
    if (!g_store) return 0;
    return g_store->pending.size() + (g_store->pendingAll ? 1 : 0);
}
void PlayerPrefs::KeepInMemory(const std::string& why) {
    Store& s = S();
    if (s.mode == PrefsMode::Held) return;
    Log::Error("preferences: " + why + "; nothing is written to " + s.dbPath + " in this session");
    s.CloseDb();  // the lock stays: no other game takes the folder over from this one
    s.pending.clear();
    s.pendingAll = false;
    s.mode = PrefsMode::Held;
}

int PlayerPrefs::CheckpointsForTesting() {
    return g_store && g_store->checkpointer ? g_store->checkpointer->Done() : 0;
}

void PlayerPrefs::SetMaxPagesForTesting(long long pages) {
    Store& s = S();
    s.maxPages = pages;
    s.ApplyMaxPages();
}

}  // namespace qv
