#include "menu/widgets/click_shake.h"

#include "core/sounds/audio_manager.h"
#include "levelflow/level_btn_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

using namespace qv;

void ClickShake::OnEnable() {
    Button* b = GetComponent<Button>();
    if (!b) return;
    if (bound_.get() == b && listener_) b->onClick.RemoveListener(listener_);
    Ref<ClickShake> self(this);
    listener_ = b->onClick.AddListener([self] {
        if (ClickShake* c = self.get()) c->OnClick();
    });
    bound_ = b;
}

void ClickShake::OnDisable() {
    if (shaking_) {
        Tween::Kill(transform());
        transform()->localPosition = rest_;
        shaking_ = false;
    }
}

void ClickShake::OnClick() {
    LevelBtnCtr* level = GetComponent<LevelBtnCtr>();
    if (!level || level->IsPass()) return;
    AudioManager::Instance()->Play(kRefusedSound);
    // A shake over a running one starts from the button's place, not from mid-swing.
    if (shaking_) Tween::Kill(transform());
    else rest_ = transform()->localPosition;
    transform()->localPosition = rest_;
    shaking_ = true;
    Ref<ClickShake> self(this);
    Tween::ShakePosition(transform(), duration, strength).OnComplete([self] {
        if (ClickShake* c = self.get()) {
            c->shaking_ = false;
            c->transform()->localPosition = c->rest_;
        }
    });
}
