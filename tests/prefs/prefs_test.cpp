/*
 * Tests the preference store on real files, in a new temporary folder for each test. Values change
 * in memory, are committed by a frame, Save or Close, and are read again after a reopen to show
 * what reached the disk. Crash and two-process cases fork a child that dies by SIGKILL or takes
 * turns with the parent through pipes, and the parent then checks the folder. PlayerPrefs is
 * static, so a test closes it before it forks or reads the bytes of prefs.db.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

using namespace qv;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

constexpr double kDt = 1.0 / 60;

// Binary mode keeps each byte as stored, so two results can be compared to prove a file unchanged.
// A path that cannot be read gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}
// Gives the nine permission bits alone, so the result compares directly with 0600; -1 means there
// is nothing at the path.
int Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
// The search from position 0 makes this a prefix test on the file name. The folder must exist,
// because the iterator throws otherwise.
std::vector<std::string> Damaged(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) out.push_back(e.path().string());
    return out;
}

class PrefsTest : public ::testing::Test {
protected:
    std::string dir;
    std::string db;

    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/qv-prefs-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = std::string(tmpl) + "/data";  // not there yet: Open creates it
        db = dir + "/prefs.db";
        Log::ClearCaptured();
    }
    void TearDown() override {
        // Closed while the folder still exists, since Close may have pending values to write.
        PlayerPrefs::Close();
        Engine::Shutdown();
        // The parent is the folder mkdtemp made; removing dir alone would leave it behind in /tmp.
        fs::remove_all(fs::path(dir).parent_path());
    }
    // Close commits what is pending, so the reads after this show the file's content and not what
    // was left in memory.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }
    // Runs `child` in a forked process; returns its wait status. The store must be closed
    // first: an open connection must not cross a fork.
    template <class F>
    int InChild(F child) {
        PlayerPrefs::Close();
        pid_t pid = ::fork();
        if (pid == 0) {
            Log::SetStderrEnabled(false);
            // The child must leave by _exit even when the callable returns. Going back into the
            // test framework would run TearDown in the child and delete the folder the parent
            // still needs.
            child();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // This is the raw status: callers take it apart with WIFSIGNALED or WIFEXITED, and print
        // it so that the child's exit code names the step that failed.
        return status;
    }
};

TEST_F(PrefsTest, TypedValuesDefaultsAndOverwrites) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Persistent);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    // The smallest int, written as a difference because 2147483648 does not fit in an int.
    PlayerPrefs::SetInt("i", -2147483647 - 1);
    PlayerPrefs::SetFloat("f", 0.1f);
    // The s suffix keeps the zero byte and what follows it. The quotes and the SQL text must come
    // back as plain data, which they would not if the value were pasted into a statement.
    PlayerPrefs::SetString("s", "a\0b ' \"; DROP TABLE prefs; --"s);
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("e", "");
    // Another type's getter gives its default.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 3.0f), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("f", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("s", 5), 5);

    // A setter replaces any type.
    PlayerPrefs::SetString("over", "text");
    PlayerPrefs::SetInt("over", 9);
    EXPECT_EQ(PlayerPrefs::GetString("over", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetInt("over"), 9);
    PlayerPrefs::SetFloat("over", 2.5f);
    // Shows that 2.5 is not cut down to 2: a getter of the wrong type gives the default and
    // converts nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("over", -1), -1);
    PlayerPrefs::SetInt("deleted", 1);
    PlayerPrefs::DeleteKey("deleted");
    // Deleting a key that does not exist is allowed and must leave the rest alone.
    PlayerPrefs::DeleteKey("never-there");

    for (int pass = 0; pass < 2; ++pass) {  // in memory, then from the file
        SCOPED_TRACE(pass);
        EXPECT_EQ(PlayerPrefs::GetInt("i"), -2147483647 - 1);
        EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);  // exact, not approximately
        EXPECT_EQ(PlayerPrefs::GetString("s"), "a\0b ' \"; DROP TABLE prefs; --"s);
        EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
        EXPECT_TRUE(PlayerPrefs::HasKey("e"));
        EXPECT_EQ(PlayerPrefs::GetString("e", "dflt"), "");
        EXPECT_EQ(PlayerPrefs::GetFloat("over"), 2.5f);
        EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
        // The first reopen makes pass 1 read from the file; the second leaves an open store for
        // the part below.
        Reopen();
    }

    // DeleteAll then new values in the same frame: only the new ones survive.
    PlayerPrefs::DeleteAll();
    // The wipe and this value are pending together and must reach the file in this order; the
    // other way round, "after" would be wiped too.
    PlayerPrefs::SetInt("after", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    EXPECT_FALSE(PlayerPrefs::HasKey(""));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, FilesAreOwnerOnly) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("a", 1);
    // The commit puts data into the WAL, so that file exists when its mode is read below.
    Engine::Frame(kDt);
    EXPECT_EQ(PlayerPrefs::FilePath(), db);
    EXPECT_EQ(Mode(dir), 0700);
    EXPECT_EQ(Mode(db), 0600);
    EXPECT_EQ(Mode(db + "-wal"), 0600);
    EXPECT_EQ(Mode(dir + "/prefs.lock"), 0600);
}

TEST_F(PrefsTest, OpensInTheDataFolderOnFirstUse) {
    PlayerPrefs::Close();
    const char* old = std::getenv("QUORVEL_DATA_DIR");
    // Copied at once, because setenv may invalidate the text getenv returned. The pointer itself
    // is used later only to tell whether the variable was set.
    std::string saved = old ? old : "";
    ::setenv("QUORVEL_DATA_DIR", dir.c_str(), 1);
    // DataDir must look at the variable again, or SetInt below would open the store in a folder
    // found earlier. The same is done at the end, after the variable is put back.
    DataDir::Reset();
    // Nothing has called Open since the Close above: the first setter opens the store by itself.
    PlayerPrefs::SetInt("auto", 3);
    EXPECT_EQ(PlayerPrefs::FilePath(), db);
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Persistent);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("auto"), 3);
    if (old) ::setenv("QUORVEL_DATA_DIR", saved.c_str(), 1);
    else ::unsetenv("QUORVEL_DATA_DIR");
    DataDir::Reset();
}

TEST_F(PrefsTest, ChangesAreCommittedByTheFrameThatMadeThem) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Close();

    // The child commits one frame, then dies by SIGKILL in the middle of the next one,
    // after changing more values but before that frame's commit.
    int status = InChild([&] {
        if (!PlayerPrefs::Open(dir)) ::_exit(2);
        PlayerPrefs::SetInt("gold", 120);
        PlayerPrefs::SetString("name", "Ann");
        PlayerPrefs::DeleteKey("kept");
        // Two values and one deletion: a deletion is a change to be saved like any other.
        if (PlayerPrefs::PendingChanges() != 3) ::_exit(3);
        Engine::Frame(kDt);
        if (PlayerPrefs::PendingChanges() != 0) ::_exit(4);
        // Hooks run inside Engine::Frame. The values change in the Tweens phase and the kill comes
        // at the end of the frame, so both fall after the first commit and before the second.
        Engine::AddHook(FramePhase::Tweens, [] {
            PlayerPrefs::SetInt("gold", 999);
            PlayerPrefs::SetInt("late", 1);
        });
        Engine::AddHook(FramePhase::EndOfFrame, [] { ::raise(SIGKILL); });
        Engine::Frame(kDt);
        ::_exit(5);
    });
    // The signal is checked, not just a failed child: exit codes 2 to 4 mean a step before the
    // kill failed, and 5 that the kill never came.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // 120 comes from the committed frame; 999 would mean that part of the unfinished frame reached
    // the file.
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("late"));
}

TEST_F(PrefsTest, SaveCommitsAtOnce) {
    int status = InChild([&] {
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetFloat("volume", 0.75f);
        // No frame runs, and SIGKILL leaves no time for a Close, so a value found later can only
        // have been written by this call.
        if (!PlayerPrefs::Save()) ::_exit(2);
        ::raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndTheGameGoesOn) {
    // A real store whose table page is overwritten, and a file that is not a database.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(60, 'v'));
    PlayerPrefs::Close();
    std::string real = ReadFile(db);
    // Two pages of 4096 bytes at least, so the bytes overwritten below exist and lie in the second
    // page. The first page stays whole, and the file still looks like a database from its header.
    ASSERT_GE(real.size(), 8192u);
    std::string brokenPage = real;
    for (size_t i = 4096; i < 4096 + 200; ++i) brokenPage[i] = char(0xA5);

    // The third case begins with SQLite's own header text and then breaks off; the s suffix keeps
    // its zero byte.
    for (const std::string& bytes : {brokenPage, std::string(5000, 'x'), "SQLite format 3\0garbage"s}) {
        // The round before left its store open, and it must let go of the folder before that is
        // removed.
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(db, bytes);
        Log::ClearCaptured();

        EXPECT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "preferences: the store " + db + " is damaged"));
        EXPECT_TRUE(Log::Contains("started with an empty store"));
        auto aside = Damaged(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bytes);  // kept as it was
        // The broken store did hold key1; nothing is carried over from it into the new one.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));

        PlayerPrefs::SetInt("fresh", 1);
        Engine::Frame(kDt);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        // Still one: the replacement store opens as a good file and is not set aside in its turn.
        EXPECT_EQ(Damaged(dir).size(), 1u);
    }
}

TEST_F(PrefsTest, EmptyFileOrMissingTableIsKeptAsideLikeAnyDamage) {
    // A store that once held a profile is never 0 bytes, and never loses its table.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::Close();
    std::string withTable = ReadFile(db);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::Close();

    struct Case {
        const char* name;
        // Serves twice: it selects how the file is damaged below, and it is the reason the log
        // must give.
        std::string why;
    } cases[] = {{"empty file", "the file is empty"}, {"table dropped", "the preference table is missing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.why == "the file is empty") {
            WriteFile(db, "");
        } else {
            WriteFile(db, withTable);
            sqlite3* raw = nullptr;
            // Opened with SQLite directly to make a valid database without the table, so the check
            // for the table is tested and not the one for a broken file.
            ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        }
        // Taken after the raw connection is closed, when the file is final, so the copy set aside
        // can be compared byte for byte.
        std::string before = ReadFile(db);
        Log::ClearCaptured();
        EXPECT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is damaged (" + c.why + "); kept it as"));
        auto aside = Damaged(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), before);
        PlayerPrefs::SetInt("fresh", 1);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_EQ(Damaged(dir).size(), 1u);
    }
}

TEST_F(PrefsTest, AFolderWithoutAStoreStartsQuietly) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_TRUE(Damaged(dir).empty());
    // A missing file is a new start and logs no error, unlike the empty file in the test above,
    // which counts as damage.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    Reopen();  // the new file, not written to yet, is not a damaged one either
    EXPECT_TRUE(Damaged(dir).empty());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, UnchangedValuesMakeNoCommit) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "Ann");
    Engine::Frame(kDt);
    ASSERT_EQ(PlayerPrefs::PendingChanges(), 0u);
    // A commit appends to the WAL, so an equal size after the loop is a second sign, next to the
    // pending count, that nothing was written.
    auto walBefore = fs::file_size(db + "-wal");

    for (int frame = 0; frame < 30; ++frame) {  // a record saved again every frame, unchanged
        PlayerPrefs::SetInt("gold", 5);
        PlayerPrefs::SetFloat("volume", 0.5f);
        PlayerPrefs::SetString("name", "Ann");
        EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
        Engine::Frame(kDt);
    }
    EXPECT_EQ(fs::file_size(db + "-wal"), walBefore);

    PlayerPrefs::SetInt("gold", 6);
    PlayerPrefs::SetString("gold", "six");  // another type is a change too
    PlayerPrefs::SetFloat("volume", 0.5f);
    // Changes are counted by key: two writes to "gold" make one, and the equal volume adds none.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 1u);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("gold"), "six");
}

TEST_F(PrefsTest, CommitsStayInTheWalAndTheCheckpointerCopiesThem) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (int frame = 0; frame < 400; ++frame) {
        // Each key is written again 40 frames later, when the letter has moved on by 40 % 26 = 14.
        // So each write is a real change and commits, and about 1.2 MB passes through the WAL.
        PlayerPrefs::SetString("page" + std::to_string(frame % 40), std::string(3000, char('a' + frame % 26)));
        Engine::Frame(kDt);
    }
    // The checkpointer works at its own pace, so this waits for it up to 200 times 10 ms, two
    // seconds, and stops at the first checkpoint.
    for (int i = 0; i < 200 && PlayerPrefs::CheckpointsForTesting() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(PlayerPrefs::CheckpointsForTesting(), 0);
    int status = InChild([&] {
        if (!PlayerPrefs::Open(dir)) ::_exit(2);
        // This commit comes after a checkpoint and its process is killed before any Close, so the
        // next open must join what was copied into the file with what is still in the WAL.
        PlayerPrefs::SetString("page3", "last");
        Engine::Frame(kDt);
        ::raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetString("page3"), "last");
    // Frame 364 is the last one below 400 with frame % 40 == 4, so its letter is the one that must
    // remain.
    EXPECT_EQ(PlayerPrefs::GetString("page4"), std::string(3000, char('a' + 364 % 26)));
}

TEST_F(PrefsTest, KeptInMemoryTheFileIsNotTouched) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::Close();  // folded back into one file
    std::string before = ReadFile(db);

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::KeepInMemory("test reason");
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Held);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "preferences: test reason; nothing is written"));
    PlayerPrefs::SetInt("gold", 0);
    PlayerPrefs::DeleteAll();
    // True although nothing is written: in this mode there is nothing left to save, so callers see
    // no failure.
    EXPECT_TRUE(PlayerPrefs::Save());
    Engine::Frame(kDt);
    // The default comes back because DeleteAll did take effect in memory; the 5 is still in the
    // file, as the last line shows.
    EXPECT_EQ(PlayerPrefs::GetInt("gold", -1), -1);  // the game goes on from memory
    PlayerPrefs::Close();
    EXPECT_EQ(ReadFile(db), before);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
}

TEST_F(PrefsTest, FailedWritesStayPendingAndAreRetried) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("before", 1);
    Engine::Frame(kDt);

    PlayerPrefs::SetMaxPagesForTesting(1);  // the file cannot grow: like a full disk
    PlayerPrefs::SetString("big", std::string(20000, 'b'));
    // The small value would fit, but it shares a commit with the big one. The commit goes in whole
    // or not at all, so both stay pending.
    PlayerPrefs::SetInt("small", 2);
    // Each frame tries again: five frames make the five failed attempts that the later log line
    // counts.
    for (int i = 0; i < 5; ++i) Engine::Frame(kDt);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 2u);
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), 20000u);  // reads go on from memory
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "preferences: cannot save 2 changes"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);  // not once per frame

    PlayerPrefs::SetMaxPagesForTesting(0);
    // No value is set after the limit is lifted; the pending changes alone make this frame try
    // again.
    Engine::Frame(kDt);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
    EXPECT_TRUE(Log::Contains("saved again after 5 failed attempts"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), 20000u);
    EXPECT_EQ(PlayerPrefs::GetInt("small"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
}

TEST_F(PrefsTest, UnopenableFileIsLeftAloneAndOpeningIsRetried) {
    fs::create_directories(db);  // something in the way that is not a damaged file
    EXPECT_FALSE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Unavailable);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "preferences: cannot open " + db));
    EXPECT_TRUE(Damaged(dir).empty());
    EXPECT_TRUE(fs::is_directory(db));

    PlayerPrefs::SetInt("gold", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
    // Save admits the failure, yet the value stays readable and pending, so nothing is lost while
    // the path is blocked.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 1u);

    fs::remove(db);
    // Save first tries to open the store again, now that the directory is gone, and then writes
    // the pending value.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Persistent);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
}

TEST_F(PrefsTest, SecondGameOnTheFolderLeavesTheFirstOnesDataAlone) {
    // One pipe for each direction: the child says on "ready" that its data is saved, and waits on
    // "done" until the parent lets it go on.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    PlayerPrefs::Close();
    pid_t first = ::fork();
    if (first == 0) {  // the first game: owns the folder until told to stop
        Log::SetStderrEnabled(false);
        if (!PlayerPrefs::Open(dir)) ::_exit(2);
        PlayerPrefs::SetInt("gold", 100);
        PlayerPrefs::SetString("name", "first");
        Engine::Frame(kDt);
        char c = 1;
        // The read blocks, which keeps the first game alive and holding the folder during all the
        // parent does as the second game.
        if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(3);
        PlayerPrefs::SetInt("level", 7);  // still writing after the second one went away
        Engine::Frame(kDt);
        ::_exit(PlayerPrefs::GetInt("gold") == 100 ? 0 : 4);
    }
    char c = 0;
    // Waits until the first game has committed; opening earlier could find the folder still free.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    EXPECT_FALSE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Secondary);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is in use by another running game (process " +
                                                     std::to_string(first) + ")"));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);  // starts from what the first one saved
    PlayerPrefs::SetInt("gold", 1);
    PlayerPrefs::DeleteAll();
    Engine::Frame(kDt);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Changes made by a second game are not counted as pending, since it has no right to write
    // them.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
    PlayerPrefs::Close();
    // A store in use by another process must not be taken for a damaged one and moved away from
    // under it.
    EXPECT_TRUE(Damaged(dir).empty());

    ASSERT_EQ(::write(done[1], &c, 1), 1);
    int status = 0;
    ::waitpid(first, &status, 0);
    // Code 0 also says that the first game still had gold 100 after the second one set it to 1 and
    // wiped its own copy.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);

    ASSERT_TRUE(PlayerPrefs::Open(dir));  // the folder is free again
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "first");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
}

}  // namespace

TEST_F(PrefsTest, SecondGameTakesTheFolderOverOnceTheFirstLetsGo) {
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("gold", 100);
    PlayerPrefs::SetInt("stars", 3);
    PlayerPrefs::Close();
    pid_t first = ::fork();
    if (first == 0) {
        Log::SetStderrEnabled(false);
        if (!PlayerPrefs::Open(dir)) ::_exit(2);
        char c = 1;
        if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(3);
        PlayerPrefs::Close();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_FALSE(PlayerPrefs::Open(dir));
    ASSERT_EQ(PlayerPrefs::Mode(), PrefsMode::Secondary);
    PlayerPrefs::SetInt("gold", 150);  // a win in the second window
    PlayerPrefs::SetInt("stars", 4);
    // There is no such key in the store, so this adds nothing to the 2 values that the log line
    // reports later.
    PlayerPrefs::DeleteKey("tutorial");
    Engine::Frame(kDt);
    // The first game still holds the folder, so a frame in the second one must not change its
    // mode.
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Secondary);

    ASSERT_EQ(::write(done[1], &c, 1), 1);
    int status = 0;
    ::waitpid(first, &status, 0);
    // Waiting for the child's end makes sure it has let go of the folder before Save tries to take
    // it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);

    // The values set as second game were kept in memory, and this call writes them over the 100
    // and 3 in the file.
    EXPECT_TRUE(PlayerPrefs::Save());  // the next try finds the folder free
    EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Persistent);
    EXPECT_TRUE(Log::Contains("took it over and saves its 2 values"));
    PlayerPrefs::SetInt("after", 1);  // and goes on saving as the owner
    Engine::Frame(kDt);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 4);
}
