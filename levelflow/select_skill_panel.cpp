/*
 * Runs the panel shown before a battle, from filling in the level to loading the battle's loading
 * scene. InitPanel fills the texts and stars, then hands out potions that have just become due.
 * Potion windows share currentOpeningWindow and one back-key step per opening, while buyingId_
 * ties the Buy button to a single potion. Fight checks the level row, settles stamina, starts the
 * icon's flight and fixes the hero at once; FinalStep follows when the animation ends. Delayed
 * callbacks hold Ref handles and test them before use, since the panel may be gone by then.
 */
#include "levelflow/select_skill_panel.h"

#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/level_progression.h"
#include "levelflow/pharmacy/pharmacy_ctr.h"
#include "battle/potions/combat_item_manager.h"
#include "core/contracts/store_services.h"
#include "core/services/fire_base_log.h"
#include "core/texts/static_text_language_package_manager.h"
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
constexpr int kRefusedSound = 4;
constexpr int kLevelMissingTip = 19;  // "This level cannot be played right now."
// The attribution event of a fight started (the same token the stamina payment sends).
constexpr const char* kStartFightToken = "stamina_spent";
// The attribution event of a potion bought.
constexpr const char* kBuyPotionToken = "potion_bought";

// Ids 0 and 1 have their own keys and every other id falls through to the magic potion, so an
// out-of-range id still gives a readable title. PotionDescKey follows the same rule, and the two
// must stay in step or a window would pair one potion's name with another's description.
const char* PotionNameKey(int id) {
    switch (id) {
        case 0: return "key_potionLucky";
        case 1: return "key_potionDamage";
        default: return "key_potionMagic";
    }
}
const char* PotionDescKey(int id) {
    switch (id) {
        case 0: return "key_potionLuckyDesc";
        case 1: return "key_potionDamageDesc";
        default: return "key_potionMagicDesc";
    }
}
// A sheet text with "~" replaced by a number the caller gives.
std::string WithNumber(const std::string& key, int n) {
    std::string t = StaticTextLanguagePackageManager::ContentOr(key);
    if (size_t at = t.find('~'); at != std::string::npos) t.replace(at, 1, std::to_string(n));
    return t;
}
// The position in the list is the potion id, so the lists must be filled in id order. An id
// outside the list hides every entry, and empty entries are skipped but still take up their
// position.
void ShowOnly(const std::vector<Ref<GameObject>>& list, int id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(int(i) == id);
}
}  // namespace

// Only the value 1 counts as unlimited. Without a game context the answer is false, so the caller
// falls back to the paying path.
bool SelectSkillPanel::IsInfiniteStamina() const {
    GameContext* gc = GameContext::Instance();
    return gc && gc->userProfiles.isInfinitePower == 1;
}

void SelectSkillPanel::StaminaLeftTop(int v) {
    if (staminaTextTop) staminaTextTop->text = std::to_string(v);
}

void SelectSkillPanel::SetLanguageSelector(StaticTextLanguageSelector* s) { selector = s; }

// Levels are numbered from 1 and run 25 to a chapter, so 1 is taken off before the remainder and
// put back after it. Level 25 gives 24 % 25 + 1 = 25, the last place of its chapter, and level 26
// gives 25 % 25 + 1 = 1, the first place of the next. Zero or a negative level returns plain 0
// with no chapter part.
TextParameter SelectSkillPanel::GetParameterAtStart() {
    const int v = currentLevelIndex;
    if (v <= 0) return 0;
    return std::to_string(GameContext::GetChapter(v) + 1) + "-" + std::to_string((v - 1) % 25 + 1);
}

// Stretches the panel over its parent with no margins, then looks up the stamina widgets by child
// name under hp. A child that is not found leaves its field as it was, so renaming one of these
// children in the scene silently disconnects it here.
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

// The panel hides itself on its first start, so it has to be activated again before it can be
// seen.
void SelectSkillPanel::Start() { gameObject()->SetActive(false); }

// Reopening is what clears closing_. Without this reset ClosePanel would ignore every close after
// the first one.
void SelectSkillPanel::OnEnable() {
    closing_ = false;
    if (topBar) topBar->SetActive(true);
}

