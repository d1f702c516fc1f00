/*
 * Runs the sign-in window, where a player takes the next tile once a day and, separately, a tile's
 * reward once a day for watching an advert. Progress lives in PlayerPrefs: CurrentDayID points at
 * the next tile, and each of the two claims has a flag for today and the day it was last made.
 * CheckDays clears flags left from an earlier day, so the handlers call it before they trust a
 * flag. A claim writes the preferences first and Refresh then redraws tiles and buttons from them.
 */
#include "quests/sign_in/sign_in_window_ctr.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/contracts/menu_services.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr int kNotReadyTip = 4;
constexpr int kClickSound = 0;
const char* const kLuckyPotions = "LuckyPotionAmount";
const char* const kDamagePotions = "DamagePotionAmount";
const char* const kMagicPotions = "MagicPotionAmount";

int GetInt(const char* key) { return PlayerPrefs::GetInt(key, 0); }
void AddPrefs(const char* key, int n) {
    if (n) PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + n);
}
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
void ClickSound() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(kClickSound);
}
// Gold and diamonds need the game context, but potions are plain preferences and are added without
// it. Nothing is saved or marked as claimed here; that is left to the callers.
void Credit(int id, bool fromAdvert) {
    if (id < 0 || id >= SignInWindowCtr::kDays) return;
    SignInWindowCtr::Reward r = SignInWindowCtr::RewardOf(id);
    if (GameContext* gc = GameContext::Instance()) {
        gc->userProfiles.gold += r.gold;
        gc->userProfiles.diamond += r.diamonds;
        if (fromAdvert && r.gold)
            FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, "level_" + std::to_string(gc->userProfiles.curLevelIndex),
                                          "gold", "sign", r.gold);
    } else {
        Log::Error("sign-in: no game context; tile " + std::to_string(id) + " not credited");
    }
    AddPrefs(kLuckyPotions, r.luckyPotions);
    AddPrefs(kDamagePotions, r.damagePotions);
    AddPrefs(kMagicPotions, r.magicPotions);
}
void SaveAll() {
    if (GameContext* gc = GameContext::Instance()) gc->SaveAll();
}
}  // namespace

// ---- the rising potion label ----

void GetPropTips::SetContent(int id, int num, float scale) {
    // A copy of the template still points at the template's parts: take its own.
    if (Transform* t = transform()->Find("mText")) mText = t->gameObject()->GetComponent<Text>();
    if (Transform* i = transform()->Find("mImage")) mImage = i->gameObject()->GetComponent<Image>();
    transform()->localScale = {scale, scale, 1};
    if (Text* t = mText.get()) t->text = "X" + std::to_string(num);
    // An id outside 0 to 2 keeps the picture the template came with.
    const std::string* picture = id == 0 ? &red : id == 1 ? &yellow : id == 2 ? &green : nullptr;
    if (Image* i = mImage.get(); i && picture) i->sprite = *picture;
}

// The label grows from the scale SetContent gave it to full size, rises by height and then
// destroys itself. The reference is looked up again at the end, since the label may already be
// gone with its scene.
void GetPropTips::Start() {
    Transform* t = transform();
    Ref<GameObject> self(gameObject());
    Tween::NewSequence()
        .Append(Tween::Scale(t, 1.f, scaleT))
        .Append(Tween::LocalMoveY(t, t->localPosition.y + height, moveT))
        .AppendCallback([self] {
            if (GameObject* g = self.get()) Destroy(g);
        });
}

// ---- a tile ----

void SignInButtonCtr::init() {
    int stored = PlayerPrefs::GetInt(buttonID, int(SignInBtnState::NotSignIn));
    // A missing or out-of-range value becomes NotSignIn, and SetBtnState below writes that back,
    // so the stored state is valid afterwards.
    if (stored < 1 || stored > 3) stored = int(SignInBtnState::NotSignIn);
    SetBtnState(SignInBtnState(stored));
}

// Draws and remembers the state without saving it; SetBtnState does both. Blue marks the tile that
// can be taken now; the two yellow states differ by the check mark alone.
void SignInButtonCtr::init(SignInBtnState state) {
    m_SignInState = state;
    switch (state) {
        case SignInBtnState::None: return;
        case SignInBtnState::NotSignIn: Show(blueBtn, false), Show(yellowBtn, true), Show(hasChecked, false); return;
        case SignInBtnState::SignIn: Show(blueBtn, true), Show(yellowBtn, false), Show(hasChecked, false); return;
        case SignInBtnState::Signed: Show(blueBtn, false), Show(yellowBtn, true), Show(hasChecked, true); return;
    }
}

