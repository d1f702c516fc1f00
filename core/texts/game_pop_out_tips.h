#pragma once
// Toast tips by number: tip n is row n of the current language's tips sheet (0 too few
// diamonds, 1 too little gold, 4 no advert ready, 11 to 13 a potion still locked, ...).
// The tips object is made on first use from the stored template "GameTipsPool" and belongs
// to its scene. The text list is read again whenever the language differs from the one it
// was read in, so a change of language never shows tips of the old one.
#include <memory>
#include <string>
#include <vector>

#include "core/texts/language_sheets.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Transform;
}  // namespace qv

class GamePopOutTips : public qv::Component {
public:
    static inline const std::string kTemplatePath = "GameTipsPool";
    static inline const std::string kLocationName = "GameUITipsLocation";
    static inline const std::string kFallbackLocationName = "Canvas";
    // The toast a second game in the window shows: the game already runs on this folder.
    static constexpr int kAlreadyRunningTip = 18;

    // Designer values: the nine tips sheets (ids 0 to 8) and the toast template, a hidden
    // object whose copies are the toasts (its first label takes the text).
    std::shared_ptr<const TipsSheet> enTipsPackage, zhTipsPackage, zhFanTipsPackage, faTipsPackage, deTipsPackage,
        xiBanYaTipsPackage, puTaoYaTipsPackage, tuerQiTipsPackage, russianTipsPackage;
    qv::Ref<qv::GameObject> tip;
    qv::Ref<qv::Transform> TipsLocation;     // found on first use
    std::vector<std::string> GameRunTimeTips;  // the tips of the language read last

    static inline qv::Ref<GamePopOutTips> _instance;

    // The live tips object; made from the template when there is none (a bare one, logged,
    // when the template is missing).
    static GamePopOutTips* Instance();

    // Sets the nine shipped sheets.
    void UseShippedSheets();

    // The tips sheet of the current language, or null.
    const TipsSheet* GetTipsPackage() const;
    // Tip text number index; empty (logged) for a number outside the sheet.
    std::string GetTips(int index);
    // Shows toast number index and returns it; nothing is shown (null) for a number outside
    // the sheet.
    qv::GameObject* CreatTip(int index);
    // Shows a toast with the given text; null (logged) without a template or a place for it.
    qv::GameObject* CreatTip(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    bool TryGetTip(int index, std::string& out);
    int tipsLanguage_ = -1;  // the language GameRunTimeTips was read in
};
