/*
 * Maps an elapsed fraction to eased progress for a chosen curve, and converts between curve values
 * and their names. Evaluate first settles both ends of the range and the default parameters, then
 * picks the formula, so the bounce, elastic and blink helpers receive only fractions inside 0..1.
 * The name table is indexed by the enum's numeric value and serves both lookup directions. Nothing
 * here keeps state between calls.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>

namespace qv::Easing {
namespace {
constexpr float kPi = 3.14159265358979f;

// Four arcs of one parabola. Since n is d squared, the first reaches exactly 1 at t = 1/d, and
// each later arc is centred and lifted to meet 1 at its edges: at t = 1/d the second gives 0.25 +
// 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Decaying sine around the end value; amplitude below 1 is lifted to 1 so the curve still
// reaches the end.
float ElasticCore(float t, float a, float p) {
    // The phase shift s makes the sine equal -1/a at t = 0, so the result there is -1 and
    // OutElastic's added 1 starts it at 0.
    float s;
    if (a < 1) { a = 1; s = p / 4; }
    else s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p);
}

float Blink(float u, float blinks) {
    // An odd number of half waves: n blinks up to 1, ending on 1.
    float n = std::max(1.f, std::round(blinks));
    // Three blinks make five half waves, with peaks at u = 0.2, 0.6 and 1.
    return 0.5f - 0.5f * std::cos(kPi * (2 * n - 1) * u);
}

// The order must follow the enum, because the index is cast to and from Ease.
constexpr std::array<std::string_view, size_t(Ease::Count)> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
}  // namespace

float Evaluate(Ease e, float t, float overshoot, float period) {
    // Both ends are returned exactly because some formulas only come close: InExpo at 0 would give
    // 2^-10.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    // NaN is the only "not given" mark for overshoot, so an explicit 0 is kept and turns Back into
    // a plain cubic. A period of 0 or less is replaced too, as it is a divisor.
    const float back = std::isnan(overshoot) ? kBackOvershoot : overshoot;
    const float amp = std::isnan(overshoot) ? kElasticAmplitude : overshoot;
    const float per = std::isnan(period) || period <= 0 ? kElasticPeriod : period;
    const float blinks = std::isnan(overshoot) ? kFlashCount : overshoot;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The InOut forms join two half-size curves at 0.5: here t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::InElastic: return -ElasticCore(1 - t, amp, per);
        case Ease::OutElastic: return ElasticCore(t, amp, per) + 1;
        case Ease::InOutElastic: {
            // Each half runs at double speed, so the period is widened to keep the swings from
            // crowding.
            float p = per * 1.5f;
            return t < 0.5f ? -ElasticCore(1 - 2 * t, amp, p) / 2 : (ElasticCore(2 * t - 1, amp, p) + 2) / 2;
        }
        case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            float c = back * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash: return Blink(t, blinks);
        case Ease::InFlash: return Blink(t * t, blinks);
        case Ease::OutFlash: return Blink(1 - (1 - t) * (1 - t), blinks);
        case Ease::InOutFlash: return Blink(t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2, blinks);
        case Ease::Count: break;
    }
    // Reached for Count or a value outside the enum, which behave as Linear.
    return t;
}

std::optional<Ease> FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

std::string_view Name(Ease e) {
    size_t i = size_t(e);
    // Count and values beyond the table are caught here instead of indexing past the end.
    return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

}  // namespace qv::Easing
