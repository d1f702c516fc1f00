#pragma once
// Easing functions by name: each maps elapsed fraction t (0..1) to progress, 0 at t = 0 and
// 1 at t = 1. Back and Elastic overshoot in between; the Flash family blinks between 0 and 1.
#include <limits>
#include <optional>
#include <string_view>

namespace qv {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    Count  // not an ease: the number of them
};

// What happens at the end of each loop of a looping tween.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play the previous loop backwards
    Incremental,  // go on from where the previous loop ended by the same change
};

namespace Easing {
constexpr float kNaN() { return std::numeric_limits<float>::quiet_NaN(); }
// Default parameters: Back's overshoot, Elastic's amplitude and period, Flash's blink count.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticAmplitude = 1.f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kFlashCount = 3.f;

// NaN parameters take the defaults above. overshoot: Back's overshoot, Elastic's amplitude or
// Flash's number of blinks; period: Elastic's period.
float Evaluate(Ease e, float t, float overshoot = kNaN(), float period = kNaN());

// "OutBack" <-> Ease::OutBack (case-sensitive, as written in the enum).
std::optional<Ease> FromName(std::string_view name);
std::string_view Name(Ease e);

}  // namespace Easing

}  // namespace qv
