#pragma once
// A fresh game world for each test case: a private preference store in a temp folder,
// scripted host and services, a fake clock, the null audio backend and scripted input.
// Folders' own fixtures add the statics and scenes their cases need.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"
#include "core/contracts/menu_services.h"
#include "core/contracts/quest_services.h"
#include "core/contracts/store_services.h"
#include "menu/menu_services_impl.h"
#include "quests/quest_services_impl.h"
#include "store/store_menu_hub.h"
#include "store/store_services_impl.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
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
#include "platform/ui/event_system.h"

namespace qvtest {

constexpr double kDt = 1.0 / 60;

struct GameSandbox {
    std::string dir;
    qv::ScriptedHost* host = nullptr;
    qv::ScriptedAttributionService* attribution = nullptr;
    qv::ScriptedGameAnalytics* analytics = nullptr;
    qv::ScriptedAdService* ads = nullptr;
    qv::ScriptedPushService* push = nullptr;

    // False when the private store could not be opened.
    bool Enter(const std::string& tag) {
        dir = MakeTempDir(tag);
        qv::Log::SetStderrEnabled(std::getenv("QV_LOG") != nullptr);
        qv::Log::ClearCaptured();
        qv::Engine::Shutdown();
        qv::DataDir::SetOverride(dir);
        if (!qv::PlayerPrefs::Open(dir)) return false;
        host = Install<qv::Host>(std::make_unique<qv::ScriptedHost>());
        attribution = Install<qv::AttributionService>(std::make_unique<qv::ScriptedAttributionService>());
        analytics = Install<qv::GameAnalytics>(std::make_unique<qv::ScriptedGameAnalytics>());
        push = Install<qv::PushService>(std::make_unique<qv::ScriptedPushService>());
        ads = Install<qv::AdService>(std::make_unique<qv::ScriptedAdService>());
        qv::Clock::SetFake(qv::DateTime::FromParts(2026, 6, 10, 10, 0, 0));
        qv::Audio::UseNull();
        qv::AudioClip::SetAssetRoot(dir);  // no sound files: every clip plays silently
        qv::NullAudio::Clear();
        qv::Input::Install();
        qv::Input::Reset();
        qv::EventSystem::Reset();
        // The upper subsystems answer the lower ones, as in the game.
        InstallMenuServices();
        InstallStoreServices();
        InstallQuestServices();
        return true;
    }
    // A new, empty data folder in place of the current one (a first run on another device);
    // the services stay.
    bool NewFolder(const std::string& tag) {
        qv::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        dir = MakeTempDir(tag);
        qv::DataDir::SetOverride(dir);
        return qv::PlayerPrefs::Open(dir);
    }
    void Leave() {
        qv::Engine::Shutdown();
        MenuServices::Register(nullptr);
        StoreServices::Register(nullptr);
        QuestServices::Register(nullptr);
        StoreMenuHub::Register(nullptr);
        qv::HostMessages::Clear();
        qv::Host::Set(nullptr);
        qv::AttributionService::Set(nullptr);
        qv::GameAnalytics::Set(nullptr);
        qv::PushService::Set(nullptr);
        qv::AdService::Set(nullptr);
        qv::Clock::UseReal();
        qv::PlayerPrefs::Close();
        qv::DataDir::SetOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

private:
    template <class Service, class T> static T* Install(std::unique_ptr<T> s) {
        T* raw = s.get();
        Service::Set(std::move(s));
        return raw;
    }
};

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) qv::Engine::Frame(kDt);
}
// A finger down and up on the active widget of that name, then a few frames.
inline bool Press(const std::string& name, int after = 3) {
    std::optional<qv::Vector2> at = qv::EventSystem::FindPressable(name);
    if (!at) return false;
    qv::Input::FeedDown(0, *at);
    qv::Input::FeedUp(0, *at);
    Frames(after);
    return true;
}
// Where pictures go: QV_SHOT_DIR keeps them for a person to look at.
inline std::string ShotPath(const std::string& fallbackDir, const std::string& file) {
    const char* keep = std::getenv("QV_SHOT_DIR");
    std::string out = keep && *keep ? std::string(keep) : fallbackDir;
    std::filesystem::create_directories(out);
    return out + "/" + file;
}

// A folder of pictures for one case: QV_SHOT_DIR when set (kept for a person to look at),
// else a fresh temp folder of the case's own, removed with it.
struct ShotDir {
    std::filesystem::path path;
    bool keep = false;
    explicit ShotDir(const std::string& tag) {
        const char* k = std::getenv("QV_SHOT_DIR");
        keep = k && *k;
        path = keep ? std::filesystem::path(k) : std::filesystem::path(MakeTempDir(tag));
        std::filesystem::create_directories(path);
    }
    ~ShotDir() {
        std::error_code ec;
        if (!keep) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace qvtest
