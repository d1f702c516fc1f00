// Plays one level headless from its table row with a simple seeded player and prints one
// JSON line as its last line:
//   battle_bench --level N --seed S [--max-minutes M] [--capture FILE.png [--capture-frame K]]
//                [--capture-aim FILE.png]
// The player waits for its turn, aims at the lowest monster (a little off centre, drawn from
// the game's one random source) and releases; when that aim is not legal it shoots straight
// up. The same level and seed give the same line, the speed figure aside.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/level_result.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "platform/audio/audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/event_system.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/templates/game_context_template.h"

using namespace qv;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr long kInputFallbackFrames = 600;

struct Options {
    int level = 1;
    uint32_t seed = 1;
    double maxMinutes = 30;  // of simulated time; a battle still running then counts as lost
    std::string capture;
    int captureFrame = 40;   // frames after the first launch
    std::string captureAim;  // the first frame in which the aim line shows
    bool verbose = false;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char*& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        char* end = nullptr;
        if (a == "--level" && next(v)) o.level = int(std::strtol(v, &end, 10));
        else if (a == "--seed" && next(v)) o.seed = uint32_t(std::strtoul(v, &end, 10));
        else if (a == "--max-minutes" && next(v)) o.maxMinutes = std::strtod(v, &end);
        else if (a == "--capture" && next(v)) o.capture = v;
        else if (a == "--capture-frame" && next(v)) o.captureFrame = int(std::strtol(v, &end, 10));
        else if (a == "--capture-aim" && next(v)) o.captureAim = v;
        else if (a == "--verbose") o.verbose = true;
        else return false;
        if (end && *end) return false;
    }
    return o.level >= 0 && o.maxMinutes > 0;
}

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_battle_bench_XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// FNV-1a over the end state of the board and the hero.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= uint64_t(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

std::string BoardHash(TestGameManager* gm) {
    Hash h;
    if (GridManager* grid = GridManager::instance.get())
        for (const auto& u : grid->enemyList) {
            if (!u) continue;
            Vector3 p = u->transform()->localPosition;
            h.Add(u->EnemyID);
            h.Add(std::lround(p.x * 100));
            h.Add(std::lround(p.y * 100));
            h.Add(u->currenthp);
            h.Add(u->isDead ? 1 : 0);
        }
    if (HeroController* hero = HeroController::instance.get()) {
        h.Add(hero->hp);
        h.Add(std::lround(hero->transform()->position().x * 100));
    }
    h.Add(gm ? gm->currentRound : -1);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h.h));
    return buf;
}

// The seeded player: one aim-and-release per turn.
class Player {
public:
    int volleys = 0;

    void Step(TestGameManager* gm) {
        switch (state_) {
            case State::Wait:
                if (CanAct(gm)) {
                    Vector2 at = Target(gm, !lastAimIllegal_);
                    point_ = at;
                    Input::FeedDown(0, at);
                    state_ = State::Aimed;
                }
                break;
            case State::Aimed: {
                // The frame of the touch has aimed; a legal aim fires, an illegal one is let go.
                AimLine* line = gm->aimLine.get();
                lastAimIllegal_ = !(line && line->IsDirLegal());
                Input::FeedUp(0, point_);
                if (!lastAimIllegal_) ++volleys;
                state_ = State::Released;
                break;
            }
            case State::Released:
                state_ = State::Wait;
                break;
        }
    }

private:
    enum class State { Wait, Aimed, Released };

    static bool CanAct(TestGameManager* gm) {
        BulletsManager* shots = BulletsManager::instance.get();
        return gm->isInteractable && !gm->IsUserInteractFinished && !gm->IsEnemyTurnRunning() && !gm->isWin &&
               !gm->isLose && !(shots && shots->isShooting);
    }

    // The screen point of the lowest monster not hidden in grass, or straight up.
    static Vector2 Target(TestGameManager* gm, bool atMonster) {
        HeroController* hero = HeroController::instance.get();
        Vector3 from = hero ? hero->transform()->position() : Vector3::zero();
        Vector3 aim(from.x, from.y + 5, 0);
        GridManager* grid = GridManager::instance.get();
        if (atMonster && grid) {
            const BaseUnit* best = nullptr;
            float bestY = 0;
            for (const auto& u : grid->enemyList) {
                if (!u || u->isDead || u->IsInGrass()) continue;
                float y = u->transform()->position().y;
                if (!best || y < bestY - 0.01f) {
                    best = u.get();
                    bestY = y;
                }
            }
            if (best) aim = best->transform()->position();
        }
        aim.x += Random::Range(-0.3f, 0.3f);
        Camera* cam = Camera::main();
        Vector3 s = cam ? cam->WorldToScreenPoint(aim) : Vector3::zero();
        return {s.x, s.y};
    }

