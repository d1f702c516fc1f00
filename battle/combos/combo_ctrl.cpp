/*
 * Turns each combo value into what the player sees. ComboChange takes the thresholds from the game
 * context, or 30 and 20 without one, has ProgressOf split the combo into level and remainder, then
 * updates the bar, caption, number, effect and badges. The badge flags hold from one Hide to the
 * next, so Hide is also what readies the badges for another round. The tips panel runs apart from
 * this, as a coroutine.
 */
#include "battle/combos/combo_ctrl.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/anim/clip_animation.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/contracts/quest_services.h"

using namespace qv;

namespace {
std::string Format(const std::string& pattern, int value) {
    std::string out = pattern;
    size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}
}  // namespace

// From start onwards each step is one level and the remainder is the progress. With start 30 and
// step 20, a combo of 75 gives level 3 and 5 of 20, a bar a quarter full, while 12 gives level 0
// and 12 of 30. A step of 0 or less takes the second branch, which avoids dividing by zero.
ComboCtrl::Progress ComboCtrl::ProgressOf(int combo, int start, int step) {
    Progress p;
    if (combo >= start && step > 0) {
        p.level = (combo - start) / step + 1;
        p.progress = (combo - start) % step;
        p.whole = step;
    } else {
        p.level = 0;
        p.progress = combo;
        p.whole = start;
    }
    return p;
}

void ComboCtrl::Start() {
    // The level caption in the player's language.
    if (auto item = StaticTextLanguagePackageManager::Lookup(kLevelCaptionItem)) lan = item->content;
    Hide();
}

void ComboCtrl::Hide() {
    if (comboBarFill) comboBarFill->fillAmount = 0;
    if (comboLevelText) comboLevelText->text.clear();
    if (hitNum) hitNum->text.clear();
    if (hitsDisplayGameObject) hitsDisplayGameObject->SetActive(false);
    if (view_comboInfor) view_comboInfor->SetActive(false);
    for (Image* b : {nice.get(), great.get(), perfect.get()})
        if (b) b->gameObject()->SetActive(false);
    niceB = greatB = perfectB = false;
}

void ComboCtrl::Show() {
    if (hitsDisplayGameObject) hitsDisplayGameObject->SetActive(true);
}

void ComboCtrl::ComboChange(int combo) {
    GameContext* ctx = GameContext::instance.get();
    const int start = ctx ? ctx->bonusStartCombo : 30;
    const int step = ctx ? ctx->bonusLevelUpCombo : 20;
    const Progress p = ProgressOf(combo, start, step);

    // An empty whole (a start of 0) draws an empty bar.
    if (comboBarFill) comboBarFill->fillAmount = p.fill();
    if (comboLevelText) comboLevelText->text = Format(lan, p.level);
    curLevel = p.level;

    // No remainder at level 1 or above means the combo sits exactly on a threshold: 30, 50, 70 and
    // so on with the defaults. The caption is enabled here because combos below the first level
    // switch it off.
    if (p.progress == 0 && p.level > 0) {
        if (comboLevelText) {
            comboLevelText->SetEnabled(true);
            comboLevelText->transform()->localScale = {0, 0, 0};
            Tween::Scale(comboLevelText->transform(), 1.0f, 0.1f);
        }
        if (!ComboLevelAudio.empty())
            if (SoundManager* sm = SoundManager::instance.get()) {
                // Levels count from 1 and sounds from 0; with three sounds, level 5 gives min(4,
                // 2) = 2.
                int i = std::min(p.level - 1, int(ComboLevelAudio.size()) - 1);
                sm->PlayAt(Vector3{0, 0, 0}, ComboLevelAudio[i], false);
            }
    } else if (p.level < 1) {
        if (comboLevelText) comboLevelText->SetEnabled(false);
    }

    if (hitNum) {
        hitNum->text = std::to_string(combo);
        if (!textColors.empty()) hitNum->color = textColors[curLevel % int(textColors.size())];
    }

    const char* effect = "level1";
    if (combo >= kDailyTaskCombo) {
        QuestServices::Get().setDayTask(kDailyTaskId, 1);
        effect = "level3";
    } else if (combo >= 60) {
        effect = "level3";
    } else if (combo >= 40) {
        effect = "level2";
    }
    if (hitEffect)
        if (AnimationState* st = hitEffect->animationState()) st->SetAnimation(0, effect, false);
    if (combo < 35) return;

    if (combo >= 140 && !perfectB) {
        perfectB = true;
        PopBadge(perfect.get());
    } else if (combo >= 70 && !greatB) {
        greatB = true;
        PopBadge(great.get());
    } else if (!niceB) {
        niceB = true;
        PopBadge(nice.get());
    }
}

void ComboCtrl::PopBadge(Image* badge) {
    for (Image* b : {nice.get(), great.get(), perfect.get()})
        if (b && b != badge) b->gameObject()->SetActive(false);
    if (!badge) return;
    Transform* t = badge->transform();
    t->localScale = {0, 0, 0};
    badge->gameObject()->SetActive(true);
    // An earlier pop still running on this badge would otherwise go on to shrink it while the new
    // one shows.
    Tween::Kill(t);
    Tween::NewSequence()
        .Append(Tween::Scale(t, 1.0f, 0.2f))
        .AppendInterval(0.8f)
        .Append(Tween::Scale(t, 0.0f, 0.3f))
        .SetTarget(t);
}

void ComboCtrl::showTips() {
    // A routine from an earlier call would otherwise hide the panel partway through the new
    // display.
    StopAllCoroutines();
    StartCoroutine(ShowTipsRoutine());
}

Routine ComboCtrl::ShowTipsRoutine() {
    if (!view_comboInfor) co_return;
    view_comboInfor->SetActive(false);
    view_comboInfor->transform()->localScale = {0, 0, 0};
    view_comboInfor->SetActive(true);
    if (anim_viewTips) anim_viewTips->CrossFade("UI Element Appear");
    co_await WaitForSeconds{2.0f};
    if (anim_viewTips) anim_viewTips->CrossFade("UI Element Appear Back");
    while (anim_viewTips && anim_viewTips->isPlaying()) co_await NextFrame{};
    // Tested again because the panel may have been destroyed during the waits.
    if (view_comboInfor) view_comboInfor->SetActive(false);
}
