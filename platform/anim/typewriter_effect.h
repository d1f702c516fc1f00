#pragma once
// Prints a text one character (UTF-8 code point) at a time: n characters take n × delay
// seconds of scaled time. The visible part goes to setText whenever it grows, so any text
// widget can show it. When the whole text is visible the OnPrintCompleted listeners run,
// once per text.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/callbacks.h"
#include "platform/engine/component.h"

namespace qv {

class TypewriterEffect : public Component {
public:
    static constexpr float kDefaultDelay = 0.02f;

    float charsPerSecond = 1.f / kDefaultDelay;
    bool useUnscaledTime = false;
    std::function<void(const std::string&)> setText;  // receives the visible text
    Callbacks<> OnPrintCompleted;

    // Starts printing text from nothing; delay <= 0 uses charsPerSecond.
    void TypeText(const std::string& text, float delay = -1);
    // Shows the whole text now (completing it, if it was still printing).
    void Skip();
    // Empties the text without completing it.
    void Clear();

    bool isPrinting() const { return printing_; }
    const std::string& fullText() const { return full_; }
    const std::string& visibleText() const { return visible_; }
    int visibleCharacters() const { return shown_; }
    int totalCharacters() const { return int(ends_.size()); }

    void Update() override;

private:
    void show(int count);
    void finish();
    std::string full_;
    std::string visible_;
    std::vector<size_t> ends_;  // byte end of each code point
    double elapsed_ = 0;
    double delay_ = kDefaultDelay;
    int shown_ = 0;
    bool printing_ = false;
};

// Byte end of every code point of text; a byte that does not start a valid sequence counts
// as one character on its own.
std::vector<size_t> Utf8CodePointEnds(const std::string& text);

}  // namespace qv
