/*
 * Runs the revive offer from its opening to its single close. Start picks the buy or the gray
 * button and starts the countdown, which Update runs down. Refusing by button, back key or timeout
 * opens the lose panel and then closes, while a paid revive or the advert closes without it.
 * closed_ is the shared guard: once it is set, the countdown and the buttons that end the window
 * do nothing more.
 */
#include "levelflow/revive/resurrect_game_obj_ctr.h"

#include <cmath>

#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/static_text_language_package_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/level_progression.h"
#include "levelflow/pause/battle_pause_button.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
const char* kDiamondsSpentToken = "diamonds_spent";

void SetPrice(const Ref<Text>& t) {
    if (Text* label = t.get()) label->text = std::to_string(ResurrectGameObjCtr::kPrice);
}

template <class F> void Bind(const Ref<Button>& b, ResurrectGameObjCtr* w, F f) {
    if (!b) return;
    Ref<ResurrectGameObjCtr> self(w);
    b->onClick.AddListener([self, f] {
        if (ResurrectGameObjCtr* p = self.get()) (p->*f)();
    });
}
}  // namespace

void ResurrectGameObjCtr::Awake() {
    // Finds the lose panel by its id; if several match, the last one found is kept.
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == WinLosePaneCallBack::kLosePanel) lose = p;
}

void ResurrectGameObjCtr::Start() {
    // Decides just which button shows; OnDiamondRevive checks again before it takes payment.
    const bool canBuy = CanBuy();
    if (Button* b = ResurrectBtn.get()) b->gameObject()->SetActive(canBuy);
    if (Button* b = GrayButton.get()) b->gameObject()->SetActive(!canBuy);
    SetPrice(diamond);
    SetPrice(diamondGray);
    Bind(ResurrectBtn, this, &ResurrectGameObjCtr::OnDiamondRevive);
    Bind(GrayButton, this, &ResurrectGameObjCtr::OnRefuse);
    Bind(CloseBtn, this, &ResurrectGameObjCtr::OnClose);
    left_ = time;
    ShowCountdown();
    PlayScaleUp();
}

void ResurrectGameObjCtr::Update() {
    if (closed_) return;
    left_ -= Time::deltaTime;
    // Drawn before the end check, so the label reaches 0 on the frame that closes the window.
    ShowCountdown();
    if (left_ > 0) return;
    ShowLose();
    Close();
}

void ResurrectGameObjCtr::ShowCountdown() {
    Text* t = countdown.get();
    if (!t) return;
    // Rounded up so that 0 appears only at the end: 4.2 s left shows 5 and 0.3 s shows 1. The
    // clamp keeps a last frame that overshoots from showing a negative number.
    const std::string seconds = std::to_string(int(std::ceil(std::max(0.f, left_))));
    t->text = StaticTextLanguageSelector::FormatComposite(StaticTextLanguagePackageManager::ContentOr(kCountdownItem), seconds);
}

void ResurrectGameObjCtr::OnDestroy() {
    closed_ = true;
    observers.clear();
}

// The game manager decides what is enough; kPrice is not compared here. Without a manager nothing
// can be bought.
bool ResurrectGameObjCtr::CanBuy() const {
    TestGameManager* gm = TestGameManager::instance.get();
    return gm && gm->IsDaimondEnoughToRevive();
}

void ResurrectGameObjCtr::PlayScaleUp() {
    Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (!body) return;
    // The first child is scaled, not the window itself: it starts at 0.6 and grows to 1 in 0.3 s,
    // with OutBack running slightly past the end before it settles.
    body->localScale = Vector3{0.6f, 0.6f, 1};
    Tween::Scale(body, 1.0f, 0.3f).SetEase(Ease::OutBack).SetTarget(this);
}

void ResurrectGameObjCtr::ShowLose() {
    if (WinLosePaneCallBack* p = lose.get()) {
        p->OpenLose();
        p->PopOutObjects();
    }
}

void ResurrectGameObjCtr::EscapeKeyClose() {
    if (closed_) return;
    ShowLose();
    Close();
}

void ResurrectGameObjCtr::OnClose() {
    if (closed_) return;
    AudioManager::Instance()->Play(0);
    ShowLose();
    Close();
}

void ResurrectGameObjCtr::Close() {
    if (closed_) return;
    // Set before the rest, so that a second call returns and Update stops counting.
    closed_ = true;
    RemoveObserver();
    Destroy(gameObject());
}

void ResurrectGameObjCtr::AddObserver(IObserver* o) {
    // The pointers are not owned, so an observer has to outlive its entry here. One added twice is
    // notified twice.
    if (o) observers.push_back(o);
}
void ResurrectGameObjCtr::RemoveObserver() { observers.clear(); }
void ResurrectGameObjCtr::NotifyObservers() {
    // The loop walks the live list, so OnNotify must not add observers or close the window, which
    // would clear the list under it.
    for (IObserver* o : observers) o->OnNotify();
}

// The window stays open and its countdown goes on, so the player can still take the advert or
// close it.
void ResurrectGameObjCtr::OnRefuse() {
    AudioManager::Instance()->Play(kRefuseSound);
    GamePopOutTips::Instance()->CreatTip(kDiamondTip);
    // A punch, not a shake: it draws nothing from the battle's random source.
    Tween::PunchPosition(transform()->childCount() > 0 ? transform()->GetChild(0) : transform(), Vector3{12, 0, 0}, 0.3f)
        .SetTarget(this);
}

void ResurrectGameObjCtr::OnDiamondRevive() {
    if (closed_) return;
    GameContext* gc = GameContext::Instance();
    TestGameManager* gm = TestGameManager::instance.get();
    // Checked before anything is paid: without a game manager the diamonds would go and no revive
    // could follow.
    if (!gc || !gm) return;
    // Asked again at the tap: the diamonds may have gone since the window opened.
    if (!CanBuy()) {
        OnRefuse();
        return;
    }
    UserProfiles& p = gc->userProfiles;
    Log::Info("<color=green>有钻石==" + std::to_string(p.diamond) + "</color>");
    // With 25 diamonds, 15 are left. CanBuy has just passed, and nothing between it and this line
    // spends any.
    p.diamond -= kPrice;
    FireBaseLog::LogResourceEvent(FireBaseLog::COST_GEM, "level_" + std::to_string(p.curLevelIndex), "diamond", "revive",
                                  kPrice);
    // The price and the revive it buys in one saved step.
    gc->SaveAll();
    Log::Info("<color=green>剩余钻石==" + std::to_string(p.diamond) + "</color>");
    // Has to come before Close, which empties the observer list.
    NotifyObservers();
    AdjustTool::TrackEvent(kDiamondsSpentToken);
    SetPrice(diamond);
    SetPrice(diamondGray);
    gm->ConfirmRevive();
    if (BattlePauseButton* b = BattlePauseButton::instance.get()) b->SetActive(true);
    if (WinLosePaneCallBack* l = lose.get()) l->RefreshTopAssetBar();
    LevelProgression::Send(ProgressionStatus::Start);
    // Closes without ShowLose, because the battle goes on.
    Close();
}

// ---- the advert button ----

bool ResurrectADctr::CanWatch() {
    IAdMgr* ads = Ads();
    // No advert manager counts as no advert ready.
    return ads && ads->IsReviveAdReady();
}

void ResurrectADctr::PlayAd() {
    if (IAdMgr* ads = Ads()) ads->SubscribeReviveAd();
    // Close alone is used, so the countdown stops and the lose panel is not opened from here.
    if (ResurrectGameObjCtr* w = GetComponentInParent<ResurrectGameObjCtr>()) w->Close();
}
