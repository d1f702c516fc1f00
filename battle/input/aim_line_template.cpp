/*
 * Builds the aim line's object tree in code and wires its parts into an AimLine component. The
 * strips and end marker start with the normal look, matching the normal sprite names given to the
 * component, which swaps them when the style changes. The finished object is left inactive until
 * AimLine::show switches it on.
 */
#include "battle/input/aim_line_template.h"

#include <string>

#include "battle/input/aim_line.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {
const std::string kBattleLayer = "battle";

SpriteRenderer* Look(GameObject* g, const char* sprite, Vector2 size, Color c, int order) {
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->color = c;
    r->sortingLayerName = kBattleLayer;
    r->sortingOrder = order;
    return r;
}

GameObject* Strip(const char* name, Transform* parent, float y) {
    GameObject* strip = GameObject::Create(name, parent);
    strip->transform()->localPosition = Vector3(0, y, 0);
    // 10 / 0.32 is 31.25, cut to 31 dashes, with centres running from 0.16 to 9.76.
    int n = int(AimLineTemplate::kStripLength / AimLineTemplate::kDashSpacing);
    for (int i = 0; i < n; ++i) {
        GameObject* dash = GameObject::Create("dash", strip->transform());
        // The half step keeps the first dash wholly inside the strip: it spans 0.08 to 0.24
        // instead of straddling the strip's origin.
        dash->transform()->localPosition = Vector3(0, (float(i) + 0.5f) * AimLineTemplate::kDashSpacing, 0);
        Look(dash, "aim_dash", {AimLineTemplate::kDashWidth, AimLineTemplate::kDashLength}, Color(1, 1, 1, 0.9f), 8);
    }
    return strip;
}
}  // namespace

GameObject* AimLineTemplate::Make(Transform* hero) {
    GameObject* g = GameObject::Create("AimLine", hero);
    g->transform()->localPosition = Vector3::zero();
    auto* line = g->AddComponent<AimLine>();
    line->normalLineSprite = "aim_dash";
    line->normalLineEnd = "aim_end";
    line->specialLineSprite = "aim_dash_super";
    line->specialLineEnd = "aim_end_super";
    // The upper strip starts at the origin, the lower one a strip-length below it.
    line->line1 = Strip("line1", g->transform(), 0)->transform();
    line->line2 = Strip("line2", g->transform(), -kStripLength)->transform();
    GameObject* mask = GameObject::Create("endMask", g->transform());
    line->endMask = mask->transform();
    // Parented to the mask, so AimLine::setLength moves the marker along with the cut-off point.
    GameObject* end = GameObject::Create("endpoint", mask->transform());
    Look(end, "aim_end", {0.26f, 0.26f}, Color(1, 1, 1, 0.95f), 9);
    line->endpoint = end->transform();
    g->SetActive(false);
    return g;
}
