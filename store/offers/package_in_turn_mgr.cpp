/*
 * Runs the rotation from two stored values, the current pack's index and the end of its turn. Each
 * tick either refreshes that pack's entrance and countdown, or moves the index to the next valid
 * pack and stores a new end. The index is read from the preferences every time, while the end is
 * also held in due_, which must be filled before a tick uses it. The entrances open the windows;
 * the thunder window's closing animation and back-key action are tracked here as well, by two
 * flags.
 */
#include "store/offers/package_in_turn_mgr.h"

#include <cstdio>

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/contracts/pop_window_hook.h"
#include "core/contracts/quest_services.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "core/time/game_time.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/offers/offer_windows.h"
#include "store/store_config.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;
constexpr const char* kDaysItem = "key_offerDaysLeft";

void Click() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(kClickSound);
}

void Show(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

// May be null; the validity checks then rest on the preferences alone.
GameContext* Context() { return GameContext::instance.get(); }
}  // namespace

// ---- the three offers ----

void packageInTurnMgr::Pack::SetShow(bool on) { Show(entrance.get(), on); }

void packageInTurnMgr::Pack::OnUpdate(const char* text) {
    Text* label = countdown.get();
    if (label && label->text != text) label->text = text;
}

// Any one sign is enough: the turn was used up, the purchase key is set, or the profile marks the
// pack as sold.
bool packageInTurnMgr::NewBiePack::IsInvalid() const {
    GameContext* gc = Context();
    return IsNewbiePackShowedOnce() || IsNewbiePackPurchased() || (gc && gc->storeProfiles.isNovicePackSold == 1);
}

// An unlock in the profile removes the offer even when the purchase key is not set.
bool packageInTurnMgr::ThunderPack::IsInvalid() const {
    GameContext* gc = Context();
    return IsThunderPurchased() || (gc && gc->userProfiles.leidianUnlock != 0);
}

// ---- the stored state ----

int packageInTurnMgr::CurrentPackIndex() {
    // A stored value outside 0 to 2, say 7, reads as the newbie pack, which keeps the tick's array
    // index in bounds.
    const int i = PlayerPrefs::GetInt(kCurrentPackKey, kNewbie);
    return i >= kNewbie && i <= kValue ? i : kNewbie;
}

void packageInTurnMgr::SetCurrentPackIndex(int index) { PlayerPrefs::SetInt(kCurrentPackKey, index); }

bool packageInTurnMgr::IsNewbiePackShowedOnce() { return PlayerPrefs::GetInt(kNewbieShowedKey, 0) == 1; }
bool packageInTurnMgr::IsNewbiePackPurchased() { return PlayerPrefs::GetInt(kNewbiePurchasedKey, 0) == 1; }
bool packageInTurnMgr::IsThunderPurchased() { return PlayerPrefs::GetInt(kThunderPurchasedKey, 0) == 1; }

DateTime packageInTurnMgr::CurrentPackDueDateTime() {
    const std::string text = PlayerPrefs::GetString(kDueKey);
    if (!text.empty()) {
        if (std::optional<DateTime> due = GameTime::ParseStoredMoment(text)) return *due;
        // At most 40 characters are quoted, so a long damaged value cannot flood the log.
        Log::Warning("rotating offer: the stored end of the turn \"" + text.substr(0, 40) +
                     "\" is not a date; the turn starts again");
    }
    DateTime due = Clock::Now().AddDays(kTurnDays);
    // Storing the new end at once makes later reads return the same moment instead of one that
    // slides forward with the clock.
    SetCurrentPackDueDateTime(due);
    return due;
}

void packageInTurnMgr::SetCurrentPackDueDateTime(DateTime due) { PlayerPrefs::SetString(kDueKey, due.ToString()); }

bool packageInTurnMgr::ThunderPackDue() {
    if (CurrentPackIndex() != kThunder) return false;
    // The validity test uses no scene object, so a temporary pack answers it even when no manager
    // exists.
    ThunderPack thunder;
    return !thunder.IsInvalid();
}

void packageInTurnMgr::FormatLeft(const TimeSpan& left, const std::string& daysForm, char* out, size_t size) {
    if (!out || size == 0) return;
    // A hair under what is left: a fresh day reads 23:59:59, its last second 00:00:00.
    const TimeSpan shown{left.ticks > 0 ? left.ticks - 1 : 0};
    // Exactly one day left has just dropped below a whole day here, so it takes the short form
    // without a day count.
    const int days = shown.Days();
    if (days > 0) {
        // The sheet's form holds one "{0}" for the number of days.
        const size_t at = daysForm.find("{0}");
        const int head = at == std::string::npos ? 0 : int(at);
        // The tail starts three characters on, past the marker: "{0}d" with 2 days gives "2d". A
        // form without the marker is put whole after the number.
        const char* tail = at == std::string::npos ? daysForm.c_str() : daysForm.c_str() + at + 3;
        std::snprintf(out, size, "%.*s%d%s %02d:%02d:%02d", head, daysForm.c_str(), days, tail, shown.Hours(),
                      shown.Minutes(), shown.Seconds());
        return;
    }
    std::snprintf(out, size, "%02d:%02d:%02d", shown.Hours(), shown.Minutes(), shown.Seconds());
}

