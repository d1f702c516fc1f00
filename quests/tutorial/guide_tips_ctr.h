#pragma once
// The guide: a bubble that types one guide line from the tutorial sheet of the current
// language, a pointing hand, the dim mask with its cut-out round what the line is about, a red
// arrow at the cut-out, the drawn aim track with a sliding finger, and the spell
// demonstration. Places are screen pixels (origin bottom left), as the touches are.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Image;
class Text;
class RectTransform;
}  // namespace qv
#include "quests/tutorial/guide_mask.h"

class GuideTipsCtr : public qv::Component {
public:
    static constexpr float kTypeSeconds = 0.02f;  // a character
    static constexpr float kDimAlpha = 0.62f;
    static constexpr int kTrackDots = 22;
    static constexpr float kPopOutSeconds = 0.25f;  // the bubble grows from a fifth of its size
    static constexpr float kShrinkSeconds = kPopOutSeconds / 3;
    static inline const std::string kName = "GuideTips";
    static inline const std::string kBubbleName = "GuideBubble";
    static inline const std::string kMaskName = "GuideMask";
    static inline const std::string kArrowName = "GuideArrow";

    // Builds the guide (hidden) under a canvas.
    static GuideTipsCtr* Build(qv::Transform* canvas);

    // Shows sheet row `line` (typed from the start when it changes; below 0 no bubble) and
    // points at `target` (no hand when null).
    void Show(int line, qv::GameObject* target);
    void Hide();
    bool IsShown() const;
    // The line on screen again from the current language's sheet.
    void ReloadLanguage();

    // The dim over the whole screen but `hole`. With passHole a touch in the hole reaches what
    // lies beneath; blocks false lets every touch through (the dim only shows).
    void ShowMask(std::optional<qv::Rect> hole, bool passHole, bool blocks, float alpha = kDimAlpha);
    void HideMask();
    bool MaskShown() const;
    bool MaskBlocks() const;
    GuideMask* Mask() const { return mask_.get(); }
    std::optional<qv::Rect> Hole() const { return hole_; }
    void ShowArrow(bool on);
    // Dots along the path (the aim, or the bounce); the finger slides along its first leg.
    void ShowTrack(const std::vector<qv::Vector2>& path, bool finger);
    void HideTrack();
    bool TrackShown() const;
    // The hand going from the spell button to the monster, over and over, with the light.
    void ShowSpellDemo(qv::Vector2 from, qv::Vector2 to);
    void HideSpellDemo();
    bool SpellDemoShown() const;
    // Hides the mask, arrow, track and demonstration (the bubble stays).
    void HideWidgets();

    // The screen rectangle a control covers (through its canvas's camera).
    static std::optional<qv::Rect> ScreenRectOf(const qv::GameObject* target);

    int Line() const { return line_; }
    const qv::GameObject* Target() const { return target_.get(); }
    const std::string& Typed() const { return typed_; }
    bool TypingFinished() const { return shownChars_ >= full_.size(); }
    // The bubble has finished popping out (a tap on its line may count).
    bool PoppedOut() const { return popClock_ >= kPopOutSeconds; }
    // Shrinks the bubble away; its text is cleared once it is gone.
    void Shrink();
    bool Shrinking() const { return shrinkClock_ >= 0; }

    void Update() override;

    qv::Ref<qv::GameObject> bubble, hand, arrow, holeEdge, track, finger, demo, demoHand, demoLight;
    qv::Ref<qv::Text> text;

private:
    void PlaceBubble();
    bool Place(qv::GameObject* g, qv::Vector2 screen) const;
    int line_ = -1;
    qv::Ref<qv::GameObject> target_;
    qv::Ref<GuideMask> mask_;
    std::optional<qv::Rect> hole_;
    std::string full_, typed_;
    size_t shownChars_ = 0;
    float clock_ = 0;
    qv::Vector2 fingerFrom_, fingerTo_, demoFrom_, demoTo_;
    float animClock_ = 0;
    float popClock_ = kPopOutSeconds;
    float shrinkClock_ = -1;  // below 0: not shrinking
};
