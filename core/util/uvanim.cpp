/*
 * Derives the texture offset from the scaled game time each frame, so the scrolling stops when
 * that time does.
 */
#include "core/util/uvanim.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/renderer.h"

using namespace qv;

namespace {
const std::string kMainTex = "_MainTex";
}

void uvanim::Start() { rend = GetComponent<Renderer>(); }

void uvanim::Update() {
    Renderer* r = rend.get();
    if (!r) return;
    double x = Time::scaledTimeD * double(scrollSpeed);
    // Only the fraction is kept, and it is taken in double so long sessions stay smooth: 7.25
    // gives 0.25, and -0.25 gives 0.75.
    float f = float(x - std::floor(x));
    r->material()->SetTextureOffset(kMainTex, Vector2{f, 0});
}
