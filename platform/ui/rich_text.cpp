/*
 * Splits marked-up text into runs of one look and reads the colours the markup names. The parser
 * goes left to right, gathering characters in a buffer and turning them into a run when a
 * recognised tag changes the look. Stripping uses the same parse and joins the run texts, so a tag
 * the parser does not accept stays in the stripped text too.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <cstdlib>

namespace qv {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Ignores case, so <B> works like <b>. The casts are needed because tolower is undefined for
// negative char values.
bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}
// Removes one pair of matching quotes; a lone or mismatched quote stays and makes the value fail
// later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

bool ParseHtmlColor(std::string_view s, Color& out) {
    s = Unquote(s);
    if (!s.empty() && s[0] == '#') {
        std::string_view h = s.substr(1);
        if (h.size() != 6 && h.size() != 8 && h.size() != 3 && h.size() != 4) return false;
        int v[8] = {0, 0, 0, 0, 0, 0, 15, 15};
        // A bad digit returns before out is written, so the caller's colour survives a failure.
        for (size_t i = 0; i < h.size(); ++i)
            if ((v[i] = Hex(h[i])) < 0) return false;
        if (h.size() <= 4) {
            // One digit per channel, equal to that digit doubled: 8 gives 8 / 15 = 0.533, as 88
            // gives 136 / 255.
            out = {v[0] / 15.f, v[1] / 15.f, v[2] / 15.f, h.size() == 4 ? v[3] / 15.f : 1.f};
        } else {
            out = {(v[0] * 16 + v[1]) / 255.f, (v[2] * 16 + v[3]) / 255.f, (v[4] * 16 + v[5]) / 255.f,
                   h.size() == 8 ? (v[6] * 16 + v[7]) / 255.f : 1.f};
        }
        return true;
    }
    static const struct { const char* name; Color c; } kNames[] = {
        {"red", {1, 0, 0, 1}},         {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},       {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},        {"aqua", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"lime", {0, 1, 0, 1}},
        {"silver", {0.75f, 0.75f, 0.75f, 1}}, {"maroon", {0.5f, 0, 0, 1}}, {"navy", {0, 0, 0.5f, 1}},
        {"olive", {0.5f, 0.5f, 0, 1}}, {"teal", {0, 0.5f, 0.5f, 1}},
    };
    for (auto& n : kNames)
        if (IEquals(s, n.name)) {
            out = n.c;
            return true;
        }
    return false;
}

void ParseRichText(std::string_view s, bool rich, std::vector<TextRun>& out) {
    out.clear();
    // With markup off even an empty text gives one run; with it on, an empty text gives none.
    if (!rich) {
        TextRun r;
        r.text = std::string(s);
        out.push_back(std::move(r));
        return;
    }
    struct Look {
        bool hasColor = false;
        Color color;
        int bold = 0, italic = 0, size = 0;
    };
    // An opening tag saves the look before it, and its closing tag restores only its own field. In
    // <color=red>a<b>b</color>c the c loses the red but stays bold.
    std::vector<Look> colors, sizes;  // stacks of what the open tags set
    Look cur;
    std::string buf;
    // Writes the gathered text with the look still in cur, so it must run before cur is replaced.
    // An empty buffer adds no run, so adjacent tags leave no empty ones.
    auto flush = [&] {
        if (buf.empty()) return;
        TextRun r;
        r.text = std::move(buf);
        r.hasColor = cur.hasColor;
        r.color = cur.color;
        r.bold = cur.bold > 0;
        r.italic = cur.italic > 0;
        r.size = cur.size;
        out.push_back(std::move(r));
        // A moved-from string has no guaranteed content, so it is emptied before reuse.
        buf.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = true;
                Look next = cur;
                // Bold and italic are counts, so in <b><b>x</b>y</b> the y is still bold.
                if (IEquals(tag, "b")) next.bold++;
                else if (IEquals(tag, "/b") && cur.bold > 0) next.bold--;
                else if (IEquals(tag, "i")) next.italic++;
                else if (IEquals(tag, "/i") && cur.italic > 0) next.italic--;
                else if (tag.size() > 6 && IEquals(tag.substr(0, 6), "color=")) {
                    Color c;
                    if (ParseHtmlColor(tag.substr(6), c)) {
                        colors.push_back(cur);
                        next.hasColor = true;
                        next.color = c;
                    } else {
                        handled = false;
                    }
                } else if (IEquals(tag, "/color") && !colors.empty()) {
                    next.hasColor = colors.back().hasColor;
                    next.color = colors.back().color;
                    colors.pop_back();
                } else if (tag.size() > 5 && IEquals(tag.substr(0, 5), "size=")) {
                    // strtol needs a terminated string, which a view does not promise.
                    std::string num(Unquote(tag.substr(5)));
                    char* end = nullptr;
                    long v = std::strtol(num.c_str(), &end, 10);
                    // The whole value must be a number from 1 to 999: "12px" stops before the end
                    // and is refused, and empty quotes read as 0 and are refused too.
                    if (end && *end == '\0' && v > 0 && v < 1000) {
                        sizes.push_back(cur);
                        next.size = int(v);
                    } else {
                        handled = false;
                    }
                } else if (IEquals(tag, "/size") && !sizes.empty()) {
                    next.size = sizes.back().size;
                    sizes.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    flush();
                    cur = next;
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that starts no accepted tag is kept as one character and scanning goes on right
        // after it, so in "a < <b>b" the <b> still takes effect.
        buf.push_back(s[i]);
        ++i;
    }
    // Text after the last tag has no later tag to push it out.
    flush();
}

std::string StripRichText(std::string_view s) {
    std::vector<TextRun> runs;
    ParseRichText(s, true, runs);
    std::string r;
    for (auto& run : runs) r += run.text;
    return r;
}

}  // namespace qv
