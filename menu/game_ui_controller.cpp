/*
 * Drives the main menu: at start it fills the counters, picks the first page, hooks the buttons
 * and starts two one-second timers. A page change goes through ShowPages and SelectTab, or through
 * the ClickChapter coroutine for the level map, which also hides the top and bottom bars until
 * BackToMainMenu brings them back. The page shown is not stored anywhere; it is simply which scene
 * objects are active, while the open pop-up is remembered in currentOpenPanel. Pages and pop-ups
 * that the back key can leave push an entry on EscapeKeyCtr's stack, and leaving them by an
 * on-screen button has to pop that entry. Other screens use the same navigation methods through
 * Instance.
 */
#include "menu/game_ui_controller.h"
#include "menu/achievements/achievement_list.h"
#include "menu/buy_hp_panel_ctr.h"

#include <algorithm>

#include "core/sounds/audio_manager.h"
#include "core/time/display_inifinite_remain_time.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/heroes/hero_events.h"
#include "core/time/recover_time.h"
#include "core/contracts/back2_shop.h"
#include "core/contracts/game_info.h"
#include "core/contracts/quest_services.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/select_skill_panel.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/upgrade_cards.h"
#include "menu/widgets/game_ui_tool.h"
#include "menu/menu_neighbours.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "menu/widgets/ui_animations.h"
#include "core/heroes/hero_profile.h"
#include "core/heroes/char_info_template.h"
#include "store/player_purchase.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "store/services/rate_us_ctr.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// Serves as both the first delay and the period of the two repeating timers, so neither runs in
// the first second.
constexpr float kTimerSeconds = 1.0f;
constexpr float kBackKeyDelay = 0.3f;
constexpr int kClickSound = 0;
constexpr const char* kDefaultVersion = "1.0.0";

// An empty reference is skipped, and an object already in the wanted state is left alone, so page
// switches can list all their objects without toggling the unchanged ones.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* label = t.get()) label->text = s;
}

// A missing button costs only its own handler: the warning is logged and the remaining buttons are
// still hooked.
void OnClick(const Ref<Button>& b, std::function<void()> fn) {
    if (Button* button = b.get()) button->onClick.AddListener(std::move(fn));
    else Log::Warning("main menu: a button is missing from the scene");
}
}  // namespace

// ---- start-up ----

void GameUIController::Awake() {
    // Set in Awake, ahead of the work in Start, because other screens and the charUnlocked
    // callback find the menu through this handle.
    Instance = this;
    // Click plays through AudioManager::Instance(), so the manager's object is created before
    // Start hooks any button.
    GameObject::Create("audioManager")->AddComponent<AudioManager>();
    GameContext::playerHasPlayedGame = true;
}

void GameUIController::Start() {
    SetText(t_version, StaticTextLanguageSelector::FormatComposite(StaticTextLanguagePackageManager::ContentOr("key_version"),
                                                                   Settings::GetString("version", kDefaultVersion)));
    EscapeKeyCtr::Instance()->AddExitWindowDirection();
    InitializePanelDisplay();
    InitUserTreasureInfo();
    AddListenerForButtons();
    ShowChapterStars();
    // Both timers are started by method name, so the strings must match the names registered in
    // Methods in the header; renaming one means changing both places.
    InvokeRepeating("CountRecoverTime", kTimerSeconds, kTimerSeconds);
    InvokeRepeating("CheckPassed24Hours", kTimerSeconds, kTimerSeconds);
    // Raised after the first fill, so that fill follows the value the flag had before; later fills
    // roll the numbers for as long as it stays true.
    PlayerPurchase::addProperty = true;
    // The day's entry into the menu, a daily task.
    QuestServices::Get().setDayTask(0, 1);
    AchieveItem::RefreshAchievementRedPoint();
    // A hero bought (the roster, a pack) may reach a heroes tier: the tab's dot, on the menu only.
    HeroEvents::charUnlocked = [] {
        // The callback is static and can outlast this menu. Instance then tests false and the call
        // does nothing.
        if (GameUIController::Instance) AchieveItem::RefreshAchievementRedPoint();
    };
    SetCharacterRedPoint();
}

