#pragma once
// The celebration of a won level and the stars of the win panel.
// - WinSpineAnimation: the full-screen celebration (its first child), shown from 2 s to 4 s
//   after the battle ends; showing it starts the win panel's song.
// - GameWinStarSpineCtr: the star skeleton on the win panel. One, two or three stars pop
//   out, then that count's idle loops; a chime at each star's "ding". The panel's buttons
//   come when an entry of the skeleton ends.
// - GameWinStarCtr: a plain display of the level's stored stars (child k for k stars).
#include <functional>
#include <string>
#include <vector>

#include "core/levels/level_result_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class SkeletonGraphic;
}  // namespace qv
class WinLosePaneCallBack;

class WinSpineAnimation : public qv::Component {
public:
    qv::Ref<qv::GameObject> celebration;  // the first child
    qv::Ref<WinLosePaneCallBack> win;

    void SetActive(bool active);

    void Awake() override;
    void Start() override;
};

class GameWinStarSpineCtr : public qv::Component {
public:
    static constexpr int kDingSound = 26;

    std::string oneStarPopOut = "star1_popout", twoStarPopOut = "star2_popout", threeStarPopOut = "star3_popout";
    std::string oneStar = "star1", twoStar = "star2", threeStar = "star3";
    // The star images the skeleton places: star k pops in at the k-th "ding".
    std::vector<qv::Ref<qv::GameObject>> starImages;

    // The pop-out and idle of the flags' star count; nothing for no star.
    void PlayStarAnimation(const StarFlags& flags);
    // After the three-star advert: the three-star pop-out, then its idle.
    void Play3Star();
    void PlayStar() {}

    void Awake() override;
    void Start() override;

private:
    void Subscribe();
    void Land(int star);
    qv::Ref<qv::SkeletonGraphic> skeleton_;
    bool events_ = false;
    bool ends_ = false;  // the end-of-entry listener is added once, however often the stars play
};

class GameWinStarCtr : public qv::Component {
public:
    void InitStar(const StarFlags& flags);
    void Start() override;
};
