#pragma once
// A label in the interface. Fonts by name: "DejaVuSans" (the default; Latin, Cyrillic,
// Turkish), a name containing "wqy", "hei", "cjk" or "zh" for WenQuanYi Micro Hei (Chinese),
// or assets/fonts/<name>.ttf; characters a font lacks fall back to the other font. The text
// may carry colour, bold, italic and size markup (rich_text.h) and '\n' line breaks.
// The colour starts white so texts read on the dark default background.
#include <cstdint>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace qv {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The size the text needs unwrapped (width) and wrapped at its rectangle's width (height).
    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }
    void Emit(DrawList& out, const GraphicDraw& ctx) const override;

    // The drawing backend measures with the real fonts; without it an estimate is used.
    // maxWidth <= 0: no wrapping. Returns the size in the text's units.
    using Measurer = Vector2 (*)(const Text& t, float maxWidth);
    static void SetMeasurer(Measurer m);
    static Vector2 EstimateSize(const Text& t, float maxWidth);

private:
    // Layouts ask every frame; the answer is kept until the text or its look changes.
    struct SizeCache {
        uint64_t key = 0;
        float maxWidth = -1;
        Vector2 size;
        bool measured = false;  // by the backend, not the estimate
    };
    Vector2 Measure(float maxWidth, SizeCache& cache) const;
    mutable SizeCache widthCache_, heightCache_;
};

}  // namespace qv