// ---- the rotation ----

void packageInTurnMgr::Awake() { Instance = this; }

void packageInTurnMgr::Start() {
    InitPackages();
    Ref<packageInTurnMgr> self(this);
    struct Entrance {
        GameObject* button;
        void (packageInTurnMgr::*open)();
    } entrances[] = {{newBie.get(), &packageInTurnMgr::OpenNewBiePackage},
                     {Lightning.get(), &packageInTurnMgr::OpenLightningPackage},
                     {resources.get(), &packageInTurnMgr::OpenValueablePackage}};
    for (const Entrance& e : entrances) {
        Button* b = e.button ? e.button->GetComponent<Button>() : nullptr;
        if (!b) continue;
        // Copied by value, because the table is local to Start and is gone when a press arrives.
        auto open = e.open;
        b->onClick.AddListener([self, open] {
            if (packageInTurnMgr* m = self.get()) {
                Click();
                (m->*open)();
            }
        });
    }
    // Run directly once, so the right entrance shows without waiting a second for the first
    // repeat.
    UpdagePackageShowingCycle();
    // The name must match the one registered in Methods.
    InvokeRepeating("UpdagePackageShowingCycle", kTickSeconds, kTickSeconds);
}

void packageInTurnMgr::OnDestroy() {
    // A newer manager may have taken Instance in its Awake; only this one's own entry is cleared.
    if (Instance.get() == this) Instance.reset();
}

// The slots must follow the kNewbie, kThunder, kValue order, since the stored index picks a pack
// directly.
void packageInTurnMgr::InitPackages() {
    packages[kNewbie] = std::make_unique<NewBiePack>();
    packages[kThunder] = std::make_unique<ThunderPack>();
    packages[kValue] = std::make_unique<Valueablepack>();
    packages[kNewbie]->entrance = newBie;
    packages[kNewbie]->countdown = NewBieWindowCountDownText;
    packages[kThunder]->entrance = Lightning;
    packages[kThunder]->countdown = lightningWindowCoutDownText;
    packages[kValue]->entrance = resources;
    packages[kValue]->countdown = ValueableCountDownText;
    daysForm_ = StaticTextLanguagePackageManager::ContentOr(kDaysItem);
    // Getting the key itself back means no text was found, so a built-in form stands in.
    if (daysForm_ == kDaysItem) daysForm_ = "{0}d";
    ReadDue();
}

void packageInTurnMgr::ReadDue() { due_ = CurrentPackDueDateTime(); }

void packageInTurnMgr::UpdagePackageShowingCycle() {
    // The extra-value pack is created last, so its presence means all three exist.
    if (!packages[kValue]) InitPackages();
    if (!due_) ReadDue();
    Pack* pack = packages[size_t(CurrentPackIndex())].get();
    const DateTime now = Clock::Now();
    const TimeSpan left = TimeSpan::Between(*due_, now);
    const bool ended = left.ticks <= 0;
    // Marks the newbie turn as used up, so GetNextPack passes over it when the rotation comes
    // round again.
    if (ended && dynamic_cast<NewBiePack*>(pack)) PlayerPrefs::SetInt(kNewbieShowedKey, 1);
    // Zero time left already counts as ended. A pack that becomes invalid in mid-turn gives way at
    // once, and the next one gets a full day.
    if (ended || pack->IsInvalid()) {
        // An open thunder window whose offer ended (bought, or its day over) closes.
        if (dynamic_cast<ThunderPack*>(pack) && LightningOpen()) ShutLightning(false);
        SwitchNextPackage(GetNextPack());
        return;
    }
    // The countdown below is written even while a tutorial hides the entrance, so it is current
    // when the entrance returns.
    ShowPackage(pack);
    char text[48];
    FormatLeft(left, daysForm_, text, sizeof text);
    pack->OnUpdate(text);
}

packageInTurnMgr::Pack* packageInTurnMgr::GetNextPack() {
    int i = CurrentPackIndex();
    // The extra-value pack is never invalid: three steps at most.
    for (int step = 0; step < 3; ++step) {
        // The index is stored at every step, skipped packs included, and the last write is the
        // chosen one. From the extra-value pack (2), with the newbie turn used and thunder bought,
        // the steps are 0, 1 and 2: the same pack gets another day.
        i = (i + 1) % 3;
        SetCurrentPackIndex(i);
        if (!packages[size_t(i)]->IsInvalid()) break;
    }
    return packages[size_t(i)].get();
}

