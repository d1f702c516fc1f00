#pragma once
// Small components that fit the game to the screen, and a few display pieces other screens
// drive: a button's enabled or used picture, a text brought to the front while it is red,
// and a marker that holds a shine object.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace qv

// Keeps the design width (6.4 world units) in view on screens narrower than 6.4 : 11.36 by
// raising the main camera's orthographic size; wider screens keep the scene's own size. Each
// adapter keeps its own camera's size to restore.
class ScreenRatioAdapter : public qv::Component {
public:
    static constexpr float devWidth = 6.4f;
    static constexpr float devHeight = 11.36f;
    static constexpr float devAspect = devWidth / devHeight;

    qv::Ref<qv::Camera> mainCamera;
    float originSize = 0;

    // The orthographic size for a camera of that aspect and scene size.
    static float SizeFor(float aspect, float sceneSize);

    void Awake() override;
    void Update() override;
};

// Fits its camera's viewport to a 9:16 area with bars on the other sides.
class CamResize : public qv::Component {
public:
    static qv::Rect ViewportFor(float screenWidth, float screenHeight);
    void Start() override;
};

// Grows a background rectangle by 40 units at the top and at the bottom.
class UIBGAdjust : public qv::Component {
public:
    static constexpr float kGrow = 40;
    void FullBgSize();
};

// A button's two looks: enabled (takes touches through its image) or used.
class ButtonSpriteCtr : public qv::Component {
public:
    qv::Sprite enableSprite, disableSprite;
    qv::Ref<qv::Button> mBtn;

    void SetSprite(bool enable);
};

// Draws its object above its siblings while its colour is pure red.
class TextCtrl : public qv::Component {
public:
    qv::Color textColor = qv::Color::white();

    void SetColor(qv::Color c) { textColor = c; }
    void Update() override;
};

// Holds a reference to a shine object; no behaviour.
class FramePos : public qv::Component {
public:
    qv::Ref<qv::GameObject> shining;
};
