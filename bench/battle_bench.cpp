// Plays one level headless from its table row with a seeded player and prints one JSON line
// as its last line:
//   battle_bench --level N --seed S [--table 0|1] [--data-root DIR] [--max-minutes M]
//                [--player simple|casual|reference]
//                [--capture FILE.png [--capture-frame K]]
//                [--capture-aim FILE.png]
// The simple player (the default, for the speed figures) waits for its turn, aims at the
// lowest monster (a little off centre, drawn from the game's one random source) and releases;
// when that aim is not legal it shoots straight up. The casual and reference players are in
// reference_player.h. The same level and seed give the same line, the speed figure aside.
#include <algorithm>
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
#include "core/levels/level_data_formater.h"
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
#include "platform/host/settings.h"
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
#include "headless_game.h"
#include "battle_play.h"
#include "reference_player.h"

using namespace qv;
using qvbench::BoardHash;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr long kInputFallbackFrames = 600;
// A battle in which the player can fire nothing for this long has stalled: a fault, reported
// as such, never a win or a loss.
constexpr long kStallFrames = 60L * 90;

struct Options {
    int level = 1;
    uint32_t seed = 1;
    double maxMinutes = 30;  // of simulated time; a battle still running then is a stall
    int table = 0;           // 0 the first level table, 1 the second (the harder difficulty)
    std::string dataRoot;    // designer data from another folder (a copy with changed heroes)
    std::string capture;
    int captureFrame = 40;   // frames after the first launch
    std::string captureAim;  // the first frame in which the aim line shows
    bool verbose = false;
    qvbench::PlayerKind player = qvbench::PlayerKind::Simple;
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
        else if (a == "--table" && next(v)) o.table = int(std::strtol(v, &end, 10));
        else if (a == "--data-root" && next(v)) o.dataRoot = v;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--player" && next(v)) {
            if (!qvbench::ParsePlayerKind(v, o.player)) return false;
        }
        else return false;
        if (end && *end) return false;
    }
    return o.level >= 0 && o.maxMinutes > 0 && (o.table == 0 || o.table == 1);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: battle_bench --level N --seed S [--table 0|1] [--data-root DIR] [--max-minutes M]\n"
                     "                    [--player simple|casual|reference]\n"
                     "                    [--capture FILE.png [--capture-frame K]] [--capture-aim FILE.png] [--verbose]\n");
        return 2;
    }
    Log::SetStderrEnabled(opt.verbose);
    if (!opt.dataRoot.empty()) Settings::SetDataRoot(opt.dataRoot);
    const std::string dir = qvbench::StartHeadlessGame("qv_battle_bench", opt.seed);

    GameContext* gc = GameContext::Instance();
    if (!gc) {
        std::fprintf(stderr, "battle_bench: no game context\n");
        return 1;
    }
    if (!qvbench::EnterLevel(gc, opt.level, opt.table)) {
        std::fprintf(stderr, "battle_bench: table %d has no level %d\n", opt.table, opt.level);
        return 2;
    }

    SceneManager::LoadScene(scenes::BattleLayout::kSceneIndex);
    Engine::Frame(kDt);
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm) {
        std::fprintf(stderr, "battle_bench: the battle scene did not start\n");
        return 1;
    }

    qvbench::AnyPlayer player(opt.player);
    const long maxFrames = long(opt.maxMinutes * 60 * 60);
    long frames = 1;
    long firstLaunch = -1;
    bool captured = opt.capture.empty();
    bool inputOpened = false;
    bool aimCaptured = opt.captureAim.empty();
    auto t0 = std::chrono::steady_clock::now();
    long lastVolleyFrame = 0;
    int lastVolleys = 0;
    bool stalled = false;
    long volleyStart = -1, longestVolley = 0;  // frames from a launch to the monsters' turn
    for (; frames < maxFrames; ++frames) {
        gm = TestGameManager::instance.get();
        if (!gm || gm->isWin || gm->isLose) break;
        if (player.Volleys() != lastVolleys) {
            lastVolleys = player.Volleys();
            lastVolleyFrame = frames;
        } else if (frames - lastVolleyFrame > kStallFrames) {
            stalled = true;
            break;
        }
        // The battle screen's intro and potions open the input; a scene without them would
        // never open it, so after a while the player opens it itself.
        if (!gm->isInteractable && !inputOpened && frames >= kInputFallbackFrames) gm->isInteractable = true;
        if (gm->isInteractable) inputOpened = true;
        player.Step(gm);
        Engine::Frame(kDt);
        if (BulletsManager* s = BulletsManager::instance.get()) {
            if (volleyStart < 0 && s->isShooting && !gm->IsEnemyTurnRunning()) volleyStart = frames;
            if (volleyStart >= 0 && (gm->IsEnemyTurnRunning() || !s->isShooting)) {
                longestVolley = std::max(longestVolley, frames - volleyStart);
                volleyStart = -1;
            }
        }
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
    if (!win && !(gm && gm->isLose)) stalled = true;  // still running at the time limit
    BulletsManager* shots = BulletsManager::instance.get();
    int kills = gm && gm->currentLevelResult ? gm->currentLevelResult->killedEnemies : 0;
    double simSeconds = double(frames) * kDt;
    std::printf("{\"level\": %d, \"seed\": %u, \"result\": \"%s\", \"turns\": %d, \"shots\": %d, \"kills\": %d, "
                "\"frames\": %ld, \"board_hash\": \"%s\", \"sim_speed\": %.1f}\n",
                opt.level, opt.seed, stalled ? "stall" : win ? "win" : "loss", gm ? gm->currentRound : 0, shots ? shots->shotsFired : 0,
                kills, frames, BoardHash(gm).c_str(), wall > 0 ? simSeconds / wall : 0.0);
    std::fflush(stdout);

    qvbench::StopHeadlessGame(dir);
    std::fprintf(stderr, "battle_bench: longest volley %.1f s\n", double(longestVolley) * kDt);
    if (stalled) std::fprintf(stderr, "battle_bench: level %d seed %u stalled\n", opt.level, opt.seed);
    return stalled ? 3 : 0;
}
