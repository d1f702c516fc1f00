/*
 * Turns a tip number into text in the current language and shows it as a toast. TryGetTip keeps a
 * list of the current language's texts and checks the number; CreatTip then copies the hidden
 * toast template under a place found in the scene. Instance supplies the shared object, and Awake
 * registers one that the scene brings itself.
 */
#include "core/texts/game_pop_out_tips.h"

#include <array>

#include "core/texts/language_id_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/ui/text.h"

using namespace qv;

GamePopOutTips* GamePopOutTips::Instance() {
    if (GamePopOutTips* live = _instance.get()) return live;
    if (const Prefab* prefab = Resources::Load(kTemplatePath)) {
        GameObject* made = qv::Instantiate(prefab);
        if (GamePopOutTips* tips = made->GetComponent<GamePopOutTips>()) {
            _instance = tips;
            return tips;
        }
        Log::Error("template " + kTemplatePath + " has no GamePopOutTips");
        // The copy is of no use without the component, so it is removed before the bare object is
        // made.
        Destroy(made);
    } else {
        Log::Error("no template " + kTemplatePath + "; tips are read without a toast to show them");
    }
    GameObject* bare = GameObject::Create(kTemplatePath);
    GamePopOutTips* tips = bare->AddComponent<GamePopOutTips>();
    // A bare component has no designer values. With the shipped sheets GetTips works, but tip
    // stays unset, so CreatTip logs and returns null.
    tips->UseShippedSheets();
    _instance = tips;
    return tips;
}

void GamePopOutTips::Awake() { _instance = this; }

void GamePopOutTips::OnDestroy() {
    // Clears the shared reference only if it still points here, so a late destruction cannot
    // unregister a successor.
    if (_instance.get() == this) _instance.reset();
}

namespace {
// The nine sheet fields of a tips object, in language id order.
template <class T>
auto Slots(T& t) {
    // The language id is used directly as the index, so this order must match the one in
    // LanguageSheets.
    return std::array{&t.enTipsPackage,      &t.zhTipsPackage,     &t.zhFanTipsPackage,  &t.faTipsPackage,     &t.deTipsPackage,
                      &t.xiBanYaTipsPackage, &t.puTaoYaTipsPackage, &t.tuerQiTipsPackage, &t.russianTipsPackage};
}
}  // namespace

void GamePopOutTips::UseShippedSheets() {
    auto slots = Slots(*this);
    for (int lan = 0; lan < LanguageSheets::kLanguageCount; ++lan) *slots[size_t(lan)] = LanguageSheets::Tips(lan);
}

const TipsSheet* GamePopOutTips::GetTipsPackage() const {
    const int lan = LanguageIDRecord::LanguageID;
    if (lan < 0 || lan >= LanguageSheets::kLanguageCount) return nullptr;
    return Slots(*this)[size_t(lan)]->get();
}

bool GamePopOutTips::TryGetTip(int index, std::string& out) {
    const int lan = LanguageIDRecord::LanguageID;
    // tipsLanguage_ starts at -1, which no valid language has, so the first call reads the sheet.
    // The language is recorded even if there is no sheet; the empty list then stays until the
    // language changes.
    if (tipsLanguage_ != lan) {
        GameRunTimeTips.clear();
        if (const TipsSheet* sheet = GetTipsPackage())
            for (const TipsData& row : sheet->dataArray) GameRunTimeTips.push_back(row.Tips());
        tipsLanguage_ = lan;
    }
    if (index < 0 || index >= int(GameRunTimeTips.size())) {
        Log::Error("tip " + std::to_string(index) + " is outside the tips sheet of language " + std::to_string(lan) + " (" +
                   std::to_string(GameRunTimeTips.size()) + " tips); nothing is shown");
        return false;
    }
    out = GameRunTimeTips[size_t(index)];
    return true;
}

std::string GamePopOutTips::GetTips(int index) {
    std::string text;
    TryGetTip(index, text);
    return text;
}

GameObject* GamePopOutTips::CreatTip(int index) {
    std::string text;
    if (!TryGetTip(index, text)) return nullptr;
    return CreatTip(text);
}

GameObject* GamePopOutTips::CreatTip(const std::string& text) {
    if (!TipsLocation) {
        GameObject* at = GameObject::Find(kLocationName);
        if (!at) at = GameObject::Find(kFallbackLocationName);
        if (at) TipsLocation = at->transform();
    }
    GameObject* original = tip.get();
    if (!original || !TipsLocation) {
        Log::Error(std::string("toast '") + text + "' not shown: " + (!original ? "no toast template" : "no object named " + kLocationName + " or " + kFallbackLocationName));
        return nullptr;
    }
    GameObject* toast = qv::Instantiate(original, TipsLocation.get());
    // The template is hidden and so are its copies, until switched on here.
    toast->SetActive(true);
    if (Text* label = toast->GetComponentInChildren<Text>(true)) label->text = text;
    return toast;
}