// Chooses the first page from three cases: early tutorial, return from a battle, or a plain start.
// The tutorial case returns early, so it neither opens a requested shop page nor clears the
// Back2Shop flags.
void GameUIController::InitializePanelDisplay() {
    const int tutorial = QuestServices::Get().TutorialValue();
    if (tutorial == 0 || tutorial == 1) {
        // The first tutorial chapters: the overview, chapter 1 in the middle of its slot.
        ClickBattleButton();
        if (Button* first = chapter.ChapterEnterMapBtn[0].get()) first->transform()->localPosition = Vector3{0, 0, 0};
        return;
    }
    if (GameContext::enterGame) {
        // Back from a battle: the same chapter's map, its back key a moment later.
        BackFromGameBottomButtonsState();
        // Passing false skips the end-of-frame wait that a chapter button uses.
        ClickChapterBtn(false);
        // Called by name as well, so AddDirectionToEscapeKey has to stay registered in Methods
        // although it is private.
        Invoke("AddDirectionToEscapeKey", kBackKeyDelay);
        if (MenuNeighbours::onChooseLevelPage) MenuNeighbours::onChooseLevelPage();
        RateUsCtr::CheckOnChooseLevelPage();
    } else {
        ClickBattleButton();
    }
    // The asked page opens once: a later start of the menu (a language change) opens its own.
    if (Back2Shop::gotoDiamondShop) GotoDiamondStore();
    // Runs after the diamond request, so with both flags set the coin event is the last one
    // raised.
    if (Back2Shop::gotoCoinShop) GotoCoinStore();
    Back2Shop::gotoDiamondShop = Back2Shop::gotoCoinShop = false;
}

void GameUIController::InitUserTreasureInfo() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    const UserProfiles& up = gc->userProfiles;
    // With the flag set the counters roll to their values through AccelerateNumber; otherwise the
    // clamped numbers are written at once. Stamina goes to two texts in both branches, since the
    // level map has its own counter.
    if (PlayerPurchase::addProperty) {
        AccelerateNumber(up.diamond, topPanel.diamond.DiamondNum.get());
        AccelerateNumber(up.stamina, topPanel.hp.HpNum.get());
        AccelerateNumber(up.stamina, topPanel.readyPanleStamina.get());
        AccelerateNumber(up.gold, topPanel.coin.CoinNum.get());
        return;
    }
    std::string stamina = std::to_string(GameUITool::ClampShown(up.stamina));
    SetText(topPanel.hp.HpNum, stamina);
    SetText(topPanel.readyPanleStamina, stamina);
    SetText(topPanel.diamond.DiamondNum, std::to_string(GameUITool::ClampShown(up.diamond)));
    SetText(topPanel.coin.CoinNum, std::to_string(GameUITool::ClampShown(up.gold)));
}

void GameUIController::ShowChapterStars() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    // Chapters count from 1 here and the array from 0: chapter 3 with 40 stars writes "40/75" into
    // ChapterText[2].
    for (int k = 1; k <= kChapterCount; ++k)
        SetText(chapter.ChapterText[size_t(k - 1)], std::to_string(gc->GetChapterStars(k)) + "/" +
                                                        std::to_string(kStarsPerChapter));
}

