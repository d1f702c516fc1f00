/*
 * Runs the flying coin and diamond icons and keeps the two counters in step with the profile. A
 * monster's coins are credited at once, while their icons fly and a countdown hides the gold bar
 * later. A chest goes through slideStage_ instead: SlideIn shows lowered totals, and Update then
 * launches the icons, rolls the counters up, hides the bar and runs RecoverGame. Both routes share
 * Fly and the flights_ list, which Update moves forward.
 */
#include "levelflow/battle_ui/side_asset_ctr.h"

#include <algorithm>
#include <string>

#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// Limits what is displayed, not what is owned: 1,200,000 gold reads 999999.
int Clamp(int v) { return std::clamp(v, 0, SideAssetCtr::kCounterMax); }
UserProfiles* Profile() {
    GameContext* gc = GameContext::instance.get();
    return gc ? &gc->userProfiles : nullptr;
}
}  // namespace

void SideAssetCtr::Awake() {
    CoinBarView::Register(this);
    flights_.reserve(16);
}

void SideAssetCtr::OnDestroy() {
    CoinBarView::Unregister(this);
    // The icons hang under this object's parent when it has one, so they would outlive this object
    // if they were not destroyed here.
    for (Flight& f : flights_)
        if (f.icon) Destroy(f.icon.get());
    flights_.clear();
}

void SideAssetCtr::Start() {
    SetCoinNum();
    SetDiamondNum();
    // These two are the patterns that Fly copies; they stay hidden, and each copy is switched on
    // by itself.
    if (coinObj) coinObj->SetActive(false);
    if (diamondObj) diamondObj->SetActive(false);
}

// The argument is not read: the number comes from the profile, so any credit has to be made before
// this call.
void SideAssetCtr::SetCoinNum(int) {
    if (UserProfiles* p = Profile(); p && coin) coin->text = std::to_string(Clamp(p->gold));
}

void SideAssetCtr::SetDiamondNum(int) {
    if (UserProfiles* p = Profile(); p && diamond) diamond->text = std::to_string(Clamp(p->diamond));
}

void SideAssetCtr::ShowGoldBar() {
    if (goldBar) goldBar->SetActive(true);
    SetCoinNum();
}

void SideAssetCtr::HideGoldBar() {
    // During a chest's slide the bar stays up; SlideOut hides it at the end.
    if (goldBar && slideStage_ == 0) goldBar->SetActive(false);
}

void SideAssetCtr::Credit(int gold, int diamondAmount, const char* reason) {
    if (GameContext* gc = GameContext::instance.get()) gc->GainInBattle(gold, diamondAmount, reason);
}

// Goes from world to screen through the source camera, then from screen to a world point on this
// object's rectangle through the interface camera. Without a rectangle the result is the coin
// counter's own place.
Vector3 SideAssetCtr::WorldToBar(Vector3 world, bool fromWorldCamera) const {
    const Camera* from = fromWorldCamera ? Camera::main() : cam.get();
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(from, world);
    Vector3 out = coinPos ? coinPos->position() : Vector3::zero();
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (rect) RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, cam.get(), out);
    return out;
}

void SideAssetCtr::FlyOneCoinFromMobToBar(Vector3 from, int amount) {
    // The monster stands in the world: its point is seen through the world's camera.
    Fly(coinObj.get(), WorldToBar(from, true), coinPos.get(), 1);
    Credit(amount, 0, "coinMonster");
    SetCoinNum();
    // Each new coin restarts the countdown, so the bar outlasts the 0.8 s flight of the latest
    // one.
    hideIn_ = kHideAfterHit;
}

void SideAssetCtr::FlyMultipleCoinFormMobToBar(Vector3 from, int amount) {
    // The five icons are for show; the amount is credited once, not per icon.
    Fly(coinObj.get(), WorldToBar(from, true), coinPos.get(), 5);
    Credit(amount, 0, "coinMonster");
    SetCoinNum();
    hideIn_ = kHideAfterDeath;
}

