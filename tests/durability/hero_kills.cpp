// Kills the game by SIGKILL while a player buys a hero for gold and raises one of its cards
// twice (heroes.script), restarts it, and checks from an independent reading of the store
// that the gold and stones always match the unlock and the levels they paid for: never a
// price taken without its goods, nor goods without their price. With --road achievement, the
// player claims an achievement tier on the Quests tab (achievement.script) instead: the gold
// always matches the claimed index.
//
//   hero_kills [--road heroes|achievement] [--runs N] [--seed S] [--keep]
//
// Half the kills aim at the frames of the presses (each in a random phase of the frame), the
// rest land at random moments of real time.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/context/game_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/host/desktop_host.h"
#include "platform/prefs/player_prefs.h"
#include "child_game.h"
#include "store_reader.h"

namespace fs = std::filesystem;
using namespace durability;

namespace {

const std::string kSource = QV_SOURCE_DIR;
constexpr int kStartGold = 25000, kStartStones = 30;
constexpr int kTierGold = 200;  // the first tier of the levels-won ladder

int Int(const Snapshot& s, const std::string& k) { return std::atoi(s.at(k).c_str()); }

// One road of the test: its script, the fields it reads, what the start is given once the
// menu runs, and its whole states ("" for a mix).
struct Road {
    std::string script;
    std::vector<std::string> fields;
    void (*seed)(GameContext& gc);
    std::string (*classify)(const Snapshot& s);
    std::string start, end;
};

// The hero road: the balances match exactly what the unlock and the levels cost (20 000 gold;
// 500 gold and 10 stones, then 800 and 20).
std::string ClassifyHeroes(const Snapshot& s) {
    int unlock = Int(s, "UserProfiles.leidianUnlock"), level = Int(s, "UserProfiles.bulletLevel_leidian");
    if (s.at("UserProfiles.leidianUnlock") == "<none>") unlock = 0;
    if (s.at("UserProfiles.bulletLevel_leidian") == "<none>") level = 0;
    static const int goldOf[] = {0, 500, 1300}, stonesOf[] = {0, 10, 30};
    if (unlock < 0 || unlock > 1 || level < 0 || level > 2 || (level > 0 && !unlock)) return "";
    int gold = kStartGold - 20000 * unlock - goldOf[level];
    int stones = kStartStones - stonesOf[level];
    if (Int(s, "UserProfiles.gold") != gold || Int(s, "UserProfiles.dmgStone") != stones) return "";
    return unlock == 0 ? "untouched" : level == 0 ? "unlocked" : "level " + std::to_string(level);
}

// The achievement road: the tier's gold is there exactly when its index is claimed.
std::string ClassifyAchievement(const Snapshot& s) {
    const int claimed = Int(s, "achievementProfiles.CompletedLevel"), gold = Int(s, "UserProfiles.gold");
    if (claimed == -1 && gold == kStartGold) return "untouched";
    if (claimed == 0 && gold == kStartGold + kTierGold) return "claimed";
    return "";
}

const Road kRoads[] = {
    {"heroes.script",
     {"UserProfiles.gold", "UserProfiles.dmgStone", "UserProfiles.leidianUnlock", "UserProfiles.bulletLevel_leidian"},
     [](GameContext& gc) {
         gc.userProfiles.gold = kStartGold;
         gc.userProfiles.dmgStone = kStartStones;
     },
     ClassifyHeroes, "untouched", "level 2"},
    {"achievement.script",
     {"UserProfiles.gold", "achievementProfiles.CompletedLevel"},
     [](GameContext& gc) {
         gc.userProfiles.gold = kStartGold;
         gc.achievementProfiles.completeLevel = 2;  // two levels won: the first tier reached
     },
     ClassifyAchievement, "untouched", "claimed"},
};
const Road* road = &kRoads[0];

// The road's child game; with `seed`, the player is given the start's gold and stones once
// the menu runs, and the run ends there.
int Play(const std::string& dir, const std::string& script, int frames, const Kill& kill, bool seed = false,
         std::chrono::microseconds killAfter = std::chrono::microseconds(-1)) {
    ChildGame g{dir, script, frames, kill, {}, {}};
    if (seed)
        g.hooks = [] {
            qv::Engine::AddHook(qv::FramePhase::HostMessages, [] {
                if (ChildFrame() != 200) return;
                GameContext* gc = GameContext::Instance();
                road->seed(*gc);
                gc->SaveAll();
                qv::PlayerPrefs::Save();
            });
        };
    return durability::Play(g, killAfter);
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "hero kills: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 100;
    unsigned seed = 1;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (a == "--runs") runs = next();
        else if (a == "--road" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (name == "achievement") road = &kRoads[1];
            else if (name != "heroes") return Fail("unknown road " + name);
        }
        else if (a == "--seed") seed = unsigned(next());
        else if (a == "--keep") keep = true;
        else return Fail("unknown flag " + a);
    }
    const char* settings = std::getenv("QUORVEL_SETTINGS");
    Cipher cipher = CipherFromSettings(settings && *settings ? settings : kSource + "/data/settings.json");
    if (!cipher.ok) return Fail("no prefs_key and prefs_iv in the settings");
    char tmpl[] = "/tmp/qv_hero_kills_XXXXXX";
    if (!::mkdtemp(tmpl)) return Fail("no temp folder");
    const std::string root = tmpl;
    auto done = [&](int rc) {
        if (!keep) fs::remove_all(root);
        else std::printf("hero kills: folders kept in %s\n", root.c_str());
        return rc;
    };
    const std::string script = kSource + "/tests/durability/" + road->script;
    const std::string firstLaunch = root + "/first_launch.script";
    {
        // The first launch without its pictures.
        std::ifstream in(kSource + "/tests/road/first_launch.script");
        std::ofstream out(firstLaunch);
        for (std::string line; std::getline(in, line);)
            if (line.find(" capture ") == std::string::npos) out << line << "\n";
    }