// Must run once per menu, because listeners are added and not replaced; a second run would make
// every click act twice.
void GameUIController::AddListenerForButtons() {
    // Every handler reaches the controller through a checked handle.
    Ref<GameUIController> self(this);
    OnClick(topPanel.hp.button, [self] {
        if (GameUIController* c = self.get()) {
            Click();
            c->OpenBuyHpPanel();
        }
    });
    OnClick(topPanel.coin.button, [self] {
        if (GameUIController* c = self.get()) {
            Click();
            // Has to come before the store step: BackToMainMenu ends on the battle page and would
            // otherwise cover the store just opened.
            c->BackToMainMenu();
            c->ClickStoreButton();
            c->clickTopCoinButton.Invoke();
        }
    });
    OnClick(topPanel.diamond.button, [self] {
        if (GameUIController* c = self.get()) {
            Click();
            c->BackToMainMenu();
            c->GotoDiamondStore();
        }
    });
    OnClick(bottomPanel.chooseLevel.button, [self] {
        if (GameUIController* c = self.get()) {
            DesignEvent("Main_battle");
            c->SetUIBGActive(true);
            c->ClickBattleButton();
            Click();
            c->onClickOtherContentExceptAchievement.Invoke();
            c->onClickOtherExceptStore.Invoke();
        }
    });
    OnClick(bottomPanel.character.button, [self] {
        if (GameUIController* c = self.get()) {
            DesignEvent("Main_character");
            // The hero page is shown without the shared menu background; the other three tabs
            // switch it back on.
            c->SetUIBGActive(false);
            c->ClickCharacterBtn();
            Click();
            c->onClickOtherContentExceptAchievement.Invoke();
            c->onClickOtherExceptStore.Invoke();
            // Opening the tab counts as having seen the news, so its dot goes. gotoUpgrade does
            // the same for its own route to this page.
            RedPointPoolManager::Instance()->RemoveRedPointFromList(RED_POINT_CHARACTER);
        }
    });
    OnClick(bottomPanel.achievement.button, [self] {
        if (GameUIController* c = self.get()) {
            DesignEvent("Main_achievement");
            c->SetUIBGActive(true);
            Click();
            c->ClickAchieveBtn();
            // This tab raises its own event in place of onClickOtherContentExceptAchievement,
            // which the other three tabs raise.
            c->onClickAchievementContent.Invoke();
            c->onClickOtherExceptStore.Invoke();
            RedPointPoolManager::Instance()->RemoveRedPointFromList(RED_POINT_ACHIEVEMENT);
        }
    });
    OnClick(bottomPanel.store.button, [self] {
        if (GameUIController* c = self.get()) {
            DesignEvent("Main_shop");
            c->SetUIBGActive(true);
            Click();
            // The store's events are raised inside ClickStoreButton, so that every route to the
            // store raises them and not just this tab.
            c->ClickStoreButton();
        }
    });
    OnClick(sidePanel.Setting, [self] {
        if (GameUIController* c = self.get()) {
            c->OpenPanel(c->popOutPanel.settingPanel.SetPanel.get());
            // The entry uses the closing variant that does not pop the stack; ClosePanel, for
            // on-screen buttons, pops it.
            c->PushBackKey([self] {
                if (GameUIController* cc = self.get()) cc->ClosePanelForEscapeKey();
            });
            Click();
        }
    });
    // k is captured by value, so each button keeps its own chapter number after the loop has moved
    // on.
    for (int k = 1; k <= kChapterCount; ++k)
        OnClick(chapter.ChapterEnterMapBtn[size_t(k - 1)], [self, k] {
            if (GameUIController* c = self.get()) c->OnChapterButton(k);
        });
    OnClick(chapter.backToMainUI_btn, [self] {
        if (GameUIController* c = self.get()) {
            c->BackToMainMenu();
            Click();
            // The map was left by its button and not by the back key, so the entry pushed when the
            // map opened is removed here.
            EscapeKeyCtr::Instance()->PopOut();
        }
    });
}

void GameUIController::OnChapterButton(int k) {
    // k counts from 1 while ChapterID and the saved value count from 0: button 3 stores 2. It must
    // be set before ClickChapterBtn, which reads ChapterID to pick the comic.
    GameInfo::ChapterID = k - 1;
    PlayerPrefs::SetInt(LAST_PLAYING_CHAPTER, k - 1);
    ClickChapterBtn(true);
    Ref<GameUIController> self(this);
    // While a tutorial step runs no entry is pushed, so this map adds no way out by the back key.
    if (!TutorialStepRunning())
        PushBackKey([self] {
            if (GameUIController* c = self.get()) c->BackToMainMenu();
        });
    Click();
    // Only for chapter 1 at tutorial value 0: once the tagged button's panel animation raises its
    // action, the tips object is hidden. A missing button or animation skips this quietly.
    if (k == 1 && QuestServices::Get().TutorialValue() == 0) {
        GameObject* first = GameObject::FindWithTag("TutorialFirstButton");
        if (UIPanelAnimationCtr* anim = first ? first->GetComponent<UIPanelAnimationCtr>() : nullptr)
            anim->action.AddListener([] {
                if (GameObject* tips = GameObject::Find("TutorialTips")) tips->SetActive(false);
            });
    }
}

