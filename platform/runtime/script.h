#pragma once
// The headless script: one step per line, "#" starts a comment, each step begins with the
// frame number at which it happens:
//   F down X Y | F move X Y | F up X Y | F tap X Y   (design coordinates, origin top left)
//   F press NAME | F back | F clock +SECONDS | F capture FILE.png | F quit
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The last frame a step may name (the run lasts one frame more), and the limits of "clock":
// one step at most 100 years, all steps together at most 1,000, so the clock never leaves
// its range.
constexpr int kMaxScriptFrame = 2147483646;
constexpr double kMaxClockStep = 100.0 * 365 * 86400;
constexpr double kMaxClockTotal = 10 * kMaxClockStep;

struct ScriptStep {
    enum class Kind { Down, Move, Up, Tap, Press, Back, Clock, Capture, Quit };
    int frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;
    double seconds = 0;
    std::string text;  // NAME or FILE
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;  // sorted by frame, stable
    std::string error;              // "line N: ..." when the script was refused
    bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(const std::string& text);
ScriptParse LoadScript(const std::string& path);

}  // namespace qv