    State state_ = State::Wait;
    Vector2 point_;
    bool lastAimIllegal_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: battle_bench --level N --seed S [--max-minutes M] [--capture FILE.png "
                     "[--capture-frame K]] [--capture-aim FILE.png] [--verbose]\n");
        return 2;
    }
    Log::SetStderrEnabled(opt.verbose);
    const std::string dir = MakeTempDir();
    DataDir::SetOverride(dir);
    PlayerPrefs::Open(dir);
    Host::Set(std::make_unique<ScriptedHost>());
    AttributionService::Set(std::make_unique<ScriptedAttributionService>());
    GameAnalytics::Set(std::make_unique<ScriptedGameAnalytics>());
    PushService::Set(std::make_unique<ScriptedPushService>());
    AdService::Set(std::make_unique<ScriptedAdService>());
    Audio::UseNull();
    Clock::SetFake(DateTime::FromParts(2026, 6, 10, 10, 0, 0));
    Random::InitState(opt.seed);
    Input::Install();
    scenes::RegisterGameContextTemplate();
    scenes::RegisterBattleScene();

    GameContext* gc = GameContext::Instance();
    if (!gc) {
        std::fprintf(stderr, "battle_bench: no game context\n");
        return 1;
    }
    // A player who has just reached this level, with the first hero, as "Fight" leaves it.
    gc->userProfiles.curGameLevelIndex = opt.level;
    gc->userProfiles.curLevelIndex = opt.level;
    gc->SelectArcane();
    gc->ApplyAllSpecialUpgrade();

    SceneManager::LoadScene(scenes::BattleLayout::kSceneIndex);
    Engine::Frame(kDt);
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm) {
        std::fprintf(stderr, "battle_bench: the battle scene did not start\n");
        return 1;
    }

    Player player;
    const long maxFrames = long(opt.maxMinutes * 60 * 60);
    long frames = 1;
    long firstLaunch = -1;
    bool captured = opt.capture.empty();
    bool inputOpened = false;
    bool aimCaptured = opt.captureAim.empty();
    auto t0 = std::chrono::steady_clock::now();
    for (; frames < maxFrames; ++frames) {
        gm = TestGameManager::instance.get();
        if (!gm || gm->isWin || gm->isLose) break;
        // The battle screen's intro and potions open the input; a scene without them would
        // never open it, so after a while the player opens it itself.
        if (!gm->isInteractable && !inputOpened && frames >= kInputFallbackFrames) gm->isInteractable = true;
        if (gm->isInteractable) inputOpened = true;
        player.Step(gm);
        Engine::Frame(kDt);
        if (!aimCaptured && gm->aimLine && gm->aimLine->gameObject()->activeSelf()) {
            aimCaptured = true;
            if (!SceneRenderer::CapturePng(opt.captureAim)) std::fprintf(stderr, "battle_bench: capture failed\n");
        }
        if (firstLaunch < 0 && BulletsManager::instance && BulletsManager::instance->shotsFired > 0) firstLaunch = frames;
        if (!captured && firstLaunch >= 0 && frames - firstLaunch >= opt.captureFrame) {
            captured = true;
            if (!SceneRenderer::CapturePng(opt.capture)) std::fprintf(stderr, "battle_bench: capture failed\n");
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (opt.verbose && (gm = TestGameManager::instance.get())) {
        BulletsManager* s = BulletsManager::instance.get();
        std::fprintf(stderr, "end: interactable %d finished %d turn %d shooting %d in flight %d back %d/%d\n",
                     gm->isInteractable, gm->IsUserInteractFinished, gm->IsEnemyTurnRunning(), s && s->isShooting,
                     s ? s->ShotsInFlight() : -1, s ? s->totalDeactiveBullets : -1, s ? s->currentBulletTotal : -1);
        if (gm->aimLine) {
            Vector3 o = gm->aimLine->transform()->position();
            RaycastHit2D hit = Physics2D::CircleCast(Vector2(o.x, o.y), 0.2f, Vector2(0, 1), Physics2D::Infinity, 1);
            std::fprintf(stderr, "  aim origin (%.2f, %.2f), straight up meets %s at %.2f\n", o.x, o.y,
                         hit ? hit.collider->gameObject()->name.c_str() : "nothing", hit ? hit.distance : -1.f);
        }
        for (auto& r : EventSystem::RaycastAll(Vector2(360, 640))) {
            std::string path;
            for (Transform* t = r.gameObject ? r.gameObject->transform() : nullptr; t; t = t->parent())
                path = t->gameObject()->name + "/" + path;
            std::fprintf(stderr, "  over the interface: %s\n", path.c_str());
        }
    }

    gm = TestGameManager::instance.get();
    bool win = gm && gm->isWin;
    BulletsManager* shots = BulletsManager::instance.get();
    int kills = gm && gm->currentLevelResult ? gm->currentLevelResult->killedEnemies : 0;
    double simSeconds = double(frames) * kDt;
    std::printf("{\"level\": %d, \"seed\": %u, \"result\": \"%s\", \"turns\": %d, \"shots\": %d, \"kills\": %d, "
                "\"frames\": %ld, \"board_hash\": \"%s\", \"sim_speed\": %.1f}\n",
                opt.level, opt.seed, win ? "win" : "loss", gm ? gm->currentRound : 0, shots ? shots->shotsFired : 0,
                kills, frames, BoardHash(gm).c_str(), wall > 0 ? simSeconds / wall : 0.0);
    std::fflush(stdout);

    Engine::Shutdown();
    HostMessages::Clear();
    Host::Set(nullptr);
    AttributionService::Set(nullptr);
    GameAnalytics::Set(nullptr);
    PushService::Set(nullptr);
    AdService::Set(nullptr);
    PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