void packageInTurnMgr::SwitchNextPackage(Pack* pack) {
    ShowPackage(pack);
    // Counted from now, not from the old end: after five days away the rotation moves on by one
    // pack, not five.
    due_ = Clock::Now().AddDays(kTurnDays);
    SetCurrentPackDueDateTime(*due_);
}

bool packageInTurnMgr::HeldByTutorial() {
    QuestServices& quests = QuestServices::Get();
    return quests.IsPrimeTutorial() || quests.HasTutorialThisLevel();
}

void packageInTurnMgr::ShowPackage(Pack* pack) {
    // No entrance while a tutorial leads the player; the turn runs on all the same.
    if (pack && HeldByTutorial()) pack = nullptr;
    // The tick calls this every second; with nothing changed it ends here and touches no object.
    if (pack == shown_) return;
    for (auto& p : packages)
        if (p && p.get() != pack) p->SetShow(false);
    if (pack) pack->SetShow(true);
    shown_ = pack;
}

// ---- the windows ----

void packageInTurnMgr::OpenNewBiePackage() {
    // The entrance is hidden only by a tick, so a press can still arrive shortly after a tutorial
    // begins.
    if (HeldByTutorial()) return;
    if (GameObject* w = NewBiePackageWindow.get())
        if (OfferPackWindow* c = w->GetComponent<OfferPackWindow>()) c->Open();
}

void packageInTurnMgr::OpenValueablePackage() {
    if (HeldByTutorial()) return;
    if (GameObject* w = ValueablePackageWindow.get())
        if (OfferPackWindow* c = w->GetComponent<OfferPackWindow>()) c->Open();
    // A press held back by a tutorial does not reach this event.
    GameAnalytics::Get().DesignEvent("Main_giftpack");
}

// A window still shrinking counts as closed: a second close is ignored, and an entrance press may
// reopen it.
bool packageInTurnMgr::LightningOpen() const {
    GameObject* w = buylightningWindow.get();
    return w && w->activeSelf() && !lightningClosing_;
}

void packageInTurnMgr::OpenLightningPackage() {
    GameObject* w = buylightningWindow.get();
    if (!w || LightningOpen() || HeldByTutorial()) return;
    if (GameObject* c = content.get()) {
        // A reopening can land in the middle of the closing shrink; without this the window would
        // come up partly shrunk.
        Tween::Kill(c->transform());
        c->transform()->localScale = Vector3{1, 1, 1};
    }
    lightningClosing_ = false;
    if (LightningWindow* l = w->GetComponent<LightningWindow>()) l->FillPrices();
    w->SetActive(true);
    if (!lightningBackKey_) {
        Ref<packageInTurnMgr> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (packageInTurnMgr* m = self.get()) {
                m->lightningBackKey_ = false;  // the key took it off already
                m->CloseLightning();
            }
        }, this);
        lightningBackKey_ = true;
    }
}

void packageInTurnMgr::CloseLightning() { ShutLightning(true); }

void packageInTurnMgr::ShutLightning(bool sound) {
    GameObject* w = buylightningWindow.get();
    if (!w || !LightningOpen()) return;
    if (sound) Click();
    // Removed as the shrink starts, so a back press during the animation is not spent on a window
    // already closing.
    if (lightningBackKey_) {
        EscapeKeyCtr::Instance()->RemoveDirections(this);
        lightningBackKey_ = false;
    }
    // From here LightningOpen is false although the object stays active for the 0.3 seconds of the
    // shrink.
    lightningClosing_ = true;
    Ref<packageInTurnMgr> self(this);
    // Holds a Ref, since the manager can be destroyed before the animation ends.
    auto done = [self] {
        packageInTurnMgr* m = self.get();
        if (!m) return;
        m->lightningClosing_ = false;
        Show(m->buylightningWindow.get(), false);
        // Restored only after the window is hidden, so the panel is not seen jumping back to full
        // size.
        if (GameObject* c = m->content.get()) c->transform()->localScale = Vector3{1, 1, 1};
        if (GameObject* window = m->buylightningWindow.get())
            PopWindowHook::Closed(window->GetComponent<LightningWindow>());
    };
    // Without a panel to shrink, the close completes at once.
    if (GameObject* c = content.get()) {
        Tween::Kill(c->transform());  // an opening still running
        Tween::Scale(c->transform(), 0.0f, kCloseSeconds).OnComplete(done);
    }
    else done();
}

// Leaves the window open. Once the purchase or unlock is recorded, the next tick finds the pack
// invalid and closes the window without the click.
void packageInTurnMgr::BuyLightningPackage() {
    Click();
    if (StoreConfig* s = StoreConfig::Get()) s->BuyThunderPackRequest();
}