void SignInButtonCtr::SetBtnState(SignInBtnState state) {
    init(state);
    if (!buttonID.empty()) PlayerPrefs::SetInt(buttonID, int(state));
}

// ---- the window ----

SignInWindowCtr::Reward SignInWindowCtr::RewardOf(int day) {
    switch (day) {
        case 0: return {200, 0, 0, 0, 0};
        case 1: return {0, 0, 2, 0, 0};
        case 2: return {0, 15, 0, 0, 0};
        case 3: return {0, 0, 0, 2, 0};
        case 4: return {300, 0, 0, 0, 0};
        case 5: return {0, 0, 0, 0, 2};
        case 6: return {500, 20, 0, 0, 0};
        default: return {};
    }
}

// A number of whole calendar days, so neighbouring dates differ by 1 and a claim reopens at
// midnight, not 24 hours after the last one.
int SignInWindowCtr::Today() { return int(Clock::Now().Date().ticks / DateTime::kTicksPerDay); }

// The two claims reopen independently. A missing last day reads as 0, which is earlier than today,
// so a new player finds both open.
void SignInWindowCtr::CheckDays() {
    const int today = Today();
    // Only a later day opens them again: a clock set back keeps today's marks.
    if (GetInt(LastSignDayNormal) < today) PlayerPrefs::SetInt(SignInTodayKey, 0);
    if (GetInt(LastSignDayDouble) < today) PlayerPrefs::SetInt(DoubleTodayKey, 0);
}

bool SignInWindowCtr::bothSigned() { return GetInt(SignInTodayKey) != 0 && GetInt(DoubleTodayKey) != 0; }

// Pays a tile's reward without touching its state or the day's flags.
void SignInWindowCtr::SettleAccount(int id) {
    Credit(id, false);
    SaveAll();
}

void SignInWindowCtr::payDoubleRwd(int id) {
    Credit(id, true);
    // The window serves only to show the reward; when it has been destroyed, the payment goes on
    // without it.
    if (SignInWindowCtr* w = live.get()) w->ShowReward(id);
    // Used up with its payment, on the day it was asked for.
    int asked = GetInt(DoubleAskedDayKey);
    if (asked <= 0) asked = Today();
    // An advert asked for on day 100 and paid on day 101 records day 100 and leaves today's flag
    // alone, so day 101 keeps its own claim. The comparison stops a late payment from moving the
    // last day backwards.
    if (asked >= GetInt(LastSignDayDouble)) {
        PlayerPrefs::SetInt(LastSignDayDouble, asked);
        if (asked >= Today()) PlayerPrefs::SetInt(DoubleTodayKey, 1);
    }
    SaveAll();
    MenuServices::Get().RefreshUserInfo();
}

int SignInWindowCtr::getNext() {
    // CurrentDayID reaches kDays after the last tile, and the remainder brings it back to 0. A
    // negative stored value gives a negative remainder, which would be a bad index, so it becomes
    // 0 too.
    int n = GetInt(CurrentDayID) % kDays;
    if (n < 0) n = 0;
    // Tile 0 next means a new round, so the marks are cleared, in the preferences as well. Callers
    // that mark a tile must do so after this call.
    if (n == 0) ResetSignInState();
    return n;
}

void SignInWindowCtr::ResetSignInState() {
    for (auto& tile : signInButtonCtrs)
        if (SignInButtonCtr* b = tile.get()) b->SetBtnState(SignInButtonCtr::SignInBtnState::NotSignIn);
}

// The order matters: CheckDays first, so that the flag read below is about today, and getNext
// before the highlight, which its reset would otherwise wipe from tile 0.
int SignInWindowCtr::getNextDay() {
    CheckDays();
    int n = getNext();
    if (GetInt(SignInTodayKey) == 0)
        if (SignInButtonCtr* b = signInButtonCtrs[size_t(n)].get()) b->SetBtnState(SignInButtonCtr::SignInBtnState::SignIn);
    return n;
}

// Lets the static payDoubleRwd find the window on screen, if there is one.
void SignInWindowCtr::Awake() { live = Ref<SignInWindowCtr>(this); }

