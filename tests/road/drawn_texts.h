#pragma once
// What the player reads: the texts of one frame as the interface tree draws them, and the
// check that each one comes from the language sheets of the chosen language.
#include <string>
#include <vector>

#include "core/texts/language_sheets.h"
#include "platform/engine/game_object.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text.h"

namespace roadtest {

struct DrawnText {
    std::string text;
    std::string where;  // the label's path in the tree
};

inline std::string PathOf(const qv::GameObject* g) {
    std::string path;
    for (const qv::Transform* t = g->transform(); t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

// The texts the frame draws (visible, not fully faded).
inline std::vector<DrawnText> DrawnTexts() {
    static qv::DrawList list;
    qv::BuildFrame(list);
    std::vector<DrawnText> out;
    for (const qv::TextDraw& d : list.texts)
        if (d.text && d.color.a > 0.02f && !d.text->text.empty()) out.push_back({d.text->text, PathOf(d.text->gameObject())});
    return out;
}

// Whether a text holds anything to read: a letter of any script. Digits, signs and the
// stand-in symbols of icons (+, x, the unlimited sign) carry no language.
inline bool HasLetters(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int n = 1;
        if (c >= 0xF0) cp = c & 0x07, n = 4;
        else if (c >= 0xE0) cp = c & 0x0F, n = 3;
        else if (c >= 0xC0) cp = c & 0x1F, n = 2;
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        i += size_t(n);
        const bool latin = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7);
        const bool other = (cp >= 0x370 && cp <= 0x52F) || (cp >= 0x3040 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
                           (cp >= 0xF900 && cp <= 0xFAFF);
        if (latin || other) return true;
    }
    return false;
}

// The texts of one language's sheets as patterns: "{0}" and "~" stand for whatever the
// caller puts in (a value without letters), a backslash-n is the line break the label shows.
class SheetTexts {
public:
    explicit SheetTexts(int lan) {
        auto add = [this](std::string s) {
            for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at)) s.replace(at, 2, "\n");
            if (HasLetters(s)) patterns_.push_back(Pieces(s));
        };
        for (const auto& r : LanguageSheets::StaticText(lan)->dataArray) add(r.content);
        for (const auto& r : LanguageSheets::Tips(lan)->dataArray) add(r.tips);
        for (const auto& r : LanguageSheets::Tutorial(lan)->dataArray) {
            add(r.content);
            if (HasLetters(r.content)) guideLines_.push_back(r.content);
        }
        for (const auto& r : LanguageSheets::NewEnemy(lan)->dataArray)
            for (const std::string* s : {&r.item, &r.desc, &r.attlevel, &r.hplevel}) add(*s);
    }
    // True when the text is the start of a guide line: the tutorial's bubble types its
    // line one letter after another.
    bool HoldsTypedGuide(const std::string& text) const {
        for (const std::string& line : guideLines_)
            if (line.compare(0, text.size(), text) == 0) return true;
        return false;
    }
    // True when the text is one of the sheets' texts with its marks filled in.
    bool Holds(const std::string& text) const {
        for (const auto& p : patterns_)
            if (Matches(p, text)) return true;
        return false;
    }

private:
    static std::vector<std::string> Pieces(const std::string& s) {
        std::vector<std::string> out(1);
        for (size_t i = 0; i < s.size(); ++i) {
            if (s.compare(i, 3, "{0}") == 0) {
                out.emplace_back();
                i += 2;
            } else if (s[i] == '~') {
                out.emplace_back();
            } else {
                out.back() += s[i];
            }
        }
        return out;
    }
    // Literal pieces in order; between them the values callers put in, which hold no letter
    // (numbers, "1-1", "3/5"), so "Level {0}" does not pass "Level map".
    static bool Matches(const std::vector<std::string>& pieces, const std::string& text, size_t k = 0, size_t at = 0) {
        const std::string& piece = pieces[k];
        if (text.compare(at, piece.size(), piece) != 0) return false;
        at += piece.size();
        if (k + 1 == pieces.size()) return at == text.size();
        for (size_t end = at; end <= text.size(); ++end) {
            if (HasLetters(text.substr(at, end - at))) break;
            if (Matches(pieces, text, k + 1, end)) return true;
        }
        return false;
    }
    std::vector<std::vector<std::string>> patterns_;
    std::vector<std::string> guideLines_;
};

}  // namespace roadtest
