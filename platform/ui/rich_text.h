#pragma once
// The markup texts may carry: <color=#RRGGBB> or #RRGGBBAA or a colour name, <b>, <i> and
// <size=N>, each closed by its </tag>. Anything else shows as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace qv {

struct TextRun {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
};

// Splits s into runs of one look (rich off: one run of the whole text). Reuses out.
void ParseRichText(std::string_view s, bool rich, std::vector<TextRun>& out);
// The text without its markup.
std::string StripRichText(std::string_view s);
// "#RRGGBB", "#RRGGBBAA" or a name ("red", "green", ...); false when not a colour.
bool ParseHtmlColor(std::string_view s, Color& out);

}  // namespace qv
