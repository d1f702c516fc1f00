#include "levelflow/select_skill_panel.h"

#include "core/sounds/audio_manager.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/level_progression.h"
#include "core/contracts/back2_shop.h"
#include "core/contracts/menu_services.h"
#include "core/contracts/quest_services.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "core/services/adjust_tool.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;
constexpr int kFightSound = 18;
constexpr int kBurstSound = 7;
constexpr int kFightDayTask = 3;
// The attribution event of a fight started (the same token the stamina payment sends).
constexpr const char* kStartFightToken = "stamina_spent";
}  // namespace

bool SelectSkillPanel::IsInfiniteStamina() const {
    GameContext* gc = GameContext::Instance();
    return gc && gc->userProfiles.isInfinitePower == 1;
}

void SelectSkillPanel::StaminaLeftTop(int v) {
    if (staminaTextTop) staminaTextTop->text = std::to_string(v);
}

void SelectSkillPanel::SetLanguageSelector(StaticTextLanguageSelector* s) { selector = s; }

TextParameter SelectSkillPanel::GetParameterAtStart() {
    const int v = currentLevelIndex;
    if (v <= 0) return 0;
    return std::to_string(GameContext::GetChapter(v) + 1) + "-" + std::to_string((v - 1) % 25 + 1);
}

void SelectSkillPanel::Awake() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        rt->Stretch();
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    if (Transform* h = hp.get()) {
        if (Transform* b = h->Find("HpAddButton")) addHpbutton = b->gameObject()->GetComponent<Button>();
        if (Transform* t = h->Find("staminaTextTop")) staminaTextTop = t->gameObject()->GetComponent<Text>();
    }
}

void SelectSkillPanel::Start() { gameObject()->SetActive(false); }

void SelectSkillPanel::OnEnable() {
    if (topBar) topBar->SetActive(true);
}

void SelectSkillPanel::InitPanel(int v) {
    currentLevelIndex = v;
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    if (selector) {
        for (StaticTextLanguageSelector* s : GetComponentsInChildren<StaticTextLanguageSelector>(true))
            if (s->hasFormatter) s->Init();
    }
    StaminaLeftTop(gc->userProfiles.stamina);
    if (LvItem* row = gc->GetSelectedLevelData()) {
        staminaNeed = row->stamina;
        if (staminaText) staminaText->text = std::to_string(staminaNeed);
    } else {
        Log::Error("before-fight panel: no level row for level " + std::to_string(gc->userProfiles.curGameLevelIndex));
    }
    std::optional<StarFlags> stars = gc->GetLevelResult(gc->userProfiles.curGameLevelIndex);
    for (EnterGameTip* tip : GetComponentsInChildren<EnterGameTip>(true)) tip->SetBg_Spot_Star(tip->orderID, stars);
    // The potion slots' unlocks come with the potion slots.
}

void SelectSkillPanel::OnFightPressed() {
    if (enterGame) return;
    AudioManager::Instance()->Play(kFightSound);
    Fight();
    MenuServices::Get().RefreshUserInfo();
    LevelProgression::Send(ProgressionStatus::Start);
}

void SelectSkillPanel::ClearGameDataCache() { GameDataCache::LevelResult.reset(); }

void SelectSkillPanel::Fight() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    ClearGameDataCache();
    // The battle keeps the row it was paid for, even when the live table switches.
    if (LevelDataFormater* f = gc->levelDataFormater.get()) f->LatchLvItem(gc->userProfiles.curGameLevelIndex);

    bool unlimited = IsInfiniteStamina();
    if (!unlimited && !gc->DeDuctStamina()) {
        Log::Info("Not Stamina To Play Game...");
        MenuServices& menu = MenuServices::Get();
        menu.StoreTotalUIState();
        menu.OpenBuyHpPanel();
        GameAnalytics::Get().DesignEvent("EnergyOut");
        return;
    }

    enterGame = true;
    Ref<SelectSkillPanel> self(this);
    auto finalStep = [self, paid = !unlimited] {
        if (SelectSkillPanel* p = self.get()) p->FinalStep(paid);
    };
    GameObject* flyParent = GameObject::Find("FlyStaminaPosition");
    if (staminaPrefab && staminaPrefabMoveTo) {
        GameObject* icon = Instantiate(staminaPrefab.get(), flyParent ? flyParent->transform() : transform());
        icon->SetActive(true);
        Ref<Transform> iconT(icon->transform());
        Ref<Transform> to(staminaPrefabMoveTo.get());
        Tween::NewSequence()
            .Append(Tween::Move(icon->transform(), staminaPrefabMoveTo->position(), kFlyTime).SetEase(Ease::Linear))
            .AppendCallback([self, iconT, to] {
                if (iconT && to) iconT->SetPosition(to->position());
                SelectSkillPanel* p = self.get();
                if (p && p->effect) {
                    p->effect->freeze = false;
                    if (AnimationState* s = p->effect->animationState()) s->SetAnimation(0, "animation", false);
                }
                AudioManager::Instance()->Play(kBurstSound);
            })
            .AppendInterval(kAfterBurst)
            .AppendCallback(finalStep)
            .SetTarget(this);
    } else {
        Log::Warning("before-fight panel: no stamina icon to fly");
        Tween::DelayedCall(kFlyTime + kAfterBurst, finalStep);
    }

    // Fixing the hero saves the profile, and with it the stamina just paid.
    SelectHero(PlayerPrefs::GetInt(LAST_SELECT_ROLE_ID, 0));
}

void SelectSkillPanel::SelectHero(int id) {
    GameContext* gc = GameContext::Instance();
    switch (id) {
        case 1: gc->SelectFire(); break;
        case 2: gc->SelectLightning(); break;
        case 3: gc->SelectHanBing(); break;
        case 4: gc->SelectJufeng(); break;
        default: gc->SelectArcane(); break;
    }
}

void SelectSkillPanel::FinalStep(bool paid) {
    GameContext* gc = GameContext::Instance();
    enterGame = true;
    GameContext::enterGame = true;
    GameContext::gaming = true;
    Back2Shop::gotoDiamondShop = false;
    Back2Shop::gotoCoinShop = false;
    gc->ApplyAllSpecialUpgrade();
    if (paid) {
        QuestServices::Get().addDayTask(kFightDayTask, 1);
    } else {
        AdjustTool::TrackEvent(kStartFightToken);
    }
    SceneManager::LoadScene(kLoadingBeforeBattleScene);
    if (!paid) AudioManager::Instance()->Play(kClickSound);
    gc->UpdateStaminaRecover();
}

void SelectSkillPanel::ClosePanel() {
    Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    Ref<GameObject> self(gameObject());
    if (body) {
        Vector3 shown = body->localScale;
        Ref<Transform> b(body);
        Tween::Kill(body);
        Tween::Scale(body, 0.0f, closeDuration).SetEase(animationCloseCurve).OnComplete([self, b, shown] {
            if (GameObject* g = self.get()) g->SetActive(false);
            // Hidden at its shown size, so the next opening shows it whole.
            if (Transform* t = b.get()) t->localScale = shown;
        });
    } else {
        gameObject()->SetActive(false);
    }
    if (topBar) topBar->SetActive(false);
    AudioManager::Instance()->Play(kClickSound);
    EscapeKeyCtr::Instance()->PopOut();
    // The potion slots' reset comes with the potion slots.
}
