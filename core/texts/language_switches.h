#pragma once
// The per-component language switches: a picture, an object pair, a label's font and size,
// and a label's outline, each with an English and a Chinese form. Each applies the current
// language before its first frame; a change of language reloads the scenes. Texts themselves
// come from the language sheets (StaticTextLanguageSelector), never from a switch.
//
// Every switch here tells the Chinese scripts (1 simplified, 2 traditional) from the others:
// the Chinese forms (font, outline, picture) are made for those glyphs, and the Latin, Turkish
// and Cyrillic languages keep the forms made for them.
#include <string>
#include <vector>

#include "core/texts/language_switch_base.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class GameObject;
class Image;
class Outline;
class Text;
}  // namespace qv

// Whether a language id takes the Chinese forms of a switch.
bool UsesChineseForms(int languageId);

// A panel told the format text of the new language (its hook does nothing by default).
class IChangeLanguge : public qv::Component {
public:
    virtual void ChangeLanguage(const std::string& lan) {}
};

// A picture with its words drawn in: entry 0 for the other languages, entry 1 for Chinese.
class LanguageSpriteSwitch : public ILanguageSwitch {
public:
    std::vector<qv::Sprite> sprites;
    qv::Ref<qv::Image> image;
    void Awake() override;
    void Start() override;
    void SwitchLanguageTo(Language language) override;
};

// Two objects, one per script; only the current language's shows.
class SpineSwitch : public qv::Component {
public:
    qv::Ref<qv::GameObject> en, zh;
    void Start() override;
};

// A label's font and size per script; a title also moves its two outlines for the Chinese
// glyphs. An empty font name keeps the font the sheet gave.
class LanguageSwitchDynamic : public qv::Component {
public:
    static constexpr qv::Vector2 kTitleOutline0{-2.87f, -1.84f};
    static constexpr qv::Vector2 kTitleOutline1{-1.44f, -1.52f};
    qv::Ref<qv::Text> text;
    std::string fontZh, fontEn;
    int fontZhSize = 0, fontEnSize = 0;  // 0 keeps the size
    bool isTitle = false;
    std::vector<qv::Ref<qv::Outline>> outline;
    void Awake() override;
    void Start() override;
};

// A label's outline: its English distance, or for Chinese a second outline in its own colour
// (added when missing) with both at (1, -1).
class FontAdjust : public qv::Component {
public:
    static constexpr qv::Vector2 kZhDistance{1, -1};
    qv::Ref<qv::Outline> outline;
    qv::Ref<qv::Text> m_Text;
    qv::Ref<qv::Outline> zhOutLinePlus;
    qv::Color zhOutLineColor{0, 0, 0, 1};
    qv::Vector2 effectDistanceEn{2, -2};
    qv::Vector2 effectDistanceZh{1, -1};  // designer value; the Chinese case uses kZhDistance
    void Awake() override;
    void Start() override;
    void Apply(int languageId);
};