// Only adds the dot. It is taken away when the heroes tab is opened, not here when the upgrades
// run out.
void GameUIController::SetCharacterRedPoint() {
    if (!HasNewUpgradeItem()) return;
    RedPointPoolManager::Instance()->AddRedPointInList(RED_POINT_CHARACTER,
                                                       GameUITool::Find(GameObjectIdentifier::IDName::characterBottom));
}

bool GameUIController::HasNewUpgradeItem() const {
    // Not while the hero page is on screen: the player is looking at the cards.
    if (GameObject* heroes = charactersPanel.CharacterPanel.get(); heroes && heroes->activeInHierarchy()) return false;
    // This is the static check of the card class under the same name, not a recursive call.
    return PlayerAttributeContentCtr::HasNewUpgradeItem();
}

void GameUIController::AddDirectionToEscapeKey() {
    // Tested when the delayed call fires, not when it was scheduled, so a tutorial step begun in
    // between still counts.
    if (TutorialStepRunning()) return;
    Ref<GameUIController> self(this);
    PushBackKey([self] {
        if (GameUIController* c = self.get()) c->BackToMainMenu();
    });
    EscapeKeyCtr::Instance()->Back2MainPageDirInStack(100);
}

// ---- pages ----

void GameUIController::ShowPages(bool chapterPanel, bool overview, bool map, bool heroes, bool achievements,
                                 bool storePage) {
    // Sets all six objects on each call, so a caller states the whole screen and no page from
    // before stays on.
    Show(chapter.ChapterPanel, chapterPanel);
    Show(chapter.ChapterOverview, overview);
    Show(chapter.ChooseLevelMap, map);
    Show(charactersPanel.CharacterPanel, heroes);
    Show(achievementPanel.AchievementPanel, achievements);
    Show(store.storePanel, storePage);
}

void GameUIController::SelectTab(const BottomButton* selected) {
    // Tabs are compared by address, so the argument must point at one of bottomPanel's own
    // members. A copy or a null pointer would leave all four looking unselected.
    for (const BottomButton* tab :
         {&bottomPanel.achievement, &bottomPanel.chooseLevel, &bottomPanel.character, &bottomPanel.store}) {
        Show(tab->active, tab == selected);
        Show(tab->disable, tab != selected);
    }
}

void GameUIController::ClickBattleButton() {
    ShowPages(true, true, false, false, false, false);
    SelectTab(&bottomPanel.chooseLevel);
}

void GameUIController::ClickCharacterBtn() {
    ShowPages(false, false, false, true, false, false);
    SelectTab(&bottomPanel.character);
}

void GameUIController::ClickAchieveBtn() {
    ShowPages(false, false, false, false, true, false);
    SelectTab(&bottomPanel.achievement);
}

// Switches the page alone; ClickStoreButton adds the tab's look and the events, and is the one
// navigation code should call.
void GameUIController::ClickStoreBtn() { ShowPages(false, false, false, false, false, true); }

void GameUIController::ClickStoreButton() {
    SelectTab(&bottomPanel.store);
    ClickStoreBtn();
    onClickOtherContentExceptAchievement.Invoke();
    onClickStore.Invoke();
}

// Only the tab's look is set, because ClickChapter handles the pages when a battle ends.
void GameUIController::BackFromGameBottomButtonsState() { SelectTab(&bottomPanel.chooseLevel); }

void GameUIController::HideTopBottomUI(bool hide) {
    Show(topPanel.TopPanelGameobject, !hide);
    Show(bottomPanel.BottomPanelGameobject, !hide);
}

