#pragma once
// Small value types shared by the interface widgets.
namespace qv {

// Where content sits inside a rectangle (texts, layout groups).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// 0, 0.5 or 1 from the left, and from the top.
inline float AnchorX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
inline float AnchorYFromTop(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

// Inner margins of a layout group.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

}  // namespace qv