// The title comes from v, but the cost and stars come from the profile's curGameLevelIndex, so the
// caller must have set both to the same level. This fills the panel without activating it.
void SelectSkillPanel::InitPanel(int v) {
    currentLevelIndex = v;
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    // currentLevelIndex has to be set before this point, because GetParameterAtStart builds the
    // level title from it. Only selectors with a formatter are initialised again, and none are
    // when no selector has been registered with the panel.
    if (selector) {
        for (StaticTextLanguageSelector* s : GetComponentsInChildren<StaticTextLanguageSelector>(true))
            if (s->hasFormatter) s->Init();
    }
    StaminaLeftTop(gc->userProfiles.stamina);
    // When the level has no row, staminaNeed and its text keep the values of the level shown
    // before. Only the log reports it here; the player is told when Fight is pressed.
    if (LvItem* row = gc->GetSelectedLevelData()) {
        staminaNeed = row->stamina;
        if (staminaText) staminaText->text = std::to_string(staminaNeed);
    } else {
        Log::Error("before-fight panel: no level row for level " + std::to_string(gc->userProfiles.curGameLevelIndex));
    }
    std::optional<StarFlags> stars = gc->GetLevelResult(gc->userProfiles.curGameLevelIndex);
    for (EnterGameTip* tip : GetComponentsInChildren<EnterGameTip>(true)) tip->SetBg_Spot_Star(tip->orderID, stars);
    // The slots take their state before the unlock check, so a potion due now breaks its chain.
    if (PharmacyManager* m = pharmacyManager.get()) m->RefreshPharmacyNum();
    CheckIfUnlockPharmacy();
}

// Works in two passes. The first grants every due pack and marks its unlock, followed by one save;
// the second only plays the animations. An interruption during the animations therefore cannot
// cost the player a pack. Several potions may be due in the same call.
void SelectSkillPanel::CheckIfUnlockPharmacy() {
    CombatItemManager* items = CombatItemManager::Find();
    if (!items) return;
    GameContext* gc = GameContext::Instance();
    const std::string level = "level_" + std::to_string(gc ? gc->userProfiles.curLevelIndex : 0);
    std::vector<int> due;
    for (PotionTypes t : {PotionTypes::Lucky, PotionTypes::Damage, PotionTypes::Magic}) {
        const bool need = t == PotionTypes::Lucky    ? items->NeedDisplayLuckyPotionUnlock()
                          : t == PotionTypes::Damage ? items->NeedDisplayDamagePotionUnlock()
                                                     : items->NeedDisplayMagicPotionUnlock();
        if (!need) continue;
        // The first pack and the unlock are one saved step: the chain only shows it.
        const int gift = items->Setting(t).unit;
        // The pack is added to what the player already holds: with 2 potions and a pack of 3 the
        // new amount is 5.
        CombatItemManager::Amount(t, CombatItemManager::Amount(t) + gift);
        if (t == PotionTypes::Lucky) items->OnDisplayLuckyPotionUnlock();
        else if (t == PotionTypes::Damage) items->OnDisplayDamagePotionUnlock();
        else items->OnDisplayMagicPotionUnlock();
        FireBaseLog::LogItemEvent(FireBaseLog::ITEM_GET, level, CombatItemManager::ItemName(t), gift);
        due.push_back(int(t));
    }
    if (due.empty()) return;
    PlayerPrefs::Save();
    for (int id : due) {
        if (PharmacyManager* m = pharmacyManager.get()) m->playUnlock(id);
        // Only potion 0, the lucky one, goes on to the tutorial step and the hint; the others just
        // play their unlock.
        if (id != 0) continue;
        GameAnalytics::Get().DesignEvent("tutorial_step_6_1");
        if (PotionTutorialCtrl* hint = potionTutorial.get()) hint->Open();
    }
}

