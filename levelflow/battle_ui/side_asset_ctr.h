#pragma once
// The battle's side asset bar: the gold and diamond counters at the side of the battle screen.
// A coin carrier's coins fly from the monster to the gold counter and are credited (saved) as
// they set off; a beaten chest's pay, credited with the chest's record, slides the bar in and
// flies its coins and diamonds to the counters. Flights run on the game's time.
#include <functional>
#include <vector>

#include "battle/board/board_views.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace qv

class SideAssetCtr : public qv::Component, public CoinBarView {
public:
    static constexpr float kFlightTime = 0.8f;
    static constexpr float kFlightGap = 0.06f;
    static constexpr float kHideAfterHit = 1.5f;
    static constexpr float kHideAfterDeath = 2.5f;
    static constexpr float kSlideTime = 0.3f;  // the bar's slide, before the chest's icons fly
    static constexpr int kCounterMax = 999999;
    static constexpr int kLandSound = 21;

    qv::Ref<qv::Camera> cam;                  // the interface camera
    qv::Ref<qv::GameObject> bar;              // the whole bar (slides in for a chest)
    qv::Ref<qv::GameObject> goldBar;          // the gold counter's part
    qv::Ref<qv::Text> coin, diamond;          // the counters
    qv::Ref<qv::Transform> coinPos, diamondPos;
    qv::Ref<qv::GameObject> coinObj, diamondObj;  // the icons copied to fly
    std::function<void()> RecoverGame;            // run once a chest's slide has finished

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void SetCoinNum(int = 0);
    void SetDiamondNum(int = 0);
    void ShowGoldBar() override;
    void HideGoldBar();
    void FlyOneCoinFromMobToBar(qv::Vector3 from, int amount) override;
    void FlyMultipleCoinFormMobToBar(qv::Vector3 from, int amount) override;
    // The chest's pay, already credited: the bar slides in, the icons fly, the bar slides out.
    void SlideIn(int gold, int diamond);
    void SlideOut();

    int FlightsInAir() const { return int(flights_.size()); }
    bool Sliding() const { return slideStage_ != 0; }

private:
    struct Flight {
        qv::Ref<qv::GameObject> icon;
        qv::Vector3 from, to;
        float wait, t;
    };
    void Fly(const qv::GameObject* icon, qv::Vector3 from, const qv::Transform* to, int copies);
    qv::Vector3 WorldToBar(qv::Vector3 world, bool fromWorldCamera) const;
    void Credit(int gold, int diamond, const char* reason);

    std::vector<Flight> flights_;
    float hideIn_ = -1;   // seconds until the gold bar hides; below 0 none pending
    int slideStage_ = 0;  // 0 idle, 1 sliding in, 2 icons flying, 3 counters rolled
    float slideClock_ = 0;
};
