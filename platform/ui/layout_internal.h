#pragma once
// Internal to the layout code: small helpers shared by the layout sources.
#include <cstddef>
#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace qv::layout {

// FNV-1a over the bytes of plain values: a layout's inputs, to see whether they changed.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void Add(const T& v) { Bytes(&v, sizeof v); }
};

inline const LayoutElement* ElementOf(const RectTransform* rt) {
    auto* le = rt->gameObject()->GetComponent<LayoutElement>();
    return le && le->enabled() ? le : nullptr;
}
inline float Pick(float w, float h, int axis) { return axis == 0 ? w : h; }
inline float& Comp(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
inline float Comp(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace qv::layout