void SideAssetCtr::SlideIn(int gold, int diamondAmount) {
    if (bar) bar->SetActive(true);
    if (goldBar) goldBar->SetActive(true);
    // Cancels a countdown left by a monster's coin, which has no say over the chest's slide.
    hideIn_ = -1;
    // The counters start from the totals before the chest, which is already credited, and
    // roll up once its icons land.
    if (UserProfiles* p = Profile()) {
        // With 500 gold in the profile and 120 from the chest, the counter starts at 380 and later
        // rolls to 500.
        if (coin) coin->text = std::to_string(Clamp(p->gold - std::max(gold, 0)));
        if (diamond) diamond->text = std::to_string(Clamp(p->diamond - std::max(diamondAmount, 0)));
    }
    slideStage_ = 1;
    slideClock_ = 0;
}

void SideAssetCtr::SlideOut() {
    if (bar) bar->SetActive(false);
    if (goldBar) goldBar->SetActive(false);
    slideStage_ = 0;
}

void SideAssetCtr::Fly(const GameObject* icon, Vector3 from, const Transform* to, int copies) {
    if (!icon || !to) return;
    Transform* parent = transform()->parent() ? transform()->parent() : transform();
    for (int i = 0; i < copies; ++i) {
        GameObject* copy = Instantiate(icon, parent);
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetPosition(from);
        copy->SetActive(true);
        // The copies set off one after another, at 0, 0.06, 0.12, 0.18 and 0.24 s for five. The
        // target is read now, so a counter that moves later is not followed.
        flights_.push_back({copy, from, to->position(), kFlightGap * float(i), 0});
    }
}

void SideAssetCtr::Update() {
    const float dt = Time::deltaTime;
    for (size_t i = 0; i < flights_.size();) {
        Flight& f = flights_[i];
        if (f.wait > 0) {
            f.wait -= dt;
            ++i;
            continue;
        }
        f.t += dt;
        float k = std::min(1.0f, f.t / kFlightTime);
        if (f.icon) f.icon->transform()->SetPosition(f.from + (f.to - f.from) * k);
        if (k < 1) {
            ++i;
            continue;
        }
        if (AudioManager* a = AudioManager::Instance()) a->Play(kLandSound);
        if (f.icon) Destroy(f.icon.get());
        // The last flight takes the freed slot and i stays put, so that flight is still handled
        // this frame. The order of flights_ is not kept.
        flights_[i] = std::move(flights_.back());
        flights_.pop_back();
    }
    // The countdown fires once, on the frame it drops below 0, and then stays negative, which
    // means none pending.
    if (hideIn_ >= 0 && (hideIn_ -= dt) < 0) HideGoldBar();
    if (slideStage_ == 0) return;
    slideClock_ += dt;
    // The stages last 0.3, 0.8 and 0.8 s. The counters roll as the first icons land; the last ones
    // land about 0.24 s later, before the bar goes.
    if (slideStage_ == 1 && slideClock_ >= kSlideTime) {
        Fly(coinObj.get(), coinObj ? coinObj->transform()->position() : Vector3::zero(), coinPos.get(), 5);
        Fly(diamondObj.get(), diamondObj ? diamondObj->transform()->position() : Vector3::zero(), diamondPos.get(), 5);
        slideStage_ = 2;
        slideClock_ = 0;
    } else if (slideStage_ == 2 && slideClock_ >= kFlightTime) {
        SetCoinNum();
        SetDiamondNum();
        slideStage_ = 3;
        slideClock_ = 0;
    } else if (slideStage_ == 3 && slideClock_ >= kFlightTime) {
        SlideOut();
        if (RecoverGame) {
            // The callback is moved out and cleared before it runs, so it can set a new
            // RecoverGame or start another slide without losing it.
            auto recover = std::move(RecoverGame);
            RecoverGame = nullptr;
            recover();
        }
    }
}
