#pragma once
// A game played in a forked child as the binary plays it (the runtime, the desktop host, the
// scenes), killed by SIGKILL at an aimed frame and phase of the frame, or after a time.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/event_system.h"
#include "scenes/scenes.h"

namespace durability {

inline const char* const kClock = "2026-06-10T10:00:00";

struct Kill {
    int frame = -1;  // -1: no aimed kill
    qv::FramePhase phase = qv::FramePhase::Input;
    int order = 0;  // in the Commit phase: -1 before the store's commit, 1 after it
};

// The child's frames so far, for the test's own hooks.
inline int& ChildFrame() {
    static int frame = 0;
    return frame;
}

struct ChildGame {
    std::string dir, script;  // script "": just `frames` frames
    int frames = -1;
    Kill kill;
    qv::DesktopHostOptions host;
    std::function<void()> hooks;  // the test's own engine hooks, added before the run
};

[[noreturn]] inline void PlayInChild(const ChildGame& g) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    qv::Log::SetStderrEnabled(false);
    qv::RunOptions opt;
    opt.headless = true;
    opt.seed = 1;
    opt.clock = qv::DateTime::ParseIso(kClock);
    opt.dataDir = g.dir;
    opt.scriptPath = g.script;
    opt.frames = g.frames;
    qv::Engine::AddHook(qv::FramePhase::HostMessages, [] { ++ChildFrame(); }, -1000);
    if (g.kill.frame >= 0) {
        int k = g.kill.frame;
        qv::Engine::AddHook(g.kill.phase, [k] {
            if (ChildFrame() == k) ::raise(SIGKILL);
        }, g.kill.order);
    }
    if (g.hooks) g.hooks();
    qv::Runtime::SetPressResolver([](const std::string& name) { return qv::EventSystem::FindPressable(name); });
    const qv::DesktopHostOptions host = g.host;
    int rc = qv::Runtime::Run(opt, [host](const qv::RunOptions&) {
        qv::Host::Set(std::make_unique<qv::DesktopHost>(host));
        qv::Audio::UseNull();
        qv::scenes::RegisterAll();
        qv::SceneManager::LoadScene(0);
    });
    qv::Audio::Shutdown();
    qv::PlayerPrefs::Close();
    ::_exit(rc);
}

// Runs a child to its end; its wait status. With killAfter, a SIGKILL after that long.
inline int Play(const ChildGame& g, std::chrono::microseconds killAfter = std::chrono::microseconds(-1)) {
    pid_t pid = ::fork();
    if (pid == 0) PlayInChild(g);
    if (killAfter.count() >= 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

inline bool Exited0(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
inline bool Killed(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

inline void CopyFolder(const std::string& from, const std::string& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace durability
