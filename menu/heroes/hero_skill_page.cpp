/*
 * Picks the passive-skill text of the hero on screen and runs the two active-skill buttons with
 * their description windows. The lock state is not stored: it is worked out from GameContext each
 * time, so the look set at Start can be corrected on the next tap. A tap on an open skill shows
 * the window and registers a back-key handler, which CloseSkillDescWindow takes off again. The red
 * dot is remembered in PlayerPrefs, under a separate key for each skill.
 */
#include "menu/heroes/hero_skill_page.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/hero_texts.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- passive text

void PassiveSkillTextCtr::Start() { ShowText(RolesManager::CurrentRoleID()); }

// An id without a matching child hides all the texts: with five children, id 5 equals no index
// from 0 to 4.
void PassiveSkillTextCtr::ShowText(int id) {
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* g = t->GetChild(i)->gameObject();
        if (g->activeSelf() != (i == id)) g->SetActive(i == id);
    }
}

// ---------------------------------------------------------------- active-skill buttons

int PlayerPositiveSkillCtr::LockLevel() const {
    GameContext* gc = GameContext::Instance();
    if (!gc) return 0;
    return m_SkillType == SkillType::Overload ? gc->UnlockMagicSkillLevel : gc->UnlockSpellLevel;
}

// The comparison includes the lock level itself: with a lock level of 5, the skill is locked at
// level index 5 and open from 6. Without a context it counts as locked, which the 0 from LockLevel
// alone would not ensure.
bool PlayerPositiveSkillCtr::IsLocked() const {
    GameContext* gc = GameContext::Instance();
    return !gc || LockLevel() >= gc->userProfiles.curLevelIndex;
}

const std::string& PlayerPositiveSkillCtr::RedPointKey() const {
    return m_SkillType == SkillType::Overload ? RED_POINT_OVERLOAD : RED_POINT_SPELL;
}

// The dot follows the skill's own lock level: it shows on the first visit once the skill is open.
bool PlayerPositiveSkillCtr::IsNew() const { return !IsLocked() && PlayerPrefs::GetInt(RedPointKey(), 0) == 0; }

void PlayerPositiveSkillCtr::Start() {
    Ref<PlayerPositiveSkillCtr> self(this);
    if (skillButton) skillButton->onClick.AddListener([self] {
        if (PlayerPositiveSkillCtr* s = self.get()) s->OnTap();
    });
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (PlayerPositiveSkillCtr* s = self.get()) s->CloseSkillDescWindow();
    });
    ApplyLook();
    Show(upGradeSkillWindow, false);
    RefreshCanUpgradeRedDot();
}

// Index 0 is the locked look and 1 the open one; a sprite that is not set leaves the present
// picture in place.
void PlayerPositiveSkillCtr::ApplyLook() {
    const bool l = IsLocked();
    const size_t look = l ? 0 : 1;
    if (frame && frames[look]) frame->sprite = frames[look];
    if (item && items[look]) item->sprite = items[look];
    Show(lockImage, l);
    if (desc) {
        desc->text = l ? HeroText("key_skillUnlockAt", std::to_string(LockLevel())) : std::string();
        Show(Ref<GameObject>(desc->gameObject()), l);
    }
}

// IsNew must be read before the preference is written. A second call on the same visit would find
// the 1 and hide the dot, so Start calls this once.
void PlayerPositiveSkillCtr::RefreshCanUpgradeRedDot() {
    const bool fresh = IsNew();
    Show(redPoint, fresh);
    // Shown once: it stays until the menu is loaded again.
    if (fresh) PlayerPrefs::SetInt(RedPointKey(), 1);
}

void PlayerPositiveSkillCtr::OnTap() {
    AudioManager::Instance()->Play(kClickSound);
    ApplyLook();
    if (!IsLocked()) {
        SetActiveSkillDescWindow(true);
        Ref<PlayerPositiveSkillCtr> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (PlayerPositiveSkillCtr* s = self.get()) s->SetActiveSkillDescWindow(false);
        }, this);
        return;
    }
    if (skillButton) {
        Transform* t = skillButton->transform();
        // Ends a shake still running, so that quick taps do not start the next one from a
        // displaced position.
        Tween::Kill(t, true);
        Tween::ShakePosition(t, 0.3f, 10);
    }
    AudioManager::Instance()->Play(kLockedSound);
    GamePopOutTips::Instance()->CreatTip(m_SkillType == SkillType::Spell ? kSpellLockedTip : kSuperShotLockedTip);
}

void PlayerPositiveSkillCtr::SetActiveSkillDescWindow(bool on) {
    GameObject* w = upGradeSkillWindow.get();
    if (!w) return;
    // Closing leaves the body at scale 0, so it is set back to 1 before showing. The closing tween
    // goes first, or it would keep shrinking the body and then hide the reopened window.
    if (on && w->transform()->childCount() > 0) {
        Transform* body = w->transform()->GetChild(0);
        Tween::Kill(body);
        body->localScale = Vector3{1, 1, 1};
    }
    w->SetActive(on);
}

void PlayerPositiveSkillCtr::CloseSkillDescWindow() {
    GameObject* w = upGradeSkillWindow.get();
    // A hidden window returns here, so PopOut is not called when there is nothing to close.
    if (!w || !w->activeSelf()) return;
    AudioManager::Instance()->Play(kClickSound);
    EscapeKeyCtr::Instance()->PopOut();
    if (w->transform()->childCount() == 0) {
        w->SetActive(false);
        return;
    }
    Transform* body = w->transform()->GetChild(0);
    Ref<GameObject> window(w);
    Tween::Kill(body);
    // The window stays active until the body has shrunk to 0; hiding it at once would cut the
    // animation off.
    Tween::Scale(body, 0.0f, closeDuration).SetEase(Ease::InBack).OnComplete([window] {
        if (GameObject* g = window.get()) g->SetActive(false);
    });
}
