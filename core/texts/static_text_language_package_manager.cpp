/*
 * Finds interface texts by item name for the current language. Awake publishes the first manager
 * as Instance, builds the name map and hands ContentOr to the exit window. A lookup goes from
 * Instance to GetLanguageItemData, which takes the position from the map and the row from the
 * sheet of the language current at the time of the call. The sheets have to be set before Awake:
 * without one for the current language NameToIndexMap returns silently, and names are not found
 * until it is called again with a sheet present.
 */
#include "core/texts/static_text_language_package_manager.h"

#include "core/backkey/excit_game_ctr.h"
#include "core/texts/language_id_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

using namespace qv;

namespace {
// The nine sheet fields of a manager, in language id order.
template <class M>
auto Slots(M& m) {
    // The place in this array is the language id, so slot 4 is deYu and slot 8 russian; reordering
    // the entries would swap languages. As a template it serves both the const SheetOf and the
    // writing UseShippedSheets.
    return std::array{&m.enLanguage, &m.zhLanguage, &m.fanLanguage, &m.faYu, &m.deYu, &m.xiBan, &m.puTao, &m.tuErQi, &m.russian};
}
}  // namespace

void StaticTextLanguagePackageManager::UseShippedSheets() {
    auto slots = Slots(*this);
    for (int lan = 0; lan < LanguageSheets::kLanguageCount; ++lan) *slots[size_t(lan)] = LanguageSheets::StaticText(lan);
    fonts.assign(kFontNames.begin(), kFontNames.end());
}

void StaticTextLanguagePackageManager::Awake() {
    if (Instance && Instance.get() != this) {
        // The scene holding the manager was loaded again: the kept one stays.
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    NameToIndexMap(LanguageIDRecord::LanguageID);
    // The exit window reads its texts through this lookup.
    ExcitGameCtr::textLookup = &StaticTextLanguagePackageManager::ContentOr;
}

void StaticTextLanguagePackageManager::OnDestroy() {
    // A rejected duplicate also ends here, so the comparison keeps it from clearing the reference
    // to the manager that stays.
    if (Instance.get() == this) Instance.reset();
}

const StaticTextSheet* StaticTextLanguagePackageManager::SheetOf(int lanID) const {
    if (lanID < 0 || lanID >= LanguageSheets::kLanguageCount) return nullptr;
    // Null also when the id is valid but its slot was never set. The sheet remains owned by the
    // slot.
    return Slots(*this)[size_t(lanID)]->get();
}

void StaticTextLanguagePackageManager::NameToIndexMap(int lanID) {
    const StaticTextSheet* sheet = SheetOf(lanID);
    if (!sheet) return;
    for (const StaticTextData& row : sheet->dataArray) {
        // The stored number is the row's index field, which GetLanguageItemData later uses as a
        // position in dataArray, so the two must agree. emplace keeps the first entry: for items
        // A, B, A, C the map ends with A and B, and C cannot be found.
        if (!NameToIndexDic.emplace(row.item, row.index).second) {
            Log::Error("language sheet " + sheet->SheetName + ": item '" + row.item +
                       "' appears twice; the items after it are missing from the lookup");
            return;
        }
    }
}

std::optional<LanguageItemData> StaticTextLanguagePackageManager::GetLanguageItemData(const std::string& memberName) const {
    auto it = NameToIndexDic.find(memberName);
    if (it == NameToIndexDic.end()) {
        Log::Error("language item '" + memberName + "' not found");
        return std::nullopt;
    }
    const int lan = LanguageIDRecord::LanguageID;
    const StaticTextSheet* sheet = SheetOf(lan);
    if (!sheet) {
        if (lan >= 0 && lan < LanguageSheets::kLanguageCount)
            Log::Error("language item '" + memberName + "': no static-text sheet for language " + std::to_string(lan));
        return std::nullopt;
    }
    const int p = it->second;
    // The map may come from another language's sheet than the one read here, so the position is
    // checked against this one: with 10 rows, 0 to 9 pass and 10 is refused.
    if (p < 0 || p >= int(sheet->dataArray.size())) {
        Log::Error("language item '" + memberName + "': position " + std::to_string(p) + " is beyond sheet " +
                   sheet->SheetName + " (" + std::to_string(sheet->dataArray.size()) + " rows)");
        return std::nullopt;
    }
    const StaticTextData& row = sheet->dataArray[size_t(p)];
    LanguageItemData data;
    data.item = row.item;
    data.content = row.content;
    data.font = row.font;
    data.fontsize = row.fontsize;
    return data;
}

std::string StaticTextLanguagePackageManager::GetFont(const std::string& fontName) const {
    // The place of the name in kFontNames picks the entry of fonts: "MicroYaHei" is number 3, so
    // fonts needs at least four entries. With fewer, the loop ends and the built-in font is
    // returned.
    for (size_t i = 0; i < kFontNames.size(); ++i)
        if (fontName == kFontNames[i]) {
            if (i < fonts.size()) return fonts[i];
            Log::Error("font entry " + std::to_string(i) + " (" + fontName + ") is not set; the built-in font is used");
            break;
        }
    return kBuiltinFont;
}

std::optional<LanguageItemData> StaticTextLanguagePackageManager::Lookup(const std::string& memberName) {
    if (StaticTextLanguagePackageManager* m = Instance.get()) return m->GetLanguageItemData(memberName);
    Log::Error("language item '" + memberName + "' asked for before any text manager exists");
    return std::nullopt;
}

std::string StaticTextLanguagePackageManager::ContentOr(const std::string& memberName) {
    auto data = Lookup(memberName);
    return data ? data->content : memberName;
}
