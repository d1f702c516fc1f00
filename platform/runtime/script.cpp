#include "platform/runtime/script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qv {
namespace {
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}
}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto h = raw.find('#'); h != std::string::npos) raw.erase(h);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            r.error = "line " + std::to_string(lineNo) + ": " + why;
            r.steps.clear();
            return r;
        };
        double f;
        if (!ParseNumber(w[0], f) || f < 0 || f != double(int(f))) return fail("expected a frame number, got '" + w[0] + "'");
        if (w.size() < 2) return fail("missing the step after the frame number");
        ScriptStep s;
        s.frame = int(f);
        s.line = lineNo;
        const std::string& k = w[1];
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
            if (!needArgs(1) || w[2].empty() || w[2][0] != '+' || !ParseNumber(w[2].substr(1), sec) || sec < 0)
                return fail("clock needs +SECONDS");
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
    std::stable_sort(r.steps.begin(), r.steps.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return r;
}

ScriptParse LoadScript(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        ScriptParse r;
        r.error = "cannot read script " + path;
        return r;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseScript(ss.str());
}

}  // namespace qv
