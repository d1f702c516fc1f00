#pragma once
// The change of interface language. The settings window's language choice reaches
// OnLanguageChanged: a new language is stored and the loading scene is loaded again, so
// every scene is rebuilt in it; the tutorial's lines are reloaded either way. The component
// also tells the language switches below it the current language before the first frame.
#include <functional>
#include <string>
#include <vector>

#include "core/texts/language_switch_base.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class LanguageManager : public qv::Component {
public:
    // The build index loaded after a change of language.
    static constexpr int kLoadingScene = 1;


    std::vector<qv::Ref<ILanguageSwitch>> languageSwitches;

    // Makes lanID the current language and stores it in "CURRENT_LAN_ID"; an id outside
    // 0..8 is logged and changes nothing.
    static void ChangeToThisLan(int lanID);
    // The settings window's choice (its LanValue): clears GameContext::enterGame, and when
    // the choice differs from the current language stores it and reloads the loading scene.
    void OnLanguageChanged(int lanValue);

    void Awake() override;
    void Start() override;
};
