/*
 * Registers itself as the battle's screen in Awake and withdraws in OnDestroy; in between it
 * passes calls on to the volley label and the lose screen or runs its own two hints. Each hint
 * pairs an object with a stored tween handle, and that handle also tells whether the pulse is
 * already running.
 */
#include "levelflow/battle_ui/battle_scene_ui.h"

#include "core/context/game_context.h"
#include "levelflow/battle_ui/faqiu_context.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

using namespace qv;

void BattleSceneUI::Awake() { BattleScreen::Register(this); }
void BattleSceneUI::OnDestroy() { BattleScreen::Unregister(this); }
void BattleSceneUI::SetShotCountText(const std::string& text) { FaqiuContext::SetText(text); }
void BattleSceneUI::ShowCancelBtn(bool show) { FaqiuContext::ShowCancelBtn(show); }
void BattleSceneUI::OpenLoseScreen() { WinLosePaneCallBack::OpenLoseScreen(); }

void BattleSceneUI::Start() {
    if (tips) tips->SetActive(false);
    // Developer tools only on the host's debug answer.
    GameContext* ctx = GameContext::Instance();
    if (debugPanel) debugPanel->SetActive(ctx && ctx->isDebug);
}

// Starts from scale 1, so the swing is 1 to 1.1 and back, 0.4 s each way, without end. The caller
// must keep the returned handle to stop it.
Tweener BattleSceneUI::Pulse(GameObject* g) {
    g->transform()->localScale = {1, 1, 1};
    return Tween::Scale(g->transform(), 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
}

void BattleSceneUI::Rewind(GameObject* g, Tweener& t) {
    if (t) t.Kill();
    // An empty handle is what lets the next Flicker or SetSuperSkillTips start a new pulse.
    t = Tweener();
    if (g) g->transform()->localScale = {1, 1, 1};
}

void BattleSceneUI::Flicker() {
    if (!tips) return;
    tips->SetActive(true);
    // Repeated calls keep the one running pulse instead of stacking tweens on the same scale.
    if (!tipsTween_) tipsTween_ = Pulse(tips.get());
}

void BattleSceneUI::StopFlicker() {
    Rewind(tips.get(), tipsTween_);
    if (tips) tips->SetActive(false);
}

void BattleSceneUI::SetSuperSkillTips(bool val) {
    if (!superSkillTips) return;
    if (val) {
        superSkillTips->SetActive(true);
        if (!superTipsTween_) superTipsTween_ = Pulse(superSkillTips.get());
    } else {
        Rewind(superSkillTips.get(), superTipsTween_);
        superSkillTips->SetActive(false);
    }
}

GameObject* BattleSceneUI::Warning(Vector3 pos, Transform* parent) {
    if (!warning) {
        Log::Error("BattleSceneUI: no attack-warning template");
        return nullptr;
    }
    GameObject* marker = Instantiate(warning.get(), pos, Quaternion::identity(), parent);
    // The copy is switched on here, so the template itself can stay inactive.
    if (marker) marker->SetActive(true);
    return marker;
}
