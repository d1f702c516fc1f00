#pragma once
// The text lookup: an interface text by item name in the current language. One manager per
// process: the first one created stays across scene loads and builds the map from item name
// to row position from the sheet of the language current at that moment; a later copy (its
// scene loaded again) removes itself. Every static-text sheet holds the same items at the
// same positions, so a change of language reads the new sheet at the same position.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/texts/language_sheets.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

// One looked-up text, owned by the caller.
struct LanguageItemData {
    int index = 0;  // not filled by a lookup
    std::string item;
    std::string content;
    std::string font;
    int fontsize = 0;
    int Index() const { return index; }
    const std::string& Item() const { return item; }
    const std::string& Content() const { return content; }
    const std::string& Font() const { return font; }
    int Fontsize() const { return fontsize; }
};

class StaticTextLanguagePackageManager : public qv::Component {
public:
    // The font every unknown font name gets: the renderer's default face.
    static inline const std::string kBuiltinFont = "DejaVuSans";
    // The names a sheet's font column may use, for entries 0 to 4 of fonts.
    static inline const std::array<std::string, 5> kFontNames = {"SuperCell", "impact", "FangZhengCuYuan", "MicroYaHei", "abd"};

    static inline qv::Ref<StaticTextLanguagePackageManager> Instance;

    // Designer values: the nine static-text sheets, ids 0 to 8, and the fonts (font names
    // of the renderer) of entries 0 to 4.
    std::shared_ptr<const StaticTextSheet> enLanguage, zhLanguage, fanLanguage, faYu, deYu, xiBan, puTao, tuErQi, russian;
    std::unordered_map<std::string, int> NameToIndexDic;
    std::vector<std::string> fonts;

    // Sets the shipped sheets of data/lang/ and, as fonts, the five names themselves.
    void UseShippedSheets();

    // The item's text in the current language; nothing (logged) for a name the map lacks,
    // a position beyond the current sheet or a language id outside 0..8.
    std::optional<LanguageItemData> GetLanguageItemData(const std::string& memberName) const;
    // The font for a font name (exact, case-sensitive); unknown names give kBuiltinFont.
    std::string GetFont(const std::string& fontName) const;
    // Fills the name map from the sheet of language lanID; a repeated name stops it there.
    void NameToIndexMap(int lanID);
    // The static-text sheet of a language id, or null.
    const StaticTextSheet* SheetOf(int lanID) const;

    // The live manager's lookup; nothing (logged) when no manager exists yet.
    static std::optional<LanguageItemData> Lookup(const std::string& memberName);
    // The content of an item, or the item's own name when it cannot be looked up.
    static std::string ContentOr(const std::string& memberName);

    void Awake() override;
    void OnDestroy() override;
};
