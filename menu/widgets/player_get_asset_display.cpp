/*
 * Builds the reward pop-up's tiles and flying icons, opens it, and runs everything that follows a
 * close. Givers chain the configuration calls, and SetAwardsContent has to come before
 * SetContentsImageInfo, which reads the stored bundle. Close hides the panel, clears the tiles,
 * hands the icons to AwardsFlyToTop and leaves the listeners to ExecuteFullScreenClick. Two flags
 * steer this: echo decides whether a close is accepted, and fly whether the icons travel or just
 * vanish. The back-key fields tie an action on the shared stack to one particular show.
 */
#include "menu/widgets/player_get_asset_display.h"

#include <string>
#include <utility>

#include "core/backkey/escape_key_ctr.h"
#include "core/sounds/audio_manager.h"
#include "menu/widgets/canvas_root.h"
#include "menu/widgets/content_obj.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"

using namespace qv;

namespace {
using AwardItem = PlayerGetAssetDisplay::AwardItem;
// The order tiles are laid out in, and the order kinds fly in.
constexpr AwardItem kLayoutOrder[] = {AwardItem::coin,        AwardItem::diamond, AwardItem::stamina,
                                      AwardItem::greenStone,  AwardItem::purpleStone, AwardItem::yellowStone,
                                      AwardItem::luckMed,     AwardItem::powerMed, AwardItem::magicMed};
constexpr AwardItem kFlyOrder[] = {AwardItem::diamond,    AwardItem::coin,        AwardItem::stamina,
                                   AwardItem::greenStone, AwardItem::purpleStone, AwardItem::yellowStone,
                                   AwardItem::luckMed,    AwardItem::powerMed,    AwardItem::magicMed};

// Works through the canvas raycaster, so the canvas stays visible while it ignores taps. A scene
// without that canvas or raycaster is left as it is.
void SetCanvasInput(bool on) {
    if (GameObject* canvas = GameObject::Find("Canvas"))
        if (auto* ray = canvas->GetComponent<GraphicRaycaster>()) ray->SetEnabled(on);
}
}  // namespace

void PlayerGetAssetDisplay::Awake() {
    if (Button* b = screenBtn.get()) {
        // The listener keeps a Ref instead of a bare this, so it can check that the pop-up still
        // exists when the button fires.
        Ref<PlayerGetAssetDisplay> self(this);
        b->onClick.AddListener([self] {
            if (PlayerGetAssetDisplay* p = self.get()) p->Close();
        });
    }
}

PlayerGetAssetDisplay* PlayerGetAssetDisplay::Find() {
    // The search includes inactive objects, and a pop-up already marked for destruction is passed
    // over so that no caller configures one about to go.
    for (PlayerGetAssetDisplay* p : FindObjectsOfType<PlayerGetAssetDisplay>(true))
        if (!p->gameObject()->destroyRequested()) return p;
    return nullptr;
}

