/*
 * Carries a reward from announcement to effect. A Set method picks the icon, writes the texts and,
 * for critical chance, shots and damage, adds to a running total; Show then plays the banner, and
 * its completion starts the flying icon, hides the banner and runs applyUpgrade. The total's label
 * is normally written when the flight ends, so the numbers on screen trail the stored ones until
 * then. curIconIndex links the stages, so the Set call has to come before Show. ShowPotionReward
 * follows a similar path with an icon supplied by the caller.
 */
#include "battle/combos/combo_reward_ctrl.h"

#include <cmath>

#include "core/sounds/sound_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// "8" for 8, "7.5" for 7.5.
std::string Number(float v) {
    // Float sums can end slightly off a whole number, so anything within 0.0001 of one prints as
    // whole. Otherwise to_string gives six decimals, such as 7.500000, and trimming the zeros
    // leaves 7.5.
    if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(int(std::lround(v)));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void ComboRewardCtrl::Start() {
    // Without a sheet entry the English name shows rather than the key.
    auto text = [](const char* key, const char* english) {
        auto item = StaticTextLanguagePackageManager::Lookup(key);
        return item && !item->content.empty() ? item->content : std::string(english);
    };
    lan_hp = text("key_hp", "HP");
    lan_zhongji = text("key_zhongji", "Critical chance");
    lan_faqiu = text("key_faqiu", "Shots");
    lan_shanghai = text("key_shanghai", "Damage");
    source = GetComponent<AudioSource>();
    // One copy of each icon flies to the totals; the banner's own icons stay put.
    flyIcons.clear();
    for (const Ref<Image>& icon : allIcons) {
        Image* copy = nullptr;
        if (icon) {
            // Without a flyingsParent the copies hang beside the banner, under its parent, so
            // hiding the banner leaves them visible in flight.
            GameObject* made = Instantiate(icon->gameObject(), icon->transform()->position(), Quaternion::identity(),
                                           flyingsParent ? flyingsParent.get() : transform()->parent());
            made->transform()->SetPosition(icon->transform()->position());
            copy = made->GetComponent<Image>();
            if (copy) copy->SetEnabled(false);
        }
        // A null is stored for a missing icon so that flyIcons keeps the same indices as allIcons.
        flyIcons.emplace_back(copy);
    }
    Hide();
}

// A null name leaves smallText as it was. An index past the end of allIcons shows no icon but is
// still remembered for the close.
void ComboRewardCtrl::SetReward(int index, const std::string& amount, const std::string* name) {
    for (const Ref<Image>& icon : allIcons)
        if (icon) icon->SetEnabled(false);
    curIconIndex = index;
    if (index < int(allIcons.size()) && allIcons[index]) allIcons[index]->SetEnabled(true);
    if (bigText) bigText->text = amount;
    if (name && smallText) {
        smallText->text = *name;
        if (en_zh_Fonts.size() > 1) smallText->font = en_zh_Fonts[1];
    }
}

void ComboRewardCtrl::SetHPReward(int value) { SetReward(kHp, "+" + std::to_string(value), &lan_hp); }

void ComboRewardCtrl::SetCrtReward(float value) {
    crtRateTotal += value;
    SetReward(kCrt, Number(value) + "%", &lan_zhongji);
}

void ComboRewardCtrl::SetBallReward(int value) {
    ballTotal += value;
    SetReward(kBall, "+" + std::to_string(value), &lan_faqiu);
}

void ComboRewardCtrl::SetAtkReward(int value) {
    dmgTotal += value;
    SetReward(kAtk, "+" + std::to_string(value), &lan_shanghai);
}

void ComboRewardCtrl::SetGZReward(int value) { SetReward(kGZ, "+" + std::to_string(value), nullptr); }

void ComboRewardCtrl::SetSpellReward(int value) { SetReward(kSpell, "+" + std::to_string(value), nullptr); }

void ComboRewardCtrl::Show() {
    gameObject()->SetActive(true);
    Transform* t = transform();
    Tween::Kill(t);
    t->localScale = {0, 0, 0};
    Tween::Scale(t, 1.0f, 0.3f).SetTarget(t);
    Ref<ComboRewardCtrl> self(this);
    // The close comes after 0.1 + 1.7 + 0.1 = 1.9 seconds. Giving the sequence t as its target
    // lets the Kill above find it when Show is called again.
    Tween::NewSequence()
        .Append(Tween::Scale(t, 1.0f, 0.1f))
        .AppendInterval(kBannerHold)
        .Append(Tween::Scale(t, 0.0f, 0.1f))
        .OnComplete([self] {
            ComboRewardCtrl* c = self.get();
            if (!c) return;
            Transform* from = c->curIconIndex < int(c->allIcons.size()) && c->allIcons[c->curIconIndex]
                                  ? c->allIcons[c->curIconIndex]->transform()
                                  : nullptr;
            c->FlyIcon(from, 0.7f, 0.7f);
            c->Hide();
            c->ApplyUpgrade();
        })
        .SetTarget(t);
    if (source && popUp) source->PlayOneShot(popUp);
}

void ComboRewardCtrl::ShowPotionReward(GameObject* potionIcon) {
    if (!potionIcon) {
        Log::Warning("ComboRewardCtrl: no potion icon to show");
        ApplyUpgrade();
        return;
    }
    Ref<GameObject> icon(potionIcon);
    Transform* t = potionIcon->transform();
    potionIcon->SetActive(true);
    t->localScale = {0, 0, 0};
    Tween::Scale(t, 1.0f, 0.2f).SetTarget(t);
    Ref<ComboRewardCtrl> self(this);
    Tween::NewSequence()
        .Append(Tween::Scale(t, 1.0f, 0.1f))
        .AppendInterval(0.5f)
        .Append(Tween::Scale(t, 0.0f, 0.1f))
        .OnComplete([self, icon] {
            ComboRewardCtrl* c = self.get();
            if (!c) return;
            // No Set method is called on this path, so the icon that flies and the total that is
            // written follow curIconIndex as it stands at this moment.
            c->FlyIcon(icon ? icon->transform() : nullptr, 0.3f, 0.5f);
            if (icon) icon->SetActive(false);
            c->ApplyUpgrade();
        })
        .SetTarget(t);
    if (source && popUp) source->PlayOneShot(popUp);
}

void ComboRewardCtrl::Hide() { gameObject()->SetActive(false); }

void ComboRewardCtrl::ApplyUpgrade() {
    // Each effect lands once: taken out before it runs.
    std::function<void()> effect = std::move(applyUpgrade);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    // Doing this before the call lets the effect store a new one without losing it.
    applyUpgrade = nullptr;
    if (effect) effect();
}

void ComboRewardCtrl::FlyIcon(Transform* from, float moveSeconds, float scaleSeconds) {
    // Copied because another reward may change curIconIndex before the flight ends.
    const int index = curIconIndex;
    if (index >= int(flyIcons.size()) || !flyIcons[index]) {
        WriteTotal(index);
        return;
    }
    Image* fly = flyIcons[index].get();
    Transform* t = fly->transform();
    Tween::Kill(t);
    t->localScale = {1, 1, 1};
    if (from) t->SetPosition(from->position());
    fly->SetEnabled(true);
    if (SoundManager* s = SoundManager::instance.get()) s->PlayBattleUpgrade();
    Vector3 dest = index < int(allIconFlyPos.size()) && allIconFlyPos[index] ? allIconFlyPos[index]->position()
                                                                             : t->position();
    Tween::Move(t, dest, moveSeconds).SetTarget(t);
    Ref<ComboRewardCtrl> self(this);
    Ref<Image> flyRef(fly);
    // The shrink carries the completion, not the move: for a potion the icon arrives after 0.3
    // seconds and the total appears after 0.5.
    Tween::Scale(t, 0.3f, scaleSeconds)
        .OnComplete([self, flyRef, index] {
            if (flyRef) flyRef->SetEnabled(false);
            if (self) self->WriteTotal(index);
        })
        .SetTarget(t);
}

void ComboRewardCtrl::WriteTotal(int index) {
    Text* label = nullptr;
    std::string s;
    switch (index) {
        case kCrt: label = crtRate.get(); s = "+" + Number(crtRateTotal) + "%"; break;
        case kBall: label = ball.get(); s = "+" + std::to_string(ballTotal); break;
        case kAtk: label = dmg.get(); s = "+" + std::to_string(dmgTotal); break;
        // Heals and the kGZ and kSpell rewards keep no running total, so there is no label to
        // write.
        default: return;
    }
    if (!label) return;
    label->text = s;
    label->color = rewardTextColor;
}
