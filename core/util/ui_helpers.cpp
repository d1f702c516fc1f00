/*
 * Switches object groups, converts world positions to screen points and rolls counters through a
 * tween. A roll starts from the number parsed out of the text and writes each step back to it,
 * with the text as the tween's target so that the next roll can stop it.
 */
#include "core/util/ui_helpers.h"

#include <cstdlib>
#include <memory>

#include "platform/ui/camera.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// strtol stops at the first character that is no digit, so "250 gold" gives 250; the warning is
// for text with no leading number at all.
int ShownNumber(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) {
        qv::Log::Warning("counter text \"" + s.substr(0, 20) + "\" is not a number; it rolls from 0");
        return 0;
    }
    // long can be wider than int, so the value is limited before the cast.
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L) return -2147483647;
    return int(v);
}
}  // namespace

// Raw pointers need the alive() test as well as the null test; the overload below relies on its
// handles for both.
void UIHelpers::SetActive(bool active, const std::vector<GameObject*>& objects) {
    for (GameObject* g : objects)
        if (g && g->alive()) g->SetActive(active);
}

void UIHelpers::SetActive(bool active, const std::vector<Ref<GameObject>>& objects) {
    for (const auto& g : objects)
        if (g) g->SetActive(active);
}

Vector2 UIHelpers::WorldPoint2ScreenPoint(const Transform* transform) {
    if (!transform) return {};
    if (const Camera* cam = Camera::main()) return cam->WorldToScreenPoint(transform->position());
    // Without a main camera, a default view does the conversion.
    return Camera::View{}.WorldToScreen(transform->position());
}

Tweener UIHelpers::RollingNumber(Text* text, int endValue) {
    if (!text) return {};
    // A text such as "3/5" is no single count, so it restarts from 0.
    if (text->text.find('/') != std::string::npos || text->text.empty()) text->text = "0";
    // A new roll takes over from one still running on the same counter.
    Tween::Kill(text);
    // Both callbacks share this number, and it must outlive the call because the tween runs on
    // after the return.
    auto shown = std::make_shared<int>(ShownNumber(text->text));
    Ref<Text> label(text);
    return Tween::ToInt([shown] { return *shown; },
                        [shown, label](int v) {
                            *shown = v;
                            // The label may be destroyed during the roll, so its handle is checked
                            // at each step.
                            if (Text* t = label.get()) t->text = std::to_string(v);
                        },
                        ClampShown(endValue), kRollSeconds)
        .SetTarget(text);
}

bool UIHelpers::InLoadedScene(const GameObject* g) {
    const Scene* s = g ? g->scene() : nullptr;
    return s && s->isLoaded && !s->GetRootGameObjects().empty();
}
