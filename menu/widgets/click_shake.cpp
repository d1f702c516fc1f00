/*
 * Answers a tap on a locked control with a shake, taking the level path when a LevelBtnCtr sits on
 * the same object and the general path otherwise. OnEnable ties OnClick to the button and
 * OnDisable ends a running shake. While shaking_ is set, rest_ holds the place the button must
 * return to.
 */
#include "menu/widgets/click_shake.h"

#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "levelflow/level_btn_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

using namespace qv;

void ClickShake::OnEnable() {
    Button* b = GetComponent<Button>();
    if (!b) return;
    // OnDisable leaves the handler attached, so enabling again must remove it first.
    if (Button* old = bound_.get(); old && listener_) old->onClick.RemoveListener(listener_);
    Ref<ClickShake> self(this);
    listener_ = b->onClick.AddListener([self] {
        if (ClickShake* c = self.get()) c->OnClick();
    });
    bound_ = b;
}

void ClickShake::OnDisable() {
    // Killing the tween alone would leave the button in mid-swing.
    if (shaking_) {
        Tween::Kill(transform());
        transform()->localPosition = rest_;
        shaking_ = false;
    }
}

int ClickShake::TipOf(LevelUpButtonType type) {
    switch (type) {
        case LevelUpButtonType::three: return 3;
        case LevelUpButtonType::four: return 2;
    }
    return -1;
}

void ClickShake::OnClick() {
    if (LevelBtnCtr* level = GetComponent<LevelBtnCtr>()) {
        if (level->IsPass()) return;
        AudioManager::Instance()->Play(kRefusedSound);
        Shake();
        return;
    }
    if (isLocked && !isLocked()) return;
    Shake();
    // A kind without a toast gives -1 and only shakes.
    if (int tip = TipOf(upLevelBtnType); tip >= 0) GamePopOutTips::Instance()->CreatTip(tip);
}

void ClickShake::Shake() {
    // A shake over a running one starts from the button's place, not from mid-swing.
    if (shaking_) Tween::Kill(transform());
    else rest_ = transform()->localPosition;
    transform()->localPosition = rest_;
    shaking_ = true;
    Ref<ClickShake> self(this);
    Tween::ShakePosition(transform(), duration, strength, kShakeVibrato, 0, false).OnComplete([self] {
        if (ClickShake* c = self.get()) {
            c->shaking_ = false;
            c->transform()->localPosition = c->rest_;
        }
    });
}
