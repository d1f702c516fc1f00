#pragma once
// The guide: a bubble that types one guide line from the tutorial sheet of the current
// language, and a pointing hand over the control the player is to use. It never blocks the
// screen, so a missing or hidden target can never lock the player in.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Image;
class Text;
class RectTransform;
}  // namespace qv

class GuideTipsCtr : public qv::Component {
public:
    static constexpr float kTypeSeconds = 0.02f;  // a character
    static inline const std::string kName = "GuideTips";
    static inline const std::string kBubbleName = "GuideBubble";

    // Builds the guide (hidden) under a canvas.
    static GuideTipsCtr* Build(qv::Transform* canvas);

    // Shows sheet row `line` (typed from the start when it changes) and points at `target`
    // (no hand when null).
    void Show(int line, qv::GameObject* target);
    void Hide();
    bool IsShown() const;
    // The line on screen again from the current language's sheet.
    void ReloadLanguage();

    int Line() const { return line_; }
    const qv::GameObject* Target() const { return target_.get(); }
    const std::string& Typed() const { return typed_; }
    bool TypingFinished() const { return shownChars_ >= full_.size(); }

    void Update() override;

    qv::Ref<qv::GameObject> bubble, hand;
    qv::Ref<qv::Text> text;

private:
    int line_ = -1;
    qv::Ref<qv::GameObject> target_;
    std::string full_, typed_;
    size_t shownChars_ = 0;
    float clock_ = 0;
};
