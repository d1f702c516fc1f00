/*
 * Fills one reward item with its icon and amount, and reads the amount back from its text to
 * choose between number and infinity mark.
 */
#include "menu/widgets/content_obj.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "menu/widgets/own_refs.h"

#include <cstdlib>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace qv;

void ContentObj::SetImage(const Sprite& sprite, const std::string& text) {
    widgets::Rebind(image, this);
    widgets::Rebind(m_text, this);
    widgets::Rebind(Infinite, this);
    if (Image* icon = image.get()) {
        icon->sprite = sprite;
        icon->SetNativeSize();
        // Must follow SetNativeSize, which sets the size from the sprite.
        if (auto* rt = dynamic_cast<RectTransform*>(icon->transform())) rt->SetSizeDelta({kIconSize, kIconSize});
    }
    if (Text* amount = m_text.get()) amount->text = text;
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // True only if digits were read and nothing follows them: "0" brings up the mark, while "" and
    // "0 h" stay plain text.
    const bool whole = end && end != text.c_str() && *end == '\0';
    if (whole && n == 0) {
        if (Text* amount = m_text.get()) amount->gameObject()->SetActive(false);
        if (GameObject* mark = Infinite.get()) mark->SetActive(true);
    }
}

void ContentObj::Destroy() { qv::Destroy(gameObject()); }
