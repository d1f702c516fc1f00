#pragma once
// A sprite in the world, centred on its object, drawn through the world camera.
#include "platform/ui/renderer.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/sprite.h"

namespace qv {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    Vector2 size;  // world units before the object's scale; zero: the sprite's own size

    Vector2 drawSize() const;
    Bounds bounds() const override;
    void Emit(DrawList& out, const Camera::View& view) const override;
};

}  // namespace qv
