/*
 * Plays the chest's opening and shows what it paid: first the chest, then the light, then the
 * window with the amounts. Open stops the battle and its input and starts the Show coroutine; the
 * button, the back key or the timer all end in Close, which undoes both and hands the amounts to
 * the side asset bar. open_ and shows_ tell a sleeping coroutine whether its window is still the
 * current one.
 */
#include "levelflow/battle_ui/treasure_chest_ctr.h"

#include "battle/turn_loop.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/sounds/audio_manager.h"
#include "core/time/time_scale_holds.h"
#include "levelflow/battle_ui/side_asset_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
void Sound(int clip) {
    if (AudioManager* a = AudioManager::Instance()) a->Play(clip);
}
void SetShown(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void TreasureChestCtr::Awake() { ChestWindowView::Register(this); }

void TreasureChestCtr::OnDestroy() {
    ChestWindowView::Unregister(this);
    // A scene left with the window open leaves no hold behind.
    TimeScaleHolds::Release(this);
}

void TreasureChestCtr::Start() {
    if (okButton) {
        Ref<TreasureChestCtr> self(this);
        okButton->onClick.AddListener([self] {
            if (TreasureChestCtr* c = self.get()) c->ClickOK();
        });
    }
    // A chest opened before Start ran keeps its objects on screen.
    if (!open_) ShowAll(false);
}

TreasureChestCtr* TreasureChestCtr::SetCoinNum(int num) {
    if (coin) coin->text = "X" + std::to_string(num);
    // The amount is kept for Close, which passes it to SlideIn.
    coinAdd = num;
    return this;
}

TreasureChestCtr* TreasureChestCtr::SetDiamondNum(int num) {
    if (diamond) diamond->text = "X" + std::to_string(num);
    diamondAdd = num;
    return this;
}

void TreasureChestCtr::OpenChest(int gold, int diamondAmount) { SetCoinNum(gold)->SetDiamondNum(diamondAmount)->Open(); }

void TreasureChestCtr::ShowAll(bool on) {
    for (auto* g : {&blackMask, &contents, &treasureChest, &maskBG, &rotatingCircle}) SetShown(*g, on);
}

bool TreasureChestCtr::WindowShown() const { return contents && contents->activeInHierarchy(); }

TreasureChestCtr* TreasureChestCtr::Open() {
    // A second pass would store the input flag that the first had already turned off, and Close
    // would then have nothing to restore.
    if (open_) return this;
    open_ = true;
    transform()->SetAsLastSibling();
    ShowAll(false);
    SetShown(treasureChest, true);
    SetShown(maskBG, true);
    Sound(kOpenSound);
    // The battle stands still for the whole show, not only once the window is up: nothing
    // moves under the mask.
    TimeScaleHolds::Hold(this, "treasure chest");
    if (TestGameManager* gm = TestGameManager::instance.get()) {
        inputBefore_ = gm->isInteractable;
        gm->isInteractable = false;
    }
    Ref<TreasureChestCtr> self(this);
    EscapeKeyCtr::Instance()->AddDirections([self] {
        Sound(kClickSound);
        if (TreasureChestCtr* c = self.get()) c->Close();
    }, this);
    StartCoroutine(Show());
    return this;
}

Routine TreasureChestCtr::Show() {
    // Close also raises shows_, so an old coroutine can't act on a newer window: if show 1 is
    // closed and the chest reopened, the counter stands at 3 and the sleeper with 1 quits at its
    // next check.
    const int show = ++shows_;
    // Real time is used because Open holds the time scale, and a wait on game time would stall
    // with the battle.
    co_await WaitForSecondsRealtime{kLightAt};
    if (show != shows_ || !open_) co_return;
    SetShown(rotatingCircle, true);
    // kWindowAt counts from the opening, so only the remainder after the light is waited here.
    co_await WaitForSecondsRealtime{kWindowAt - kLightAt};
    if (show != shows_ || !open_) co_return;
    SetShown(treasureChest, false);
    SetShown(maskBG, false);
    SetShown(rotatingCircle, false);
    SetShown(blackMask, true);
    SetShown(contents, true);
    // Without the window's art there is nothing to read: it closes at once.
    if (!contents) {
        Log::Error("TreasureChestCtr: no window contents; the chest window closes");
        Close();
        co_return;
    }
    co_await WaitForSecondsRealtime{kAutoCloseAfter};
    if (show != shows_ || !open_) co_return;
    Close();
}

void TreasureChestCtr::ClickOK() {
    if (!open_) return;
    Sound(kClickSound);
    Close();
}

void TreasureChestCtr::Close() {
    if (!open_) return;
    // Cleared first, so a further call returns at the top and the bar slides in once per chest.
    open_ = false;
    ++shows_;
    ShowAll(false);
    EscapeKeyCtr::Instance()->RemoveDirections(this);
    TimeScaleHolds::Release(this);
    // Input comes back if it was on before the chest, or if something else turned it on meanwhile;
    // otherwise it stays off.
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->isInteractable = inputBefore_ || gm->isInteractable;
    // The amounts only set where the counters start, with no second credit. The slide advances on
    // Time::deltaTime, so it needs the hold released above.
    if (SideAssetCtr* bar = sideAsset.get()) bar->SlideIn(coinAdd, diamondAdd);
}
