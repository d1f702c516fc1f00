/*
 * Changes the interface language and passes it on. ChangeToThisLan is the one place here that
 * writes it, keeping the id in memory and the stored preference equal. Awake collects the
 * switches, which Start then informs.
 */
#include "core/texts/language_manager.h"

#include "core/contracts/quest_services.h"

#include "core/context/game_context.h"
#include "core/texts/language_id_record.h"
#include "core/texts/language_sheets.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

void LanguageManager::ChangeToThisLan(int lanID) {
    if (lanID < 0 || lanID >= LanguageSheets::kLanguageCount) {
        Log::Error("language id " + std::to_string(lanID) + " is not one of the nine languages; the language stays " +
                   std::to_string(int(LanguageIDRecord::LanguageID)));
        return;
    }
    LanguageIDRecord::LanguageID = lanID;
    PlayerPrefs::SetInt(LanguageIDRecord::CURRENT_LAN_ID, lanID);
}

void LanguageManager::OnLanguageChanged(int lanValue) {
    GameContext::enterGame = false;
    if (lanValue != LanguageIDRecord::LanguageID) {
        ChangeToThisLan(lanValue);
        // ChangeToThisLan refuses an unknown id: with 9 the current language stays, this second
        // comparison fails and no scene is loaded.
        if (lanValue == LanguageIDRecord::LanguageID) SceneManager::LoadScene(kLoadingScene);
    }
    QuestServices::Get().ReloadTutorialLanguage();
}

void LanguageManager::Awake() {
    languageSwitches.clear();
    for (ILanguageSwitch* s : GetComponentsInChildren<ILanguageSwitch>(true)) languageSwitches.emplace_back(s);
}

void LanguageManager::Start() {
    const int lan = LanguageIDRecord::LanguageID;
    // Writes the current id back, so a language taken from the device is stored too.
    ChangeToThisLan(lan);
    for (auto& s : languageSwitches)
        if (ILanguageSwitch* sw = s.get()) sw->SwitchLanguageTo(Language(lan));
}
