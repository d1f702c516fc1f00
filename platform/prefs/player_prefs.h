#pragma once
// The player's key-value preference store: integers, floats and texts by key.
//
//     PlayerPrefs::SetInt("Tutorial", 3);
//     int step = PlayerPrefs::GetInt("Tutorial", 0);
//
// Types: each key holds one value of one type. A getter of another type than the stored
// one returns its default; a setter replaces the value whatever its type was.
//
// Storage: one SQLite table (WAL mode) in prefs.db of the player's data folder, owner-only.
// Everything is loaded into memory at open, so reads never touch the disk; writes change the
// memory copy and are committed in one transaction at the end of the frame in which they
// happened (a hook on the engine's Commit phase), or at once by Save(). Setting a key to the
// value it holds changes nothing and commits nothing. A killed process loses at most the
// current frame's changes; a power cut at worst the last commits, never part of one (WAL,
// synchronous=NORMAL). The fsyncs of WAL checkpoints run on a thread of their own, never
// inside a frame.
//
// Failures never stop the game:
//  - a damaged or foreign file (an empty one and one without the preference table too) is
//    moved aside as prefs.db.damaged-YYYYMMDD-HHMMSS, logged, and the store starts empty;
//  - a file that cannot be opened for another reason (full disk, permissions) is left alone;
//    the store runs in memory, keeps the changes pending and retries opening;
//  - a commit that fails is logged and retried at the next frame, the changes kept pending;
//  - a second game on the same folder (an exclusive lock file, prefs.lock) logs it, reads a
//    snapshot of the first one's values and keeps its own changes in memory while the first
//    runs; once the first lets the folder go, it takes the folder over and writes its whole
//    memory copy in one transaction.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

enum class PrefsMode {
    Closed,       // nothing open
    Persistent,   // backed by the file, committing every frame with changes
    Unavailable,  // the file could not be opened: in memory, changes pending, retrying
    Secondary,    // another process owns the folder: in memory only until it lets go
    Held,         // KeepInMemory: in memory only for the rest of the session, file untouched
};

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits pending changes now instead of at the end of the frame. False when they could
    // not be written (they stay pending and are retried).
    static bool Save();

    // Any call above opens the store in DataDir::Path() when none is open.
    // Open closes the current store first; true when the new one is backed by its file.
    static bool Open(const std::string& dir);
    // Commits what is pending, then closes (and releases the folder's lock).
    static void Close();
    static bool IsOpen();
    static PrefsMode Mode();
    static std::string FilePath();  // the database file, "" when closed
    static size_t PendingChanges();
    // From now on nothing is written and the file is left exactly as it is (logged with why);
    // the game goes on from the memory copy. For a store the game cannot read as its own.
    static void KeepInMemory(const std::string& why);

    // Checkpoints finished by the checkpointer's thread (tests).
    static int CheckpointsForTesting();

    // Caps the database file at `pages` pages (0: no cap) so tests can make writes fail
    // the way a full disk does.
    static void SetMaxPagesForTesting(long long pages);
};

}  // namespace qv
