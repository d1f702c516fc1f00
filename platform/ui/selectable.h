#pragma once
// Base of the touchable widgets: interactable, and the look of its states (normal, pressed,
// disabled) on its target graphic by colour tint or sprite swap. The look is applied when
// the state changes (checked each LateUpdate). Subclasses overriding OnEnable/OnDisable or
// the pointer handlers call the base.
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/sprite.h"

namespace qv {

class CanvasGroup;

class Graphic;
class Image;

enum class Transition { None, ColorTint, SpriteSwap, Animation };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    Sprite highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // null: the graphic on this object

    Graphic* target() const;
    Image* image() const;
    // Its own flag and every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Enabled selectables on active objects.
    static const std::vector<Selectable*>& All();

protected:
    enum class State { Normal, Pressed, Disabled };
    State CurrentState() const;
    void ApplyState(bool force);
    bool pressed_ = false;
    int applied_ = -1;

private:
    // The groups on this object and up its parent chain, nearest first, as last looked up;
    // a copy starts without them.
    struct GroupCache {
        std::vector<const CanvasGroup*> groups;
        uint64_t generation = ~0ull, hierarchy = ~0ull;
        GroupCache() = default;
        GroupCache(const GroupCache&) {}
        GroupCache& operator=(const GroupCache&) { return *this; }
    };
    mutable GroupCache groups_;
};

}  // namespace qv
