#pragma once
// One star-condition row (the before-fight panel, the pause panel and the end panel):
// order 1 win the level, 2 kill at least the level's target, 3 end with at least the
// chapter's hit points. Lit when that star is earned, dark otherwise.
#include <optional>
#include <string>

#include "core/texts/language_text_formatter.h"
#include "core/levels/level_result_codec.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class GameObject;
class Image;
}  // namespace qv

class EnterGameTip : public ITextFormatter {
public:
    int orderID = 1;
    qv::Sprite sprite_LightSpot, sprite_DarkSpot, sprite_LightBg, sprite_DarkBg, sprite_LightStar, sprite_DarkStar;
    qv::Ref<qv::Image> tick;
    qv::Ref<qv::GameObject> lightStar, darkStar, lightText, darkText;
    qv::Ref<qv::Image> Spot, Bg;
    std::string lan;
    // The row's caption with "{0}" for the number, written on both texts whenever the row
    // is drawn; empty leaves the texts to their language selectors.
    std::string captionFormat;

    // Order 2: the level's kill target; order 3: the chapter's hit points; else nothing.
    TextParameter GetParameterAtStart() override;
    // Lights or darkens the row from the flag of its order; other orders change nothing.
    EnterGameTip* SetBg_Spot_Star(int orderid, const std::optional<StarFlags>& score);
    // By a star count: order 1 lights for 1 to 3, order 2 for 2 or 3, order 3 for 3; -1 and
    // 0 (and the counts below the order) darken it; other counts change nothing.
    EnterGameTip* SetBg_Spot_Star(int orderid, int starCount);
    void LightSprite(bool light);
    void ChangeLanguage(const std::string& language) { lan = language; }
    void InitItemInfo() {}

private:
    void WriteCaption();
};
