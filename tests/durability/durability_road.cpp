// Kills the game by SIGKILL while it plays a road, restarts it, and checks from an
// independent reading of the store that the player is in one of the road's whole states:
// untouched, paid (stamina paid for the level, nothing won), won (stars, progress and the
// whole reward) or, back on the map, awarded (the tutorial's newbie gold and stones on top),
// never a mix.
//
//   durability_road [--aimed N] [--random M] [--seed S] [--keep]
//   durability_road --purchase N [--seed S] [--keep]
//
// With --purchase, the road is the store's instead: a diamond pack bought in the sandbox
// store, killed N times (around the request and the grant, the rest by the seed). Its whole
// states are untouched, asked (the request kept, nothing paid) and granted (the diamonds,
// the purchase count, the sold mark and the order in the ledger, the request gone).
//
// The game runs in forked children through the same runtime, host and scenes as the binary.
// First the player of a fresh folder plays the first launch (the tutorial battle); that folder
// is the start of every run. A reference run of level 1 then reads the store after every
// frame's commit: every frame must already be a whole state, and the frames where the state
// changes are where the kills aim. Aimed kills land at a chosen frame and phase of the frame
// (these frames: around each change, around the end panel's button, the rest picked by the
// seed over the whole road); random kills land at a random moment of real time. After each
// kill the state is read, the game is started again on the folder, and the state is read
// once more: both must be whole, and the same.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// Drops the capture steps: pictures are not what this road checks, and they cost time.
std::string ScriptWithoutCaptures(const std::string& path, const std::string& outDir) {
    std::ifstream in(path);
    std::string out = outDir + "/" + fs::path(path).filename().string();
    std::ofstream o(out);
    for (std::string line; std::getline(in, line);)
        if (line.find(" capture ") == std::string::npos) o << line << "\n";
    return out;
}

// The road's child game: the store's purchases granted, and with traceFile the store read
// after every frame's commit (each change of state a line).
int Play(const std::string& dir, const std::string& script, int frames, const Kill& kill,
         const std::string& traceFile = {}, const Cipher* cipher = nullptr,
         std::chrono::microseconds killAfter = std::chrono::microseconds(-1)) {
    ChildGame g{dir, script, frames, kill, {}, {}};
    g.host.purchase = qv::DesktopHostOptions::Purchase::Buy;
    if (!traceFile.empty())
        g.hooks = [dir, traceFile, cipher] {
            static std::ofstream trace;
            static Snapshot last;
            trace.open(traceFile);
            qv::Engine::AddHook(qv::FramePhase::Commit, [dir, cipher] {
                std::string err;
                auto s = ReadStore(dir, *cipher, err);
                if (!s) {
                    trace << ChildFrame() << "\tunreadable\t" << err << "\n";
                } else if (*s != last) {
                    last = *s;
                    trace << ChildFrame();
                    for (auto& [k, v] : *s) trace << "\t" << k << "=" << v;
                    trace << "\n";
                }
                trace.flush();
            }, 1000);
        };
    return durability::Play(g, killAfter);
}

struct States {
    Snapshot untouched, paid, won, awarded;
    std::string Classify(const Snapshot& s) const {
        if (s == untouched) return "untouched";
        if (s == paid) return "paid";
        if (s == won) return "won";
        if (!awarded.empty() && s == awarded) return "awarded";
        return "";
    }
    // What a mixed state differs in from the nearest whole one.
    std::string Diff(const Snapshot& s) const {
        const Snapshot* best = &untouched;
        int bestN = 1 << 30;
        for (const Snapshot* w : {&untouched, &paid, &won, &awarded}) {
            if (w->empty()) continue;
            int n = 0;
            for (auto& [k, v] : s) n += w->at(k) != v;
            if (n < bestN) bestN = n, best = w;
        }
        std::string out = best == &untouched ? "nearest untouched:"
                          : best == &paid    ? "nearest paid:"
                          : best == &won     ? "nearest won:"
                                             : "nearest awarded:";
        for (auto& [k, v] : s)
            if (best->at(k) != v) out += " " + k + "=" + v.substr(0, 12) + " (whole: " + best->at(k).substr(0, 12) + ")";
        return out;
    }
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "durability: %s\n", why.c_str());
    return 1;
}

