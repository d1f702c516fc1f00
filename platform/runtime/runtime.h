#pragma once
// Drives the frame loop with one of two backends: a window (SDL2, mouse as touch, Escape and
// Backspace as the back key, 60 fps cap) or headless (fixed 1/60 s frames, scripted touches,
// a fake clock). The game plugs in through the start callback.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/math.h"

namespace qv {

struct RunOptions {
    bool headless = false;
    int frames = -1;  // headless: how many frames (default: to the script's end, else 120)
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::optional<DateTime> clock;
    std::string scriptPath;
    bool debug = false;
    bool verbose = false;  // information lines on the console too, not only in the log file
    bool help = false;
};

// The flags and the script steps, as --help prints them.
const char* UsageText();

// Reads the command line; on a bad flag returns nothing and sets error.
std::optional<RunOptions> ParseArgs(int argc, char** argv, std::string& error);

class Runtime {
public:
    // Screen position (origin bottom left) of the active interface object of that name.
    using PressResolver = std::function<std::optional<Vector2>(const std::string&)>;
    static void SetPressResolver(PressResolver r);

    // Runs until the window closes, the script or frame count ends, or Application::Quit.
    // start is called once the backend is up (register scenes, load the first one).
    static int Run(const RunOptions& opt, const std::function<void(const RunOptions&)>& start);
};

}  // namespace qv