void GameUIController::ClickChapterBtn(bool isWait) {
    // The hook, when set, replaces the quest service's comic. Both get the zero-based ChapterID,
    // so it has to be current by now.
    if (MenuNeighbours::showChapterStartComic) MenuNeighbours::showChapterStartComic(GameInfo::ChapterID);
    else QuestServices::Get().showComic(GameInfo::ChapterID, QuestServices::ComicType::start, false);
    StartCoroutine(ClickChapter(isWait));
}

Routine GameUIController::ClickChapter(bool isWait) {
    // With the wait, the rest of the click handler, such as pushing the back key entry, finishes
    // before the pages change.
    if (isWait) co_await WaitForEndOfFrame{};
    Show(chapter.ChapterOverview, false);
    Show(chapter.ChooseLevelMap, true);
    Show(chapter.ChapterPanel, true);
    Show(charactersPanel.CharacterPanel, false);
    Show(achievementPanel.AchievementPanel, false);
    Show(store.storePanel, false);
    // The map takes the whole screen without the bars, so every way out must pass through
    // BackToMainMenu or show them again itself.
    HideTopBottomUI(true);
    Log::Info("level map of chapter " + std::to_string(GameInfo::ChapterID + 1));
}

void GameUIController::BackToMainMenu() {
    // The before-fight panel of the scene, when it has one, closes with the map.
    for (SelectSkillPanel* panel : qv::FindObjectsOfType<SelectSkillPanel>(true)) panel->gameObject()->SetActive(false);
    // The back key stack is not touched here, because the back key's own entries call this method
    // too; a button that leads here pops its entry itself.
    ClickBattleButton();
    HideTopBottomUI(false);
    SetUIBGActive(true);
}

void GameUIController::GotoDiamondStore() {
    SetUIBGActive(true);
    ClickStoreButton();
    // Raised last, when the store page is already active and its tab selected.
    clickTopDiamondButton.Invoke();
}

void GameUIController::GotoCoinStore() {
    SetUIBGActive(true);
    ClickStoreButton();
    clickTopCoinButton.Invoke();
}

void GameUIController::GotoPackageStore() {
    SetUIBGActive(true);
    ClickStoreButton();
    clickPackageCatagory.Invoke();
}

void GameUIController::GotoCharacterStage() {
    // Comes first because it selects the battle tab and turns the background on, both of which the
    // next two calls override.
    BackToMainMenu();
    ClickCharacterBtn();
    SetUIBGActive(false);
}

void GameUIController::Jump2FireRole() {
    GotoCharacterStage();
    // Without a roster the hero page still opens, just with no jump to the hero.
    if (RolesManager* roster = RolesManager::Instance.get()) roster->Jump2Role(HUO_YAN);
}

void GameUIController::Jump2LightningRole() {
    GotoCharacterStage();
    if (RolesManager* roster = RolesManager::Instance.get()) roster->Jump2Role(LEI_DIAN);
}

void GameUIController::SetUIBGActive(bool active) { Show(UIbg, active); }

void GameUIController::Initialize() {
    InitializePanelDisplay();
    InitUserTreasureInfo();
}

// ---- daily tasks' buttons ----

void GameUIController::gotoCoinShop() {
    Click();
    // Restores the bars and the battle page first, so the store opened next is the page that
    // stays.
    BackToMainMenu();
    ClickStoreButton();
    clickTopCoinButton.Invoke();
}

void GameUIController::gotoGemShop() {
    Click();
    BackToMainMenu();
    GotoDiamondStore();
}

void GameUIController::gotoStamina() {
    Click();
    OpenBuyHpPanel();
}

void GameUIController::gotoUpgrade() {
    // Follows the same steps as the heroes tab's button, except that no analytics event is sent.
    SetUIBGActive(false);
    ClickCharacterBtn();
    Click();
    onClickOtherContentExceptAchievement.Invoke();
    onClickOtherExceptStore.Invoke();
    RedPointPoolManager::Instance()->RemoveRedPointFromList(RED_POINT_CHARACTER);
}