GameObject* PlayerGetAssetDisplay::Panel() const {
    // The first child is the visible part. Only that child is switched on and off, so this
    // component's own object keeps its active state through a close.
    Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

bool PlayerGetAssetDisplay::IsShown() const {
    GameObject* p = Panel();
    return p && p->activeInHierarchy();
}

// ---- kinds ----

const Sprite& PlayerGetAssetDisplay::SpriteOf(AwardItem kind) const {
    const ContentSprite& s = contentSprite;
    switch (kind) {
        case AwardItem::coin: return s.coin;
        case AwardItem::diamond: return s.diamond;
        // The green stone's picture sits in the slot named magicStone.
        case AwardItem::greenStone: return s.magicStone;
        case AwardItem::stamina: return s.stamina;
        case AwardItem::yellowStone: return s.yellowStone;
        case AwardItem::purpleStone: return s.purpleStone;
        case AwardItem::luckMed: return s.luckMed;
        case AwardItem::powerMed: return s.powerMed;
        case AwardItem::magicMed: return s.magicMed;
    }
    // Reached only by a value outside the nine kinds; the coin keeps the returned reference valid.
    return s.coin;
}

bool PlayerGetAssetDisplay::UpperRow(AwardItem kind) {
    return kind == AwardItem::coin || kind == AwardItem::diamond || kind == AwardItem::stamina;
}

// The three stones share one target and the potions fall through to battlePos. The result is null
// when that target is unset, which FlyKind handles.
Transform* PlayerGetAssetDisplay::TargetOf(AwardItem kind) const {
    switch (kind) {
        case AwardItem::coin: return coinPos.get();
        case AwardItem::diamond: return diamondPos.get();
        case AwardItem::stamina: return staminaPos.get();
        case AwardItem::greenStone:
        case AwardItem::yellowStone:
        case AwardItem::purpleStone: return stonesTargetPos.get();
        default: return battlePos.get();
    }
}

int PlayerGetAssetDisplay::SoundOf(AwardItem kind) {
    switch (kind) {
        case AwardItem::coin: return 21;
        case AwardItem::stamina: return 10;
        default: return 22;
    }
}

// Returns the slot itself, not a copy, so callers can both fill and empty it.
Ref<GameObject>& PlayerGetAssetDisplay::FlyRef(AwardItem kind) {
    switch (kind) {
        case AwardItem::coin: return coinFly;
        case AwardItem::diamond: return diamondFly;
        case AwardItem::greenStone: return greenStoneFly;
        case AwardItem::stamina: return staminaFly;
        case AwardItem::yellowStone: return yellowStoneFly;
        case AwardItem::purpleStone: return purpleStoneFly;
        case AwardItem::luckMed: return luckMedFly;
        case AwardItem::powerMed: return powerMedFly;
        case AwardItem::magicMed: return magicMedFly;
    }
    return coinFly;
}

// ---- configuration ----

PlayerGetAssetDisplay* PlayerGetAssetDisplay::SetTextDisplay(int index) {
    // Exactly one title stays on when index is in range: 2 shows the third child and hides the
    // others. An index outside the children hides them all.
    if (Transform* titles = AllTitleParent.get())
        for (int i = 0; i < titles->childCount(); ++i) titles->GetChild(i)->gameObject()->SetActive(i == index);
    return this;
}

PlayerGetAssetDisplay* PlayerGetAssetDisplay::SetActive() {
    // Whatever an earlier show parked in objectPool is destroyed before the new one appears.
    CleanObjectPool();
    if (GameObject* p = Panel()) p->SetActive(true);
    ++showId_;
    // One registration per shown pop-up: a show over a shown one keeps the action it has.
    if (!waitingForBackKey_ && !backKeyPushed_) StartCoroutine(RegisterBackKey());
    return this;
}

PlayerGetAssetDisplay* PlayerGetAssetDisplay::SetAwardsContent(const AwardsForPlayer& bundle) {
    m_awardPanle = bundle;
    return this;
}

// Adds one tile per kind in the stored bundle and prepares its flying icon. Tiles are added to
// what the rows already hold; emptying the rows is the work of Close.
PlayerGetAssetDisplay* PlayerGetAssetDisplay::SetContentsImageInfo() {
    ContentObj* tileTemplate = contentObj.get();
    GameObject* canvas = GameObject::Find("Canvas");
    if (!tileTemplate) {
        Log::Error("reward pop-up: no tile template");
        return this;
    }
    // The fixed order, not the dictionary's, decides how tiles line up. With coin 50 and luckMed 2
    // in the bundle, the upper row gets a tile reading 50 and the lower row one reading 2. A kind
    // missing from the bundle gets no tile, while one present with zero still shows 0.
    for (AwardItem kind : kLayoutOrder) {
        auto it = m_awardPanle.contentInfoDic.find(kind);
        if (it == m_awardPanle.contentInfoDic.end()) continue;
        Transform* row = UpperRow(kind) ? content.get() : stoneContainer.get();
        if (!row) continue;
        GameObject* tile = Instantiate(tileTemplate->gameObject(), row);
        // The template is hidden, so its clone has to be switched on.
        tile->SetActive(true);
        ContentObj* obj = tile->GetComponent<ContentObj>();
        obj->SetImage(SpriteOf(kind), std::to_string(it->second));
        // The icon that will fly: a hidden copy under the canvas at the icon's own place in
        // its tile (the canvas centre for a centred icon).
        Image* icon = obj->image.get();
        // Without an icon or a canvas the tile still shows, but nothing of this kind will fly.
        if (!icon || !canvas) continue;
        // The copy hangs under the canvas and not under the tile, because Close destroys the tiles
        // before the flight starts.
        GameObject* copy = Instantiate(icon->gameObject(), canvas->transform());
        copy->transform()->localPosition = icon->transform()->localPosition;
        copy->SetActive(false);
        Ref<GameObject>& slot = FlyRef(kind);
        // An icon left from an earlier fill that never flew is removed, so the slot never loses
        // track of one.
        if (GameObject* old = slot.get()) Destroy(old);
        slot = copy;
    }
    return this;
}

PlayerGetAssetDisplay* PlayerGetAssetDisplay::SetFly(bool v) {
    // A false value lasts for one close: AwardsFlyToTop sets fly back to true.
    fly = v;
    return this;
}

PlayerGetAssetDisplay* PlayerGetAssetDisplay::Wait() {
    // Close does nothing until the delayed call sets echo again, one second later, so the goods
    // stay in view at least that long.
    echo = false;
    Ref<PlayerGetAssetDisplay> self(this);
    Tween::DelayedCall(kWaitSeconds, [self] {
        if (PlayerGetAssetDisplay* p = self.get()) p->echo = true;
    }).SetTarget(this);
    return this;
}

void PlayerGetAssetDisplay::GotoEnterGame() {
    if (CanvasRoot* root = CanvasRoot::Instance.get()) {
        root->RestoreTotalUIState();
        root->ClearStates();
    }
}

// The pool is a single slot; its object is destroyed when the next show begins.
void PlayerGetAssetDisplay::PutObjectToThePool(GameObject* picture) { objectPool = picture; }

void PlayerGetAssetDisplay::CleanObjectPool() {
    if (GameObject* old = objectPool.get()) Destroy(old);
    objectPool.reset();
}

// ---- back key ----

Routine PlayerGetAssetDisplay::RegisterBackKey() {
    // Raised before the first suspension, so a SetActive during the wait does not start a second
    // registration.
    waitingForBackKey_ = true;
    Log::Info("<color=green>Waiting for push the first direction in stack</color>");
    // Back from a battle the menu pushes its own back action a moment after it starts; this
    // show's action goes above it. A menu that pushes none is not waited for long.
    const float until = Time::unscaledTime + kBackKeyWaitSeconds;
    // Ends at the stack's signal or at the deadline, whichever comes first. The deadline uses
    // unscaled time, so a time scale of zero cannot stall the loop.
    while (EscapeKeyCtr::Instance()->Back2MainPageDirInStack() != 100 && Time::unscaledTime < until)
        co_await NextFrame{};
    waitingForBackKey_ = false;
    // The pop-up may have been closed during the wait; pushing now would leave a back action for a
    // hidden panel.
    if (!IsShown()) co_return;
    Log::Info("<color=green>stack is not empty</color>");
    Ref<PlayerGetAssetDisplay> self(this);
    // Read after the wait, so a further show made in the meantime is the one this action closes.
    const int show = showId_;
    EscapeKeyCtr* keys = EscapeKeyCtr::Instance();
    keys->AddDirections(
        [self, show] {
            PlayerGetAssetDisplay* p = self.get();
            if (!p) return;
            // Lowered before Close runs, since this action has already left the stack and Close
            // must not look for it there.
            p->backKeyPushed_ = false;
            if (p->showId_ == show) p->Close();
        },
        this);
    backKeyPushed_ = true;
    backKeyDepth_ = keys->Count();
}

// ---- closing ----

void PlayerGetAssetDisplay::Close() {
    if (!echo) return;
    // Once the panel is hidden, a second tap or back press stops here, so the tiles, the flight
    // and the listeners are handled once per show.
    if (!IsShown()) return;
    if (GameObject* p = Panel()) p->SetActive(false);
    // A close by tap takes its own back action off the stack, so the next back press acts
    // on the screen below; a close by the back key has already popped it.
    if (backKeyPushed_) {
        EscapeKeyCtr* keys = EscapeKeyCtr::Instance();
        // Pops only if the stack still has the size recorded at the push. With a recorded depth of
        // 3, a count of 4 means another action lies on top, and popping would remove that one
        // instead.
        if (keys->Count() == backKeyDepth_) keys->PopOut();
        backKeyPushed_ = false;
    }
    for (Transform* row : {content.get(), stoneContainer.get()}) {
        if (!row) continue;
        // Counting down keeps the remaining indexes right even if a destroyed child leaves the row
        // at once.
        for (int i = row->childCount() - 1; i >= 0; --i) {
            GameObject* tile = row->GetChild(i)->gameObject();
            // The template may sit in the row itself and must survive, because the next show
            // clones it.
            if (contentObj && tile == contentObj->gameObject()) continue;
            Destroy(tile);
        }
    }
    AwardsFlyToTop();
    ExecuteFullScreenClick();
}

void PlayerGetAssetDisplay::AwardsFlyToTop() {
    if (!fly) {
        // No flight was wanted, so the prepared icons are destroyed here; otherwise they would
        // stay hidden under the canvas.
        for (AwardItem kind : kFlyOrder) {
            Ref<GameObject>& slot = FlyRef(kind);
            if (GameObject* g = slot.get()) Destroy(g);
            slot.reset();
        }
        fly = true;
        return;
    }
    for (AwardItem kind : kFlyOrder) {
        Ref<GameObject>& slot = FlyRef(kind);
        GameObject* icon = slot.get();
        // Emptied before any skip, so a later close cannot launch the same icon again.
        slot.reset();
        if (!icon || icon->destroyRequested()) continue;
        std::vector<Ref<GameObject>> copies;
        Transform* parent = icon->transform()->parent();
        for (int i = 0; i < kFlyCopies; ++i) {
            GameObject* c = Instantiate(icon, parent);
            // Setting the world position makes all the copies start from the prepared icon's spot.
            c->transform()->SetPosition(icon->transform()->position());
            c->SetActive(true);
            copies.emplace_back(c);
        }
        Destroy(icon);
        // Each kind gets its own coroutine, so the kinds fly at the same time. Within a kind the
        // five copies leave at about 0, 0.06, 0.12, 0.18 and 0.24 s, and the last lands near 0.74
        // s. The listeners run after 0.3 s, so they can start while icons are still in the air.
        StartCoroutine(FlyKind(std::move(copies), Ref<Transform>(TargetOf(kind)), SoundOf(kind)));
    }
}

// The parameters are taken by value because the coroutine outlives the call that started it and
// needs its own references across each wait.
Routine PlayerGetAssetDisplay::FlyKind(std::vector<Ref<GameObject>> copies, Ref<Transform> target, int sound) {
    for (size_t i = 0; i < copies.size(); ++i) {
        if (i > 0) co_await WaitForSeconds{kFlyGap};
        // Both references are read again after the gap, as the copy or the target may have gone
        // while the coroutine slept.
        GameObject* c = copies[i].get();
        Transform* to = target.get();
        if (!c) continue;
        if (!to) {
            // With nowhere to fly, the copy is removed so that it does not remain on the canvas.
            Destroy(c);
            continue;
        }
        Ref<GameObject> flying(c);
        // Move and shrink run together for half a second. Each copy plays the arrival sound and
        // destroys itself on landing, so one kind sounds up to five times.
        Tween::NewSequence()
            .Append(Tween::Move(c->transform(), to->position(), kFlySeconds))
            .Join(Tween::Scale(c->transform(), kFlyScale, kFlySeconds))
            .SetEase(Ease::OutCubic)
            .SetTarget(c->transform())
            .OnComplete([flying, sound] {
                AudioManager::Instance()->Play(sound);
                if (GameObject* g = flying.get()) Destroy(g);
            });
    }
}

void PlayerGetAssetDisplay::ExecuteFullScreenClick() {
    SetCanvasInput(false);
    Ref<PlayerGetAssetDisplay> self(this);
    Tween::DelayedCall(kInputBlockSeconds, [self] {
        // Input comes back before the pop-up is checked, so it does not depend on the pop-up still
        // existing when this call runs.
        SetCanvasInput(true);
        PlayerGetAssetDisplay* p = self.get();
        if (!p) return;
        // Listeners added while these run wait for the next close.
        FullScreenOnClick listeners = std::move(p->fullScreenClick);
        // A moved-from event is not guaranteed to be empty, so it is cleared explicitly and each
        // listener serves one close only.
        p->fullScreenClick.RemoveAllListeners();
        listeners.Invoke();
    }).SetTarget(this);
}
