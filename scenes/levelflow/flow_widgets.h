#pragma once
// Small building helpers of the interface screens' builders: rectangles anchored in their
// parent, painted rectangles, labels (plain, or showing a text of the language sheets) and
// buttons.
#include <algorithm>
#include <functional>
#include <string>

#include "core/texts/language_text_formatter.h"
#include "core/texts/static_text_language_selector.h"
#include "menu/widgets/on_enable_ctr.h"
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

// A dim under a window (a sibling just before it), shown while the window is: the screen behind
// darkens and takes no touches.
inline void DimBehind(GameObject* window) {
    Transform* parent = window->transform()->parent();
    GameObject* dim = Fill(window->name + "Dim", parent);
    Paint(dim, Color{0, 0, 0, 0.6f}, {}, true);
    dim->transform()->SetSiblingIndex(window->transform()->GetSiblingIndex());
    dim->SetActive(false);  // the window's own enabling shows it
    window->AddComponent<OnEnableCtr>()->m_gameObject = dim;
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

// The text lookup of a scene that shows texts; the one made first stays across scene loads
// and a later copy removes itself, so a scene loaded on its own still has its texts.
inline void AddTextManager() {
    GameObject::Create("StaticTextLanguagePackageManager")->AddComponent<StaticTextLanguagePackageManager>()->UseShippedSheets();
}

// Gives a label the text of a sheet item in the current language, applied before its first
// frame; with a formatter, its value fills the item's "{0}". Translations differ in length,
// so the text shrinks (down to half its size) to fit its rectangle.
inline Text* Translate(Text* t, const std::string& item, ITextFormatter* formatter = nullptr) {
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = t->fontSize;
    t->resizeTextMinSize = std::max(10, t->fontSize / 2);
    auto* selector = t->gameObject()->AddComponent<StaticTextLanguageSelector>();
    selector->languagePackageMemberName = item;
    if (formatter) {
        selector->hasFormatter = true;
        selector->textFormatter = formatter;
    }
    return t;
}

// A label showing a sheet item (see Translate).
inline Text* SheetLabel(const std::string& name, Transform* parent, const std::string& item, Vector2 anchor, Vector2 pos,
                        Vector2 size, int fontSize, Color color = Color::white(),
                        TextAnchor align = TextAnchor::MiddleCenter) {
    return Translate(Label(name, parent, "", anchor, pos, size, fontSize, color, align), item);
}

// A label showing a sheet item whose "{0}" is a number fixed now (a chapter's number).
inline Text* NumberedLabel(const std::string& name, Transform* parent, const std::string& item, int number,
                           Vector2 anchor, Vector2 pos, Vector2 size, int fontSize, Color color = Color::white()) {
    Text* t = Label(name, parent, "", anchor, pos, size, fontSize, color);
    auto* value = t->gameObject()->AddComponent<FixedTextFormatter>();
    value->value = number;
    return Translate(t, item, value);
}

// The close and cancel buttons' sign: a cross, not a letter.
inline constexpr const char* kCrossSign = "\u00D7";

inline Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                          Color color, const std::string& caption, int fontSize, std::function<void()> onClick) {
    GameObject* g = Box(name, parent, anchor, pos, size);
    Paint(g, color, "ui_button", true);  // white art: the colour is the button's
    Button* b = g->AddComponent<Button>();
    if (!caption.empty()) Label("Text", g->transform(), caption, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

// A button whose caption is a sheet item.
inline Button* SheetButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                           Color color, const std::string& item, int fontSize, std::function<void()> onClick) {
    Button* b = MakeButton(name, parent, anchor, pos, size, color, {}, fontSize, std::move(onClick));
    SheetLabel("Text", b->transform(), item, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    return b;
}

}  // namespace qv::scenes::flow