void GameUIController::gotoBattle() {
    GameContext* gc = GameContext::Instance();
    int chapterOfFrontier = gc ? GameContext::GetChapter(gc->userProfiles.curLevelIndex) : 0;
    // Stops at index 9, which is chapter 10: a frontier index of 11 gives 9, and 4 stays 4.
    // Without a game context the index is 0, the first chapter. LAST_PLAYING_CHAPTER is not
    // written on this route.
    GameInfo::ChapterID = std::min(chapterOfFrontier, kLastGotoBattleChapter);
    ClickChapterBtn(true);
    if (TutorialStepRunning()) return;
    Ref<GameUIController> self(this);
    PushBackKey([self] {
        if (GameUIController* c = self.get()) c->BackToMainMenu();
    });
}

// ---- pop-ups ----

void GameUIController::OpenPanel(GameObject* panel) {
    if (!panel) {
        Log::Warning("main menu: no window to open");
        return;
    }
    panel->SetActive(true);
    Show(popOutPanel.BgPanel, true);
    // Only the latest window is remembered, and closing acts on that one alone.
    currentOpenPanel = panel;
}

void GameUIController::OpenBuyHpPanel() {
    OpenPanel(popOutPanel.buyHpPanel.BuyHpPanelObj.get());
    Ref<GameUIController> self(this);
    PushBackKey([self] {
        if (GameUIController* c = self.get()) c->ClosePanelForEscapeKey();
    });
    // Done after the panel is active, so its contents are refreshed on each opening.
    InitADButton();
}

void GameUIController::InitADButton() {
    if (BuyHpPanelCtr* w = buyHpInstance.get()) w->FullRedraw();
    if (MenuNeighbours::initAdButton) MenuNeighbours::initAdButton(popOutPanel.buyHpPanel.BuyHpPanelObj.get());
}

void GameUIController::ClosePanel() { CloseCurrentPanel(true); }

// Runs as the back key's own entry, so it leaves the stack alone; popping here could take the
// entry of the page beneath.
void GameUIController::ClosePanelForEscapeKey() { CloseCurrentPanel(false); }

// Shrinks the remembered window to nothing over closeDuration, then deactivates it. The end of the
// tween works through handles, since the window or the menu may be gone by then. With no window
// open nothing happens: no sound and no pop.
void GameUIController::CloseCurrentPanel(bool popBackKey) {
    GameObject* panel = currentOpenPanel.get();
    if (!panel) return;
    Transform* t = panel->transform();
    Vector3 shownScale = t->localScale;
    Ref<GameUIController> self(this);
    Ref<GameObject> closing(panel);
    // Drops a tween still running on this transform, so that two do not fight over its scale.
    Tween::Kill(t);
    Tween::Scale(t, 0.0f, closeDuration).SetEase(animationCloseCurve).OnComplete([self, closing, shownScale] {
        GameObject* g = closing.get();
        if (!g) return;
        g->SetActive(false);
        // Hidden at its shown size, so the next opening shows it whole.
        g->transform()->localScale = shownScale;
        // If another window was opened during the shrink, currentOpenPanel already names that one
        // and must be kept.
        if (GameUIController* c = self.get(); c && c->currentOpenPanel.get() == g) c->currentOpenPanel.reset();
    });
    // The backdrop goes at once and does not wait for the shrink to end.
    Show(popOutPanel.BgPanel, false);
    Click();
    if (popBackKey) EscapeKeyCtr::Instance()->PopOut();
}

// Only shrinks the transform: hiding the object and restoring its scale are left to onComplete,
// which runs at once when there is no transform. Despite its name, click does not govern the
// sound, which plays either way; it decides whether a back key entry is popped.
void GameUIController::CloseAnime(Transform* t, std::function<void()> onComplete, bool click) {
    if (t) {
        Tween::Scale(t, 0.0f, closeDuration).SetEase(animationCloseCurve).OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
    } else if (onComplete) {
        onComplete();
    }
    Click();
    if (click) EscapeKeyCtr::Instance()->PopOut();
}