// The store's road: the kinds of whole state, read from the fields of PurchaseFields().
std::string PurchaseState(const Snapshot& s, const Snapshot& start) {
    auto num = [](const std::string& v) { return std::atoi(v.c_str()); };
    auto same = [&](const char* f) { return s.at(f) == start.at(f); };
    const std::string pendingBefore = start.at("storeprofiles.pendingPurchases");
    const std::string pending = s.at("storeprofiles.pendingPurchases");
    const std::string orders = s.at("storeprofiles.grantedOrders");
    const bool noOrders = orders == "" || orders == "<none>";
    const bool paidNothing = same("UserProfiles.diamond") && same("UserProfiles.removeAd") &&
                             same("storeprofiles.isDiamond1Sold") && noOrders;
    if (paidNothing && s == start) return "untouched";
    if (paidNothing && pending == "quorvel.1.99.diamond1") return "asked";
    const bool oneOrder = !noOrders && orders.find('|') == std::string::npos;
    if (oneOrder && num(s.at("UserProfiles.diamond")) == num(start.at("UserProfiles.diamond")) + 115 &&
        num(s.at("UserProfiles.removeAd")) == num(start.at("UserProfiles.removeAd")) + 1 &&
        s.at("storeprofiles.isDiamond1Sold") == "1" && (pending == "" || pending == pendingBefore))
        return "granted";
    return "";
}

