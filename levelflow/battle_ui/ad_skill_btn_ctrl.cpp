/*
 * Ties the advert skill's button, its confirmation panel and the volley together. Update decides
 * each frame whether the button shows and whether it is grey; a tap opens the panel, and
 * confirming leads back into PlayAdvert. CastCount rises in the advert's answer, and the next
 * Update reads it for the label and the limit. Battle input is one shared flag on the game
 * manager: opening the panel clears it and the panel's buttons set it again.
 */
#include "levelflow/battle_ui/ad_skill_btn_ctrl.h"

#include "battle/shots/bullets_manager.h"
#include "battle/skills/ad_skill.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/sounds/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
void ClickSound() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(0);
}
void BattleInput(bool on) {
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->isInteractable = on;
}
IAdMgr* Ads() {
    GameContext* gc = GameContext::instance.get();
    return gc ? gc->admgr : nullptr;
}
}  // namespace

// ---- the panel ----

void AdSkillPanel::Start() {
    // Start may run again without adding a second pair of listeners, which would double the sound
    // and the advert request.
    if (!wired_) {
        wired_ = true;
        Ref<AdSkillPanel> self(this);
        if (exitButton)
            exitButton->onClick.AddListener([self] {
                ClickSound();
                if (AdSkillPanel* p = self.get()) p->SetPanelState(false);
                // Outside the check on the panel, so input comes back even if the panel is gone.
                BattleInput(true);
            });
        if (confirmButton)
            confirmButton->onClick.AddListener([self] {
                ClickSound();
                AdSkillPanel* p = self.get();
                if (!p) return;
                p->SetPanelState(false);
                GameAnalytics::Get().DesignEvent("Reward7click");
                if (AdSkillBtnCtrl* b = p->adskilctrl.get()) b->PlayAdvert();
                BattleInput(true);
            });
    }
    SetPanelState(false);
}

void AdSkillPanel::SetPanelState(bool open) {
    // Switches the children and leaves the panel's own object alone, so this component stays
    // active while closed.
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(open);
}

bool AdSkillPanel::IsOpen() const {
    // One child speaks for all, since SetPanelState sets them alike. A panel without children
    // counts as closed.
    return transform()->childCount() > 0 && transform()->GetChild(0)->gameObject()->activeSelf();
}

// ---- the button ----

void AdSkillBtnCtrl::Start() {
    CastCount = 0;
    if (btn) {
        Ref<AdSkillBtnCtrl> self(this);
        btn->onClick.AddListener([self] {
            if (AdSkillBtnCtrl* b = self.get()) b->OnAdSkillBtnInteract();
        });
    }
    isOn = true;  // so that the first Hide takes the look away
    Hide();
}

void AdSkillBtnCtrl::Update() {
    IAdMgr* ads = Ads();
    GameContext* gc = GameContext::instance.get();
    // With a maximum of 5, a count of 4 still shows the button as "1/5" and a count of 5 hides it.
    // The context is tested before its profile is read.
    if (!ads || !ads->IsSkillAdReady() || CastCount > CastCountMax - 1 || !gc ||
        gc->userProfiles.curGameLevelIndex <= 0) {
        Hide();
        return;
    }
    if (t_num) {
        // Written only on a change: no new text each frame.
        const int left = CastCountMax - CastCount;
        // Compares only the first character, which is enough while the count has one digit: "3/5"
        // gives 3. A maximum of 10 or more would need another test, as "10/10" gives 1 and would
        // be rewritten every frame.
        if (t_num->text.empty() || t_num->text[0] - '0' != left)
            t_num->text = std::to_string(left) + "/" + std::to_string(CastCountMax);
    }
    Show();
    BulletsManager* shots = BulletsManager::instance.get();
    AdSkill* skill = AdSkill::instance.get();
    bool flying = (shots && shots->isShooting) || (skill && skill->IsOn());
    // The two flags are equal exactly when the look is out of date, so the icon is recoloured only
    // on a change.
    if (interactable == flying) SetInetractable(!flying);
}

void AdSkillBtnCtrl::Show() {
    if (isOn) return;
    isOn = true;
    if (look) look->SetActive(true);
}

void AdSkillBtnCtrl::Hide() {
    if (!isOn) return;
    isOn = false;
    if (look) look->SetActive(false);
}

void AdSkillBtnCtrl::SetInetractable(bool val) {
    interactable = val;
    if (icon) icon->color = val ? Color::white() : Color{0.45f, 0.45f, 0.45f, 1};
}

void AdSkillBtnCtrl::OnAdSkillBtnInteract() {
    // A hidden button is refused as well as a grey one, because Hide changes isOn and leaves
    // interactable as it was.
    if (!interactable || !isOn) return;
    ClickSound();
    if (panel) panel->SetPanelState(true);
    BattleInput(false);
}

void AdSkillBtnCtrl::PlayAdvert() {
    IAdMgr* ads = Ads();
    if (!ads) return;
    waiting_ = true;
    Ref<AdSkillBtnCtrl> self(this);
    // Only a paid advert fires; a refused or failed one leaves everything as it was. The
    // button stays usable while the advert has not answered.
    ads->PlaySkillAd([self](bool rewarded) {
        AdSkillBtnCtrl* b = self.get();
        if (b) b->waiting_ = false;
        if (!rewarded) return;
        AdSkill* skill = AdSkill::instance.get();
        if (!skill) {
            Log::Warning("advert skill: no skill in this scene; nothing fired");
            return;
        }
        // Fire comes first and its result decides: a volley that did not start costs no cast. The
        // button is tested last, so one that went away during the advert does not stop the volley.
        if (skill->Fire() && b) ++b->CastCount;
    });
}