void SignInWindowCtr::OnDestroy() {
    // After a menu reload a newer window may already have registered itself; only the window's own
    // entry is removed.
    if (live.get() == this) live = {};
}

// Only shows what was paid; Credit does the crediting. A tile without a start position shows
// nothing.
void SignInWindowCtr::ShowReward(int id) {
    if (id < 0 || id >= kDays) return;
    Reward r = RewardOf(id);
    Transform* from = m_startPos[size_t(id)].get();
    if (!from) return;
    if (r.gold && coin && coinPos)
        MoreFlyingGameobject(coin.get(), from->position(), kFlyingIcons, coinPos->position(), 0.5f, kArriveSound, true);
    if (r.diamonds && diamond && diamondPos)
        MoreFlyingGameobject(diamond.get(), from->position(), kFlyingIcons, diamondPos->position(), 0.5f, kArriveSound,
                             true);
    // The first argument picks the label's picture in SetContent: 0 red, 1 yellow, 2 green.
    if (r.luckyPotions) PropRwdTipsAnima(1, r.luckyPotions);
    if (r.damagePotions) PropRwdTipsAnima(0, r.damagePotions);
    if (r.magicPotions) PropRwdTipsAnima(2, r.magicPotions);
}

void SignInWindowCtr::PropRwdTipsAnima(int propId, int num) {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!propTips || !canvas) return;
    GameObject* label = Instantiate(propTips.get(), canvas->transform());
    label->transform()->SetAsLastSibling();
    // The content goes in before activation because the label's Start grows it from the scale set
    // here.
    if (GetPropTips* tips = label->GetComponent<GetPropTips>()) tips->SetContent(propId, num, 0.8f);
    label->SetActive(true);
}

void SignInWindowCtr::Start() {
    // The listeners hold a reference that they look up on each tap, so a tap after the window is
    // destroyed does nothing.
    Ref<SignInWindowCtr> self(this);
    if (Button* b = signInBtn.get()) b->onClick.AddListener([self] {
            if (SignInWindowCtr* w = self.get()) w->OnSignIn();
        });
    if (Button* b = doubleRwdBtn.get()) b->onClick.AddListener([self] {
            if (SignInWindowCtr* w = self.get()) w->OnDouble();
        });
    t_ = getNextDay();
    Refresh();
}

void SignInWindowCtr::Refresh() {
    CheckDays();
    for (auto& tile : signInButtonCtrs)
        if (SignInButtonCtr* b = tile.get()) b->init();
    if (Button* b = signInBtn.get()) b->interactable = !advertPlaying_ && GetInt(SignInTodayKey) == 0;
    if (Button* b = doubleRwdBtn.get()) b->interactable = !advertPlaying_ && GetInt(DoubleTodayKey) == 0;
    // This only hides the entry; Update is what brings it back.
    if (bothSigned()) Show(signInEntry, false);
}

void SignInWindowCtr::Update() {
    // The entry is checked every half second, in unscaled time, so a paused game does not stop it.
    // Without a remote configuration the sign-in counts as enabled.
    if ((entranceCheckIn_ -= Time::unscaledDeltaTime) > 0) return;
    entranceCheckIn_ = 0.5f;
    GameContext* gc = GameContext::Instance();
    FireBaseRemoteConfig* remote = gc ? gc->remoteConfig.get() : nullptr;
    const bool on = (!remote || remote->Is_sign_in_enable()) && !bothSigned();
    if (GameObject* e = signInEntry.get(); e && e->activeSelf() != on) e->SetActive(on);
}

void SignInWindowCtr::TakesTaps(GameObject& window, bool on) {
    CanvasGroup* group = window.GetComponent<CanvasGroup>();
    // The group is added on first need, so the window's object does not have to come with one.
    if (!group) group = window.AddComponent<CanvasGroup>();
    group->blocksRaycasts = on;
}

void SignInWindowCtr::Open() {
    ClickSound();
    t_ = getNextDay();
    Show(BlackMask, true);
    if (GameObject* w = windowObjs.get()) {
        // A closed (or still closing) window comes back at its full size and stays.
        Tween::Kill(w->transform());
        // The killed tween no longer reaches the callback that clears this flag; left set, it
        // would make the next Close skip its shrinking.
        closing_ = false;
        w->transform()->localScale = {1, 1, 1};
        TakesTaps(*w, true);
        w->SetActive(true);
    }
    Refresh();
    // Opening an open window must not add a second back-key entry, since Close removes the entry
    // once.
    if (!backKeyPushed_) {
        Ref<SignInWindowCtr> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (SignInWindowCtr* w = self.get()) {
                // Cleared before Close so that Close does not also ask for the removal of the
                // entry that is just running.
                w->backKeyPushed_ = false;
                w->Close();
            }
        }, this);
        backKeyPushed_ = true;
    }
}