    // The start of every run: a player after the first launch, with the gold and stones.
    const std::string start = root + "/start";
    fs::create_directories(start);
    if (!Exited0(Play(start, firstLaunch, -1, {}))) return done(Fail("the first launch did not finish"));
    if (!Exited0(Play(start, "", 240, {}, true))) return done(Fail("the start could not be given its balances"));
    std::string err;
    auto untouched = ReadStore(start, cipher, err, road->fields);
    if (!untouched || road->classify(*untouched) != road->start) return done(Fail("the start is not the untouched player"));

    // The whole road once: it must end with the hero at level 2.
    const std::string ref = root + "/reference";
    CopyFolder(start, ref);
    auto t0 = std::chrono::steady_clock::now();
    if (!Exited0(Play(ref, script, -1, {}))) return done(Fail("the road did not finish"));
    auto roadTime = std::chrono::steady_clock::now() - t0;
    auto end = ReadStore(ref, cipher, err, road->fields);
    if (!end || road->classify(*end) != road->end) return done(Fail("the road did not end as " + road->end));

    std::vector<int> pressFrames;
    {
        std::ifstream in(script);
        for (std::string line; std::getline(in, line);)
            if (line.find(" press ") != std::string::npos) pressFrames.push_back(std::atoi(line.c_str()));
    }
    const std::pair<qv::FramePhase, int> phases[] = {
        {qv::FramePhase::HostMessages, 0}, {qv::FramePhase::Input, 0}, {qv::FramePhase::Physics, 0},
        {qv::FramePhase::Tweens, 0},       {qv::FramePhase::EndOfFrame, 0}, {qv::FramePhase::Commit, -1},
        {qv::FramePhase::Commit, 1},
    };
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> anyPhase(0, int(std::size(phases)) - 1);
    std::uniform_int_distribution<int> anyPress(0, int(pressFrames.size()) - 1);
    std::uniform_int_distribution<int> near(0, 20);  // the press and the frames after it
    auto roadUs = std::chrono::duration_cast<std::chrono::microseconds>(roadTime).count();
    std::uniform_int_distribution<long long> anyMoment(0, std::max<long long>(roadUs, 1));

    int failures = 0;
    std::map<std::string, int> seen;
    for (int i = 0; i < runs; ++i) {
        const std::string dir = root + "/run";
        CopyFolder(start, dir);
        std::string what;
        int status;
        if (i % 2 == 0) {
            auto [phase, order] = phases[size_t(anyPhase(rng))];
            Kill k{pressFrames[size_t(anyPress(rng))] + near(rng), phase, order};
            what = "frame " + std::to_string(k.frame) + " phase " + std::to_string(int(phase)) + "/" + std::to_string(order);
            status = Play(dir, script, -1, k);
        } else {
            auto at = std::chrono::microseconds(anyMoment(rng));
            what = "random kill at " + std::to_string(at.count()) + " us";
            status = Play(dir, script, -1, {}, false, at);
        }
        if (!Killed(status) && !Exited0(status)) {
            ++failures;
            std::printf("%s: ended with status %d\n", what.c_str(), status);
            continue;
        }
        auto before = ReadStore(dir, cipher, err, road->fields);
        std::string cls = before ? road->classify(*before) : "";
        int restarted = Play(dir, "", 60, {});
        auto after = ReadStore(dir, cipher, err, road->fields);
        std::string clsAfter = after ? road->classify(*after) : "";
        if (!Exited0(restarted)) {
            ++failures;
            std::printf("%s: the restart failed (status %d)\n", what.c_str(), restarted);
        }
        if (cls.empty() || cls != clsAfter) {
            ++failures;
            std::printf("%s: MIXED %s -> after restart %s | %s\n", what.c_str(), cls.empty() ? "?" : cls.c_str(),
                        clsAfter.empty() ? "?" : clsAfter.c_str(), before ? Describe(*before).c_str() : err.c_str());
        }
        ++seen[cls.empty() ? "mixed" : cls];
    }
    std::printf("hero kills: %d runs:", runs);
    for (auto& [k, v] : seen) std::printf(" %s %d", k.c_str(), v);
    std::printf("; %d failures\n", failures);
    return done(failures ? 1 : 0);
}
