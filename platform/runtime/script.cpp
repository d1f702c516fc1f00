/*
 * Reads a headless script into a list of steps ordered by frame, or into a single error and no
 * steps. LoadScript fetches the file's text and hands it to ParseScript, which splits each line
 * into words, checks the frame number, then checks the arguments of the step. The checks here are
 * what the headless loop relies on: frames in range and sorted, finite numbers, bounded clock
 * steps.
 */
#include "platform/runtime/script.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

namespace qv {
namespace {
// Finite numbers only: "inf" and "nan" are texts strtod reads, not positions or durations.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used, so "12px" is refused. An overflow such as "1e999" becomes
    // infinite and is refused too.
    return end && *end == '\0' && std::isfinite(out);
}
// A frame is a whole number, read as one: converting a float above INT_MAX to int is
// undefined, so the range is tested on the text's own value.
bool ParseFrame(const std::string& s, int& out) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars takes no leading plus and stops at a dot, so "+5" and "5.0" are refused; a number
    // beyond long long sets ec.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    if (v < 0 || v > kMaxScriptFrame) return false;
    out = int(v);
    return true;
}
}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double clockTotal = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut applies anywhere in the line, so a NAME or FILE can hold no "#", and no spaces
        // either, as words are split on them.
        if (auto h = raw.find('#'); h != std::string::npos) raw.erase(h);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        // Clears the steps already read, so a refused script never plays in part.
        auto fail = [&](const std::string& why) {
            r.error = "line " + std::to_string(lineNo) + ": " + why;
            r.steps.clear();
            return r;
        };
        int f = 0;
        if (!ParseFrame(w[0], f))
            return fail("expected a frame number from 0 to " + std::to_string(kMaxScriptFrame) + ", got '" +
                        w[0].substr(0, 40) + "'");
        if (w.size() < 2) return fail("missing the step after the frame number");
        ScriptStep s;
        s.frame = f;
        // Kept because sorting loses the place in the file; the error for a failed press names
        // this line.
        s.line = lineNo;
        const std::string& k = w[1];
        // The 2 stands for the frame number and the step word, so "5 tap 10 20" has n = 2 and four
        // words.
        auto needArgs = [&](size_t n) { return w.size() == n + 2; };
        if (k == "down" || k == "move" || k == "up" || k == "tap") {
            double x, y;
            if (!needArgs(2) || !ParseNumber(w[2], x) || !ParseNumber(w[3], y)) return fail(k + " needs X Y");
            s.kind = k == "down" ? ScriptStep::Kind::Down
                   : k == "move" ? ScriptStep::Kind::Move
                   : k == "up"   ? ScriptStep::Kind::Up
                                 : ScriptStep::Kind::Tap;
            s.x = float(x);
            s.y = float(y);
        } else if (k == "press") {
            if (!needArgs(1)) return fail("press needs one NAME");
            s.kind = ScriptStep::Kind::Press;
            s.text = w[2];
        } else if (k == "back") {
            if (!needArgs(0)) return fail("back takes no arguments");
            s.kind = ScriptStep::Kind::Back;
        } else if (k == "clock") {
            double sec;
            // The plus is required and then cut off. "+" alone leaves an empty number and "+-5" a
            // negative one; both are refused.
            if (!needArgs(1) || w[2].empty() || w[2][0] != '+' || !ParseNumber(w[2].substr(1), sec) || sec < 0)
                return fail("clock needs +SECONDS");
            if (sec > kMaxClockStep) return fail("clock step above " + std::to_string(long(kMaxClockStep)) + " seconds");
            // Summed over the whole file: ten steps of the largest size still pass, and anything
            // more is refused.
            clockTotal += sec;
            if (clockTotal > kMaxClockTotal)
                return fail("clock steps add up to more than " + std::to_string(long(kMaxClockTotal)) + " seconds");
            s.kind = ScriptStep::Kind::Clock;
            s.seconds = sec;
        } else if (k == "capture") {
            if (!needArgs(1)) return fail("capture needs one FILE.png");
            s.kind = ScriptStep::Kind::Capture;
            s.text = w[2];
        } else if (k == "quit") {
            if (!needArgs(0)) return fail("quit takes no arguments");
            s.kind = ScriptStep::Kind::Quit;
        } else {
            return fail("unknown step '" + k + "'");
        }
        r.steps.push_back(s);
    }
    // Lines may stand in any frame order in the file. Steps of the same frame keep their file
    // order, so a clock step written before a tap still comes first.
    std::stable_sort(r.steps.begin(), r.steps.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return r;
}

ScriptParse LoadScript(const std::string& path) {
    struct stat st {};
    // When stat itself fails, the open below reports the error.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {  // a folder reads as empty
        ScriptParse r;
        r.error = "cannot read script " + path + ": not a file";
        return r;
    }
    std::ifstream f(path);
    if (!f) {
        ScriptParse r;
        r.error = "cannot read script " + path;
        return r;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (f.bad()) {
        ScriptParse r;
        r.error = "cannot read script " + path;
        return r;
    }
    // An empty file is a valid script without steps; the headless run then falls back to its
    // default of 120 frames.
    return ParseScript(ss.str());
}

}  // namespace qv