// ---- counters and timers ----

void GameUIController::RefreshUserInfo() {
    Log::Info("刷新资源");
    // Counters come first, then everything that depends on the new balance: both tabs' dots, the
    // upgrade cards and the roster.
    InitUserTreasureInfo();
    SetCharacterRedPoint();
    // A balance change may come with a counter raised (a hero, an upgrade): the tab's dot.
    AchieveItem::RefreshAchievementRedPoint();
    PlayerAttributeContentCtr::ReInitAll();
    // A hero may have come with what was just credited (the thunder pack).
    if (RolesManager* roster = RolesManager::Instance.get()) roster->RefreshCards();
}

void GameUIController::RefreshStamina() {
    GameContext* gc = GameContext::Instance();
    // The top counter is required because its text is copied to the level map's counter below; if
    // it is missing, neither is updated.
    if (!gc || !topPanel.hp.HpNum) return;
    topPanel.hp.HpNum->text = std::to_string(gc->userProfiles.stamina);
    SetText(topPanel.readyPanleStamina, topPanel.hp.HpNum->text);
}

void GameUIController::AccelerateNumber(int amount, Text* text) { GameUITool::RollingNumber(text, amount); }

std::string GameUIController::CountRecoverTime() {
    GameContext* gc = GameContext::Instance();
    // The timer registered in the header drops this text and needs only the stamina step; other
    // callers can use the text. It is empty without a game context.
    return gc ? gc->UpdateStaminaRecover() : std::string();
}

void GameUIController::CheckPassed24Hours() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    UserProfiles& up = gc->userProfiles;
    // Only a running period ends, and at its own due moment (a grant of hours or days
    // stores it); a period stored without one lasts 24 hours from its start.
    if (up.isInfinitePower != 1) return;
    // With neither moment stored there is nothing to measure from, so the period is left running.
    if (up.dueDatetime.empty() && up.startDatetime.empty()) return;
    DateTime now = Clock::Now();
    TimeSpan left;
    // A stored due moment is compared with zero hours added; without one, 24 hours are added to
    // the start, so a start at 10:00 ends at 10:00 the next day.
    bool due = up.dueDatetime.empty() ? GameTime::IsPassedHours(now, up.startDatetime, 24, left)
                                      : GameTime::IsPassedHours(now, up.dueDatetime, 0, left);
    // Stored before the due test, so the remaining time is refreshed on every tick of a running
    // period.
    remainentInfiniteStaminaTime = left;
    if (!due) return;
    // Clearing the flag makes the next tick return early, so the reset below happens once per
    // period and does not force stamina back to 10 every second.
    up.isInfinitePower = 0;
    up.stamina = kStaminaAfterUnlimited;
    up.startDatetime = now.ToString();
    // Saves only after the flag, the stamina and the start moment are all changed, so they are
    // stored together.
    gc->SaveAll();
    Log::Info("<color=purple>has passed 24 hours</color>");
    PlayerPrefs::SetInt(GameContext::AD_COIN_WATCH_TIMES, kAdCoinWatchTimesAfterUnlimited);
}

void GameUIController::stopMusic() {
    if (music) music->Stop();
}

void GameUIController::playMusic() {
    if (music) music->Play();
}

// ---- small shared steps ----

void GameUIController::PushBackKey(std::function<void()> action) {
    // An entry pushed here stays until it is used or popped, so a page that can also be left by a
    // button needs a matching PopOut on that path.
    EscapeKeyCtr::Instance()->AddDirections(std::move(action), this);
}

bool GameUIController::TutorialStepRunning() {
    // Asked before pushing an entry for the level map, so the back key cannot pull the player out
    // of a tutorial step that way.
    return QuestServices::Get().HasTutorialThisLevel();
}

void GameUIController::Click() { AudioManager::Instance()->Play(kClickSound); }

void GameUIController::DesignEvent(const std::string& id) { GameAnalytics::Get().DesignEvent(id); }
