// Quorvel: starts the game in a window, or headless for tests and checks.
#include <cstdio>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/runtime/runtime.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
    std::string error;
    auto opt = qv::ParseArgs(argc, argv, error);
    if (!opt) {
        std::fprintf(stderr, "quorvel: %s\n"
                             "usage: quorvel [--headless] [--frames N] [--seed S] [--data-dir DIR]\n"
                             "               [--clock 2026-12-27T10:00:00] [--script FILE] [--debug]\n",
                     error.c_str());
        return 2;
    }
    return qv::Runtime::Run(*opt, [](const qv::RunOptions&) {
        qv::scenes::RegisterAll();
        qv::SceneManager::LoadScene(0);
    });
}
