/*
 * Draws one star row: both setters reduce their input to lit or dark, and LightSprite applies that
 * to whichever parts are set, then rewrites the caption.
 */
#include "levelflow/enter_game_tip.h"

#include "core/context/game_context.h"
#include "core/levels/lv_item.h"
#include "core/texts/static_text_language_selector.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

TextParameter EnterGameTip::GetParameterAtStart() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return {};
    if (orderID == 2) {
        if (LvItem* row = gc->GetSelectedLevelData()) return row->needKill;
        return {};
    }
    if (orderID == 3) return gc->GetCurrentLevelHpRequirement();
    return {};
}

EnterGameTip* EnterGameTip::SetBg_Spot_Star(int orderid, const std::optional<StarFlags>& score) {
    if (orderid < 1 || orderid > 3) return this;
    // Flags count from 0, so order 3 reads flag 2; without a score the row goes dark.
    LightSprite(score && (*score)[size_t(orderid - 1)]);
    return this;
}

EnterGameTip* EnterGameTip::SetBg_Spot_Star(int orderid, int starCount) {
    if (starCount < -1 || starCount > 3 || orderid < 1 || orderid > 3) return this;
    // With 2 stars, orders 1 and 2 light and order 3 stays dark.
    LightSprite(starCount >= orderid);
    return this;
}

void EnterGameTip::LightSprite(bool light) {
    if (lightStar) lightStar->SetActive(light);
    if (lightText) lightText->SetActive(light);
    if (darkStar) darkStar->SetActive(!light);
    if (darkText) darkText->SetActive(!light);
    if (Bg) Bg->sprite = light ? sprite_LightBg : sprite_DarkBg;
    if (Spot) Spot->sprite = light ? sprite_LightSpot : sprite_DarkSpot;
    WriteCaption();
}

void EnterGameTip::WriteCaption() {
    if (captionFormat.empty()) return;
    // The number follows the row's own orderID, not the orderid given to the setters, so orderID
    // must be set before the row is drawn.
    std::string caption = StaticTextLanguageSelector::FormatComposite(captionFormat, TextParameterToString(GetParameterAtStart()));
    // The hidden text is written too, so it is current when the row flips.
    for (const Ref<GameObject>* g : {&lightText, &darkText})
        if (*g)
            if (Text* t = (*g)->GetComponent<Text>()) t->text = caption;
}
