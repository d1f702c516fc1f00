// Quorvel: starts the game in a window, or headless for tests and checks.
#include <cstdio>
#include <memory>
#include <string>

#include "core/texts/game_pop_out_tips.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/event_system.h"
#include "scenes/menu/choose_level_scene.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
    std::string error;
    auto opt = qv::ParseArgs(argc, argv, error);
    if (!opt) {
        std::fprintf(stderr, "quorvel: %s\n%s", error.c_str(), qv::UsageText());
        return 2;
    }
    if (opt->help) {
        std::fputs(qv::UsageText(), stdout);
        return 0;
    }
    qv::Runtime::SetPressResolver([](const std::string& name) { return qv::EventSystem::FindPressable(name); });
    int rc = qv::Runtime::Run(*opt, [](const qv::RunOptions& o) {
        qv::DesktopHostOptions host;
        host.debug = o.debug;
        // Headless runs never stop for a confirmation box.
        if (o.headless) host.purchase = qv::DesktopHostOptions::Purchase::Buy;
        qv::Host::Set(std::make_unique<qv::DesktopHost>(host));
        if (o.headless) qv::Audio::UseNull();
        else qv::Audio::UseSdl();
        qv::scenes::RegisterAll();
        qv::SceneManager::LoadScene(0);
        // A second game on the folder keeps its changes in memory until the first quits: in
        // the window the player is told so on the main menu (headless runs only log it).
        if (!o.headless) {
            static int hook = 0;
            hook = qv::Engine::AddHook(qv::FramePhase::EndOfFrame, [] {
                qv::Scene* scene = qv::SceneManager::GetActiveScene();
                qv::PrefsMode mode = qv::PlayerPrefs::Mode();
                if (mode == qv::PrefsMode::Closed) return;  // opened on the game's first read
                if (mode != qv::PrefsMode::Secondary) {
                    qv::Engine::RemoveHook(hook);  // the folder is this game's: nothing to tell
                } else if (scene && scene->buildIndex == qv::scenes::kChooseLevelSceneIndex) {
                    if (GamePopOutTips* tips = GamePopOutTips::Instance())
                        tips->CreatTip(GamePopOutTips::kAlreadyRunningTip);
                    qv::Engine::RemoveHook(hook);
                }
            });
        }
    });
    qv::Audio::Shutdown();
    qv::PlayerPrefs::Close();  // writes what the last frames and the quit changed
    return rc;
}