// The range check has to come before the cast to PotionTypes, which has settings for ids 0 to 2
// only. A missing item manager or a bad id gives 0, and GetUnit answers the same way. A 0 from
// here means "unknown" and not "free", so buyPharmacy checks the id itself before it asks for a
// price.
int SelectSkillPanel::GetPrice(int order) {
    CombatItemManager* items = CombatItemManager::Find();
    if (!items || order < 0 || order > 2) return 0;
    return items->Setting(PotionTypes(order)).price;
}

int SelectSkillPanel::GetUnit(int id) {
    CombatItemManager* items = CombatItemManager::Find();
    if (!items || id < 0 || id > 2) return 0;
    return items->Setting(PotionTypes(id)).unit;
}

// Fills the description window without showing it; autoOpenProDesc does both in order. Line breaks
// are converted in the sheet text first, and the potion's effect number is then put into the
// result. An unknown id or a missing item manager shows an effect of 0.
void SelectSkillPanel::setPropWindowContents(int id) {
    ShowOnly(propDescChildren.iconSpines, id);
    if (Text* t = propDescChildren.title.get()) t->text = StaticTextLanguagePackageManager::ContentOr(PotionNameKey(id));
    if (Text* t = propDescChildren.desc.get()) {
        CombatItemManager* items = CombatItemManager::Find();
        const int effect = items && id >= 0 && id <= 2 ? items->Setting(PotionTypes(id)).effect : 0;
        t->text = StaticTextLanguageSelector::FormatComposite(
            StaticTextLanguageSelector::ConvertLineBreaks(StaticTextLanguagePackageManager::ContentOr(PotionDescKey(id))),
            std::to_string(effect));
    }
    if (Button* ok = propDescChildren.OK.get()) {
        Ref<SelectSkillPanel> self(this);
        // The window is reused for each potion, so the old listener has to go first. Otherwise one
        // tap on OK would run the close once per earlier opening and pop back-key steps that
        // belong to other screens.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([self] {
            if (SelectSkillPanel* p = self.get()) p->CloseCurrentPharmacy_click();
        });
    }
}

// Fills the shared buy window for one potion. The listener carries the id it was bound with, and
// buyPharmacy compares that id with buyingId_, so filling the window is not enough to sell:
// OpenBuyPharmacyEntry must also set buyingId_.
void SelectSkillPanel::setBuyPharmacyWindowContents(int id) {
    ShowOnly(buyPropWindow.content, id);
    if (Text* t = buyPropWindow.title.get()) t->text = StaticTextLanguagePackageManager::ContentOr(PotionNameKey(id));
    if (Text* t = buyPropWindow.amount.get()) t->text = WithNumber("key_getPotions", GetUnit(id));
    if (Button* buy = buyPropWindow.buy.get()) {
        Ref<SelectSkillPanel> self(this);
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener([self, id] {
            AudioManager::Instance()->Play(kClickSound);
            if (SelectSkillPanel* p = self.get()) p->buyPharmacy(id);
        });
    }
}

// Shows a window on top of its siblings and registers its back-key step. The window's second child
// is the part that CloseCurPharmacyWindow shrinks; a window with fewer than two children is shown
// and hidden without scaling.
void SelectSkillPanel::OpenPharmacyWindow(GameObject* window) {
    AudioManager::Instance()->Play(kClickSound);
    // A window opened again while shown (three chains breaking together) keeps one back-key step.
    const bool alreadyOpen = window && window == currentOpeningWindow.get() && window->activeSelf();
    currentOpeningWindow = window;
    if (!window) return;
    // Shown whole, even if its last closing was cut short.
    if (Transform* body = window->transform()->childCount() > 1 ? window->transform()->GetChild(1) : nullptr) {
        // A closing tween still running would go on shrinking the body and then hide the window
        // that is being opened, so it is stopped before the scale is put back to full size.
        Tween::Kill(body);
        body->localScale = Vector3::one();
    }
    window->SetActive(true);
    window->transform()->SetAsLastSibling();
    if (alreadyOpen) return;
    Ref<SelectSkillPanel> self(this);
    EscapeKeyCtr::Instance()->AddDirections([self] {
        if (SelectSkillPanel* p = self.get()) p->CloseCurPharmacyWindow();
    });
}