int PurchaseRoad(const std::string& root, const std::string& start, const std::string& script, const Cipher& cipher,
                 int runs, unsigned seed) {
    std::string err;
    auto before = ReadStore(start, cipher, err, PurchaseFields());
    if (!before) return Fail(err);
    // The whole road once: it must end granted, and stay so after a restart.
    const std::string ref = root + "/purchase_reference";
    CopyFolder(start, ref);
    if (!Exited0(Play(ref, script, -1, {}))) return Fail("the purchase road did not finish");
    auto after = ReadStore(ref, cipher, err, PurchaseFields());
    if (!after || PurchaseState(*after, *before) != "granted") return Fail("the purchase road did not grant: " + Describe(*after));
    int roadFrames = 0, buyFrame = 0;
    {
        std::ifstream in(script);
        for (std::string line; std::getline(in, line);) {
            if (line.find(" quit") != std::string::npos) roadFrames = std::atoi(line.c_str());
            if (line.find("press BuyDiamond1") != std::string::npos) buyFrame = std::atoi(line.c_str());
        }
    }
    const std::pair<qv::FramePhase, int> phases[] = {
        {qv::FramePhase::HostMessages, 0}, {qv::FramePhase::Input, 0}, {qv::FramePhase::Tweens, 0},
        {qv::FramePhase::EndOfFrame, 0},   {qv::FramePhase::Commit, -1}, {qv::FramePhase::Commit, 1},
    };
    // Every phase of the frames around the request and the grant, then frames by the seed.
    std::vector<Kill> kills;
    for (int f = buyFrame - 1; f <= buyFrame + 4; ++f)
        for (auto [phase, order] : phases)
            if (int(kills.size()) < runs) kills.push_back(Kill{f, phase, order});
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> anyFrame(1, roadFrames);
    std::uniform_int_distribution<int> anyPhase(0, int(std::size(phases)) - 1);
    while (int(kills.size()) < runs) {
        auto [phase, order] = phases[size_t(anyPhase(rng))];
        kills.push_back(Kill{anyFrame(rng), phase, order});
    }
    int failures = 0;
    std::map<std::string, int> seen;
    for (const Kill& k : kills) {
        const std::string dir = root + "/purchase";
        CopyFolder(start, dir);
        int status = Play(dir, script, -1, k);
        std::string what = "purchase road, frame " + std::to_string(k.frame) + " phase " +
                           std::to_string(int(k.phase)) + "/" + std::to_string(k.order);
        if (!Killed(status) && !Exited0(status)) {
            ++failures;
            std::printf("%s: ended with status %d\n", what.c_str(), status);
            continue;
        }
        auto killed = ReadStore(dir, cipher, err, PurchaseFields());
        std::string cls = killed ? PurchaseState(*killed, *before) : "";
        int restart = Play(dir, "", 60, {});
        auto again = ReadStore(dir, cipher, err, PurchaseFields());
        std::string clsAgain = again ? PurchaseState(*again, *before) : "";
        // A restart may only move an asked purchase on (the store answers it) or keep the state.
        bool ok = !cls.empty() && !clsAgain.empty() && Exited0(restart) && (cls == clsAgain || cls == "asked");
        if (!ok) {
            ++failures;
            std::printf("%s: MIXED %s -> after restart %s | %s\n", what.c_str(), cls.empty() ? "?" : cls.c_str(),
                        clsAgain.empty() ? "?" : clsAgain.c_str(), killed ? Describe(*killed).c_str() : err.c_str());
        }
        ++seen[cls.empty() ? "mixed" : cls];
    }
    std::printf("durability: %d kills on the purchase road:", int(kills.size()));
    for (auto& [k, v] : seen) std::printf(" %s %d", k.c_str(), v);
    std::printf("; %d failures\n", failures);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    int aimed = 25, random = 0, purchase = 0;
    unsigned seed = 1;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (a == "--aimed") aimed = next();
        else if (a == "--random") random = next();
        else if (a == "--seed") seed = unsigned(next());
        else if (a == "--purchase") purchase = next();
        else if (a == "--keep") keep = true;
        else return Fail("unknown flag " + a);
    }
    const char* settings = std::getenv("QUORVEL_SETTINGS");
    Cipher cipher = CipherFromSettings(settings && *settings ? settings : kSource + "/data/settings.json");
    if (!cipher.ok) return Fail("no prefs_key and prefs_iv in the settings");

    char tmpl[] = "/tmp/qv_durability_XXXXXX";
    if (!::mkdtemp(tmpl)) return Fail("no temp folder");
    const std::string root = tmpl;
    const std::string road = kSource + "/tests/road";
    const std::string firstLaunch = ScriptWithoutCaptures(road + "/first_launch.script", root);
    const std::string level1 = ScriptWithoutCaptures(road + "/level1.script", root);
    int failures = 0;
    auto done = [&](int rc) {
        if (!keep) fs::remove_all(root);
        else std::printf("durability: folders kept in %s\n", root.c_str());
        return rc;
    };

    // The player after the first launch: the start of every run.
    const std::string start = root + "/start";
    fs::create_directories(start);
    if (!Exited0(Play(start, firstLaunch, -1, {}))) return done(Fail("the first launch did not finish"));
    std::string err;
    if (purchase > 0) return done(PurchaseRoad(root, start, ScriptWithoutCaptures(road + "/store.script", root), cipher,
                                               purchase, seed));
    auto untouched = ReadStore(start, cipher, err);
    if (!untouched) return done(Fail(err));

    // The reference run: the store read after every frame's commit.
    const std::string ref = root + "/reference";
    CopyFolder(start, ref);
    const std::string traceFile = root + "/reference.trace";
    if (!Exited0(Play(ref, level1, -1, {}, traceFile, &cipher))) return done(Fail("the reference road did not finish"));
    // How long the road takes without the reading, for the random kills' moments.
    auto t0 = std::chrono::steady_clock::now();
    CopyFolder(start, root + "/timing");
    if (!Exited0(Play(root + "/timing", level1, -1, {}))) return done(Fail("the timing road did not finish"));
    auto roadTime = std::chrono::steady_clock::now() - t0;
    auto won = ReadStore(ref, cipher, err);
    if (!won) return done(Fail(err));

    // Paid: the untouched player less the level's stamina, as the reference run shows it.
    States states{*untouched, {}, *won, {}};
    std::vector<std::pair<int, Snapshot>> trace;
    {
        std::ifstream in(traceFile);
        for (std::string line; std::getline(in, line);) {
            std::stringstream ls(line);
            std::string cell;
            std::getline(ls, cell, '\t');
            int frame = std::atoi(cell.c_str());
            Snapshot s;
            while (std::getline(ls, cell, '\t')) {
                auto eq = cell.find('=');
                if (eq == std::string::npos) return done(Fail("frame " + std::to_string(frame) + ": " + cell));
                s[cell.substr(0, eq)] = cell.substr(eq + 1);
            }
            trace.emplace_back(frame, s);
        }
    }
    for (auto& [frame, s] : trace) {
        int differing = 0;
        for (auto& [k, v] : s) differing += v != untouched->at(k);
        if (differing == 1 && s.at("UserProfiles.stamina") != untouched->at("UserProfiles.stamina")) {
            states.paid = s;
            break;
        }
    }
    if (states.paid.empty()) return done(Fail("the reference road never paid stamina"));
    // Back on the map after level 1 the tutorial pays its newbie award (500 gold, 10 damage
    // stones): the road's end is then the awarded state and the win is the one before it.
    auto plus = [](const Snapshot& a, const Snapshot& b, const char* k) {
        return std::atoll(a.at(k).c_str()) - std::atoll(b.at(k).c_str());
    };
    for (auto& [frame, s] : trace) {
        int differing = 0;
        for (auto& [k, v] : s) differing += v != won->at(k);
        if (differing == 2 && plus(*won, s, "UserProfiles.gold") == 500 && plus(*won, s, "UserProfiles.dmgStone") == 10) {
            states.awarded = states.won;
            states.won = s;
            break;
        }
    }
    if (states.won == states.paid || states.won == states.untouched) return done(Fail("the reference road won nothing"));
    std::printf("durability: untouched %s\n            paid      %s\n            won       %s\n",
                Describe(states.untouched).c_str(), Describe(states.paid).c_str(), Describe(states.won).c_str());

    // Every committed frame of the reference road.
    std::vector<int> changes;
    int lastFrame = trace.empty() ? 0 : trace.back().first;
    for (auto& [frame, s] : trace) {
        changes.push_back(frame);
        if (states.Classify(s).empty()) {
            ++failures;
            std::printf("MIXED after the commit of frame %d: %s\n", frame, states.Diff(s).c_str());
        }
    }
    int roadFrames = 0;
    {
        std::ifstream in(level1);
        for (std::string line; std::getline(in, line);)
            if (line.find(" quit") != std::string::npos) roadFrames = std::atoi(line.c_str());
    }
    roadFrames = std::max(roadFrames, lastFrame);

    // The aimed frames: around every change of state and the end panel's button, then the seed.
    std::set<int> frames;
    for (int c : changes)
        for (int d : {-1, 0, 1})
            if (c + d > 0) frames.insert(c + d);
    {
        std::ifstream in(level1);
        for (std::string line; std::getline(in, line);)
            if (line.find("press ConfirmBtn") != std::string::npos)
                for (int d : {0, 1, 2}) frames.insert(std::atoi(line.c_str()) + d);
    }
    std::mt19937 rng(seed);
    std::vector<int> chosen(frames.begin(), frames.end());
    std::uniform_int_distribution<int> anyFrame(1, roadFrames);
    while (int(chosen.size()) < aimed) {
        int f = anyFrame(rng);
        if (frames.insert(f).second) chosen.push_back(f);
    }
    const std::pair<qv::FramePhase, int> phases[] = {
        {qv::FramePhase::HostMessages, 0}, {qv::FramePhase::Input, 0}, {qv::FramePhase::Physics, 0},
        {qv::FramePhase::Tweens, 0},       {qv::FramePhase::EndOfFrame, 0}, {qv::FramePhase::Commit, -1},
        {qv::FramePhase::Commit, 1},
    };
    std::uniform_int_distribution<int> anyPhase(0, int(std::size(phases)) - 1);

    std::map<std::string, int> seen;
    auto check = [&](const std::string& what, const std::string& dir) {
        std::string e;
        auto before = ReadStore(dir, cipher, e);
        if (!before) {
            ++failures;
            std::printf("%s: UNREADABLE store: %s\n", what.c_str(), e.c_str());
            return;
        }
        std::string cls = states.Classify(*before);
        int status = Play(dir, "", 60, {});
        auto after = ReadStore(dir, cipher, e);
        std::string clsAfter = after ? states.Classify(*after) : "";
        if (!Exited0(status)) {
            ++failures;
            std::printf("%s: the restart failed (status %d)\n", what.c_str(), status);
        }
        if (cls.empty() || clsAfter.empty() || cls != clsAfter) {
            ++failures;
            std::printf("%s: MIXED %s -> after restart %s | %s\n", what.c_str(), cls.empty() ? "?" : cls.c_str(),
                        clsAfter.empty() ? "?" : clsAfter.c_str(), states.Diff(cls.empty() ? *before : *after).c_str());
        }
        ++seen[cls.empty() ? "mixed" : cls];
    };

    for (int f : chosen) {
        auto [phase, order] = phases[size_t(anyPhase(rng))];
        Kill k{f, phase, order};
        const std::string dir = root + "/aimed";
        CopyFolder(start, dir);
        int status = Play(dir, level1, -1, k);
        std::string what = "frame " + std::to_string(f) + " phase " + std::to_string(int(phase)) + "/" +
                           std::to_string(order);
        if (!Killed(status)) {
            // Past the road's end the run finishes: that is the won state, checked all the same.
            if (!Exited0(status)) {
                ++failures;
                std::printf("%s: ended with status %d instead of the kill\n", what.c_str(), status);
                continue;
            }
        }
        check(what, dir);
    }
    auto roadUs = std::chrono::duration_cast<std::chrono::microseconds>(roadTime).count();
    std::uniform_int_distribution<long long> anyMoment(0, std::max<long long>(roadUs, 1));
    for (int i = 0; i < random; ++i) {
        const std::string dir = root + "/random";
        CopyFolder(start, dir);
        auto at = std::chrono::microseconds(anyMoment(rng));
        int status = Play(dir, level1, -1, {}, {}, nullptr, at);
        if (!Killed(status) && !Exited0(status)) {
            ++failures;
            std::printf("random kill %d: status %d\n", i, status);
            continue;
        }
        check("random kill at " + std::to_string(at.count()) + " us", dir);
    }

    std::printf("durability: %zu committed states on the reference road (%d frames), %d aimed and %d random kills:",
                trace.size(), roadFrames, int(chosen.size()), random);
    for (auto& [k, v] : seen) std::printf(" %s %d", k.c_str(), v);
    std::printf("; %d failures\n", failures);
    return done(failures ? 1 : 0);
}
