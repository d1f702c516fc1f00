// The headless game the benches play in: a fresh data folder, scripted services, no sound,
// a fixed fake date and one seeded random source, so the same seed plays the same game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/context/game_context.h"
#include "core/levels/level_data_formater.h"
#include "platform/audio/audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/templates/game_context_template.h"

namespace qvbench {

// A scene with nothing in it, for LeaveScene.
inline constexpr int kQuietSceneIndex = 90;

// Returns the fresh data folder (empty when none could be made); the caller removes it.
inline std::string StartHeadlessGame(const char* tempPrefix, uint32_t seed) {
    using namespace qv;
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(tempPrefix) + "_XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    const std::string dir = made ? std::string(made) : std::string();
    DataDir::SetOverride(dir);
    PlayerPrefs::Open(dir);
    Host::Set(std::make_unique<ScriptedHost>());
    AttributionService::Set(std::make_unique<ScriptedAttributionService>());
    GameAnalytics::Set(std::make_unique<ScriptedGameAnalytics>());
    PushService::Set(std::make_unique<ScriptedPushService>());
    AdService::Set(std::make_unique<ScriptedAdService>());
    Audio::UseNull();
    Clock::SetFake(DateTime::FromParts(2026, 6, 10, 10, 0, 0));
    Random::InitState(seed);
    Input::Install();
    scenes::RegisterGameContextTemplate();
    scenes::RegisterBattleScene();
    SceneManager::Register(kQuietSceneIndex, "quiet", [](Scene&) {});
    return dir;
}

// Ends the scene in play with one frame of an empty one. A scene loaded in a frame is built at
// the frame's end, so the scene before it runs that frame first: a battle just ended still
// shakes its camera and plays its effects, and would draw from the random source after the
// next battle was seeded. Seed after this and the battle plays the same whatever came before.
inline void LeaveScene() {
    using namespace qv;
    SceneManager::LoadScene(kQuietSceneIndex);
    Engine::Frame(1.0 / 60);
}

// What StartHeadlessGame set up, taken down; the data folder removed.
inline void StopHeadlessGame(const std::string& dir) {
    using namespace qv;
    Engine::Shutdown();
    HostMessages::Clear();
    Host::Set(nullptr);
    AttributionService::Set(nullptr);
    GameAnalytics::Set(nullptr);
    PushService::Set(nullptr);
    AdService::Set(nullptr);
    PlayerPrefs::Close();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

// A player who has just reached this level, with the first hero, as "Fight" leaves it: the
// table (0 the first, 1 the harder) as the remote difficulty picks it and the level's row
// latched as "Fight" latches it. False when the table lacks the level.
inline bool EnterLevel(GameContext* gc, int level, int table) {
    using namespace qv;
    gc->userProfiles.curGameLevelIndex = level;
    gc->userProfiles.curLevelIndex = level;
    gc->SelectArcane();
    gc->ApplyAllSpecialUpgrade();
    LevelDataFormater* tables = gc->levelDataFormater.get();
    if (tables) {
        const int difficulty = table + 1;
        tables->levelDifficulty = [difficulty] { return difficulty; };
        tables->CheckConfig();
    }
    return tables && tables->GetLvItem(level) && tables->LatchLvItem(level);
}

}  // namespace qvbench