void SelectSkillPanel::autoOpenProDesc(int order) {
    setPropWindowContents(order);
    OpenPharmacyWindow(propDescObj.get());
}

// buyingId_ is set here and nowhere else, which makes this the only way to arm the Buy button.
// Each opening allows one purchase attempt, because buyPharmacy clears the id again.
void SelectSkillPanel::OpenBuyPharmacyEntry(int order) {
    setBuyPharmacyWindowContents(order);
    buyingId_ = order;
    OpenPharmacyWindow(buyPropWindowObj.get());
    if (Text* t = price_buyProp.get()) t->text = std::to_string(GetPrice(order));
}

// For closing by button. The back-key step added at opening has to be popped here, whereas the
// back key's own callback goes straight to CloseCurPharmacyWindow. Calling that method directly
// from a button would leave a stale step behind.
void SelectSkillPanel::CloseCurrentPharmacy_click() {
    EscapeKeyCtr::Instance()->PopOut();
    CloseCurPharmacyWindow();
}

void SelectSkillPanel::CloseCurPharmacyWindow() {
    AudioManager::Instance()->Play(kClickSound);
    GameObject* window = currentOpeningWindow.get();
    // The buy window sells nothing more from the moment it starts closing.
    if (window && window == buyPropWindowObj.get()) buyingId_ = -1;
    if (!window) return;
    Transform* body = window->transform()->childCount() > 1 ? window->transform()->GetChild(1) : nullptr;
    if (!body) {
        window->SetActive(false);
        return;
    }
    // The tween finishes after this method has returned, so it holds handles to the window and
    // body and tests them before use. The scale is restored only after hiding, so the player does
    // not see the body jump back to full size.
    Ref<GameObject> w(window);
    Ref<Transform> b(body);
    Tween::Kill(body);
    Tween::Scale(body, 0.0f, closeDuration).SetEase(animationCloseCurve).OnComplete([w, b] {
        if (GameObject* g = w.get()) g->SetActive(false);
        if (Transform* t = b.get()) t->localScale = Vector3::one();
    });
}

// Sells one pack through the store service, which is given the price, the delivery and the closing
// step. The returned value is the store's own answer, or false when the id is refused here.
bool SelectSkillPanel::buyPharmacy(int id) {
    // A second tap while the window closes, or a tap for another potion, sells nothing.
    if (id < 0 || id > 2 || id != buyingId_) return false;
    // Cleared before the store is called, so a further tap is refused while the purchase is being
    // handled. After any attempt the window has to be opened again before it can sell.
    buyingId_ = -1;
    Ref<SelectSkillPanel> self(this);
    const PotionTypes kind = PotionTypes(id);
    const int unit = GetUnit(id);
    // The potions are added even when the panel has gone by the time this runs; only the refresh
    // of the slot depends on the panel. The id was checked above, which keeps the index into the
    // three log names in range.
    auto deliver = [self, kind, unit, id] {
        CombatItemManager::Amount(kind, CombatItemManager::Amount(kind) + unit);
        static const char* logs[3] = {"PurachaseLuckyPotion", "PurchaseDamagePotion", "PurchaseMagicPotion"};
        Log::Info(logs[id]);
        AdjustTool::TrackEvent(kBuyPotionToken);
        SelectSkillPanel* p = self.get();
        if (PharmacyManager* m = p ? p->pharmacyManager.get() : nullptr)
            if (PharmacyCtr* slot = m->Slot(id)) slot->afterPurchase();
    };
    auto close = [self] {
        if (SelectSkillPanel* p = self.get()) {
            EscapeKeyCtr::Instance()->PopOut();
            p->CloseCurPharmacyWindow();
        }
    };
    return StoreServices::Get().PurchaseCheck(GetPrice(id), deliver, close, close);
}

// A refused press leaves enterGame false, so the player can try again after buying stamina. It
// turns true once Fight has got past the payment, and stays true through the animation until the
// scene changes.
void SelectSkillPanel::OnFightPressed() {
    if (enterGame) return;
    AudioManager::Instance()->Play(kFightSound);
    Fight();
    MenuServices::Get().RefreshUserInfo();
    LevelProgression::Send(ProgressionStatus::Start);
}

