#pragma once
// Small building helpers of the interface screens' builders: rectangles anchored in their
// parent, painted rectangles, labels and buttons.
#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv::scenes::flow {

inline RectTransform* Rt(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

inline GameObject* Node(const std::string& name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

// A rectangle anchored at one point of its parent (fractions), at pos from it.
inline GameObject* Box(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = Node(name, parent);
    Rt(g)->SetAnchors(anchor, anchor);
    Rt(g)->SetSizeDelta(size);
    Rt(g)->SetAnchoredPosition(pos);
    return g;
}

// Fills the parent less the given margins.
inline GameObject* Fill(const std::string& name, Transform* parent, float left = 0, float right = 0, float top = 0,
                        float bottom = 0) {
    GameObject* g = Node(name, parent);
    Rt(g)->Stretch();
    Rt(g)->SetOffsetMin({left, bottom});
    Rt(g)->SetOffsetMax({-right, -top});
    return g;
}

inline Image* Paint(GameObject* g, Color c, const std::string& sprite = {}, bool catchesTouches = false) {
    Image* img = g->AddComponent<Image>();
    img->color = c;
    img->sprite = sprite;
    img->raycastTarget = catchesTouches;
    return img;
}

inline Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor, Vector2 pos,
                   Vector2 size, int fontSize, Color color = Color::white(), TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* g = Box(name, parent, anchor, pos, size);
    Text* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

inline Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                          Color color, const std::string& caption, int fontSize, std::function<void()> onClick) {
    GameObject* g = Box(name, parent, anchor, pos, size);
    Paint(g, color, "ui_button", true);  // white art: the colour is the button's
    Button* b = g->AddComponent<Button>();
    if (!caption.empty()) Label("Text", g->transform(), caption, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

}  // namespace qv::scenes::flow