void SignInWindowCtr::Close() {
    Show(BlackMask, false);
    // A second Close during the shrinking starts no second tween. The window is deactivated only
    // when the tween ends, so activeSelf alone would not tell.
    if (GameObject* w = windowObjs.get(); w && w->activeSelf() && !closing_) {
        closing_ = true;
        // A shrinking window lets taps through to what it uncovers (its own entrance too).
        TakesTaps(*w, false);
        Ref<SignInWindowCtr> self(this);
        Ref<GameObject> window(w);
        Tween::Scale(w->transform(), 0.f, closeDuration).SetEase(Ease::InBack).OnComplete([self, window] {
            if (GameObject* g = window.get()) g->SetActive(false);
            if (SignInWindowCtr* c = self.get()) c->closing_ = false;
        });
    }
    if (backKeyPushed_) {
        EscapeKeyCtr::Instance()->RemoveDirections(this);
        backKeyPushed_ = false;
    }
}

void SignInWindowCtr::OnSignIn() {
    CheckDays();
    if (advertPlaying_ || GetInt(SignInTodayKey) != 0) return;
    ClickSound();
    // Taken before the tile is marked: for tile 0 getNext clears the whole round, which would
    // erase a mark set earlier.
    const int tile = getNext();
    // The tile, its reward and the day's mark in one frame: one saved step.
    if (SignInButtonCtr* b = signInButtonCtrs[size_t(tile)].get()) b->SetBtnState(SignInButtonCtr::SignInBtnState::Signed);
    Credit(tile, false);
    ShowReward(tile);
    // After the last tile this stores kDays rather than 0; getNext and OnDouble both take the
    // remainder.
    PlayerPrefs::SetInt(CurrentDayID, tile + 1);
    PlayerPrefs::SetInt(LastSignDayNormal, Today());
    PlayerPrefs::SetInt(SignInTodayKey, 1);
    SaveAll();
    t_ = tile + 1;
    MenuServices::Get().RefreshUserInfo();
    Refresh();
}

void SignInWindowCtr::OnDouble() {
    CheckDays();
    if (advertPlaying_ || GetInt(DoubleTodayKey) != 0) return;
    ClickSound();
    GameContext* gc = GameContext::Instance();
    IAdMgr* ads = gc ? gc->admgr : nullptr;
    // Nothing is recorded until an advert is ready, so a failed try leaves the day's claim open.
    if (!ads || !ads->IsSignInAdReady()) {
        GamePopOutTips::Instance()->CreatTip(kNotReadyTip);
        return;
    }
    // Today's tile when not yet taken (it stays takeable), else the one just taken.
    int current = GetInt(CurrentDayID);
    // With CurrentDayID at 3 and today's tile not taken, the result is tile 3. Taking it moves the
    // counter to 4, and 4 - 1 gives tile 3 again. After the last tile the remainder is 0, and the
    // tile just taken is kDays - 1.
    int id = GetInt(SignInTodayKey) == 1 ? (current % kDays == 0 ? kDays - 1 : current % kDays - 1) : current % kDays;
    PlayerPrefs::SetInt(CurrentDoubleRwdIDKey, id);
    // Kept in a preference so that payDoubleRwd can charge the claim to the day of the request,
    // even past midnight.
    PlayerPrefs::SetInt(DoubleAskedDayKey, Today());
    // Blocks both claims while the advert runs; Refresh shows this by disabling the two buttons.
    advertPlaying_ = true;
    Refresh();
    Ref<SignInWindowCtr> self(this);
    // The callback ignores its result and only frees the buttons; the reward comes through the
    // separate action set below.
    ads->PlaySignInAd([self](bool) {
        if (SignInWindowCtr* w = self.get()) {
            w->advertPlaying_ = false;
            w->Refresh();
        }
    });
    // The payment belongs to the advert, not to this window: it pays after a menu reload too.
    UIActions::WatchedSignedDoubleAD = [](int paid) { payDoubleRwd(paid); };
    // The advert takes the screen: the window goes with it.
    Close();
}
