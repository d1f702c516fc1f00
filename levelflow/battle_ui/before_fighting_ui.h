#pragma once
// The battle screen's banners: the level title and then the start image at the beginning,
// with the start sound (the music is muted until it has played), and the end banner shown
// for 3 s before the win or lose panel opens.
#include <functional>

#include "core/texts/language_text_formatter.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Text;
}  // namespace qv

class BeforeFightingUI : public ITextFormatter {
public:
    static constexpr float kTitleDelay = 0.8f;
    static constexpr float kTitleSeconds = 2.0f;
    static constexpr float kStartImageSeconds = 0.5f;
    static constexpr float kEndSeconds = 3.0f;
    static constexpr int kStartSound = 27;

    qv::Ref<qv::Text> lanText;
    qv::Ref<qv::GameObject> parent;      // the banner: first child
    qv::Ref<qv::GameObject> titleImage;  // the banner's first child
    qv::Ref<qv::GameObject> startImage;  // the banner's second child
    qv::Ref<qv::GameObject> EndText;

    // Restores the music once the start sound is over; the pause panel installs its own
    // (which also redraws its toggle). Unset: the music setting is applied directly.
    static inline std::function<void()> restoreMusic;

    void Awake() override;
    void Start() override;
    TextParameter GetParameterAtStart() override;  // the level being played

    void ShowUITips();
    void PlayStartSound();
    // Battle state Clearing, the end banner for 3 s, then endAction once.
    BeforeFightingUI* ShowGameEnd(std::function<void()> endAction);

private:
    void PlayGroup(int id);
};
