/*
 * Splits a text into code points once, then reveals a growing prefix of it as time passes.
 * TypeText stores the byte ends and resets the clock, Update turns elapsed time into a count, and
 * show cuts the prefix and passes it on.
 */
#include "platform/anim/typewriter_effect.h"

#include <cmath>

#include "platform/engine/time.h"

namespace qv {

std::vector<size_t> Utf8CodePointEnds(const std::string& s) {
    std::vector<size_t> ends;
    ends.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        i += ok ? len : 1;
        ends.push_back(i);
    }
    return ends;
}

void TypewriterEffect::TypeText(const std::string& text, float delay) {
    full_ = text;
    ends_ = Utf8CodePointEnds(full_);
    delay_ = delay > 0 ? delay : (charsPerSecond > 0 ? 1.0 / charsPerSecond : 0.0);
    elapsed_ = 0;
    printing_ = true;
    shown_ = -1;  // so that the empty start reaches setText
    show(0);
}

void TypewriterEffect::Skip() {
    if (!printing_) return;
    show(int(ends_.size()));
    finish();
}

void TypewriterEffect::Clear() {
    full_.clear();
    ends_.clear();
    printing_ = false;
    shown_ = -1;
    show(0);
}

void TypewriterEffect::show(int count) {
    if (count == shown_) return;
    shown_ = count;
    // For "aé" ends_ is {1, 3}, so a count of 2 copies 3 bytes and never cuts a character.
    visible_.assign(full_, 0, count > 0 ? ends_[size_t(count) - 1] : 0);
    if (setText) setText(visible_);
}

void TypewriterEffect::finish() {
    // Cleared before the listeners run, so one that calls TypeText keeps its new printing state.
    printing_ = false;
    OnPrintCompleted.Invoke();
}

void TypewriterEffect::Update() {
    if (!printing_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    const int total = int(ends_.size());
    int count = total;
    if (delay_ > 0) {
        // The small term keeps rounding from losing a character: a quotient of 2.9999999 still
        // gives 3.
        const double n = std::floor(elapsed_ / delay_ + 1e-6);
        count = n < total ? int(n) : total;
    }
    show(count);
    if (count >= total) finish();
}

}  // namespace qv