// Fight calls this before it knows whether the battle can start, so a refused press drops the
// cached result too.
void SelectSkillPanel::ClearGameDataCache() { GameDataCache::LevelResult.reset(); }

// The order matters: latch the row, check that it exists, take the stamina, and only then set
// enterGame and start the animation. Each early return comes before enterGame is set, so the
// button stays usable.
void SelectSkillPanel::Fight() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    ClearGameDataCache();
    // The battle keeps the row it was paid for, even when the live table switches.
    if (LevelDataFormater* f = gc->levelDataFormater.get()) f->LatchLvItem(gc->userProfiles.curGameLevelIndex);

    // A level the table lacks cannot be played: the player is told so, and nothing is paid.
    if (!gc->GetSelectedLevelData()) {
        Log::Error("before-fight panel: level " + std::to_string(gc->userProfiles.curGameLevelIndex) +
                   " is missing from the level table; nothing is paid");
        AudioManager::Instance()->Play(kRefusedSound);
        if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(kLevelMissingTip);
        return;
    }
    bool unlimited = IsInfiniteStamina();
    // DeDuctStamina both tests and takes the stamina, so it must run only once per fight. The test
    // for unlimited stamina comes first and skips the call altogether.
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
    // Whether stamina was paid is captured now, because the unlimited state could have changed by
    // the time FinalStep runs.
    auto finalStep = [self, paid = !unlimited] {
        if (SelectSkillPanel* p = self.get()) p->FinalStep(paid);
    };
    // The icon is placed under "FlyStaminaPosition" when the scene has such an object, and under
    // the panel otherwise.
    GameObject* flyParent = GameObject::Find("FlyStaminaPosition");
    if (staminaPrefab && staminaPrefabMoveTo) {
        GameObject* icon = Instantiate(staminaPrefab.get(), flyParent ? flyParent->transform() : transform());
        icon->SetActive(true);
        Ref<Transform> iconT(icon->transform());
        Ref<Transform> to(staminaPrefabMoveTo.get());
        Tween::NewSequence()
            .Append(Tween::Move(icon->transform(), staminaPrefabMoveTo->position(), kFlyTime).SetEase(Ease::Linear))
            .AppendCallback([self, iconT, to] {
                // Snaps the icon to where the target is now, since the tween was aimed at the
                // position the target had when the flight began.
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
        // Without an icon the wait is the same as with one, 0.3 + 0.467 = 0.767 seconds, so the
        // battle starts after the same delay either way.
        Tween::DelayedCall(kFlyTime + kAfterBurst, finalStep);
    }

    // Fixing the hero saves the profile, and with it the stamina just paid.
    SelectHero(PlayerPrefs::GetInt(LAST_SELECT_ROLE_ID, 0));
}

// Reads the context without a null check, so it may only be called once the context is known to
// exist, as in Fight. Id 0, which is also the default when no choice is stored, and any unknown id
// select Arcane.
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

// Runs once the animation is over. The global flags and the hero upgrades are set before
// LoadScene, so they are in place for the scene that follows. A paid fight counts towards the
// daily task, while an unlimited one sends the attribution event and plays the click sound.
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

// The shrinking runs on after this method returns, but the top bar, the back-key step and the
// potion slots are dealt with at once. The body here is the panel's first child, unlike the potion
// windows, which shrink their second. A panel without children is hidden immediately.
void SelectSkillPanel::ClosePanel() {
    // One close per opening: a second tap while it shrinks pops nothing more.
    if (closing_ || !gameObject()->activeInHierarchy()) return;
    closing_ = true;
    Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    Ref<GameObject> self(gameObject());
    if (body) {
        // The body may have a scale other than 1 in the scene, so its current one is remembered
        // and restored, where the potion windows simply go back to 1.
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
    // Every slot unchosen and its potion unequipped.
    if (PharmacyManager* m = pharmacyManager.get()) m->RecoverAll();
}
