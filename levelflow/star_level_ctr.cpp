/*
 * Draws a level's score as a plain count: the flags are reduced to a number, and the images are
 * then filled by index.
 */
#include "levelflow/star_level_ctr.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

using namespace qv;

void StarLevelCtr::Start() { FindImages(); }

void StarLevelCtr::FindImages() {
    Transform* t = transform();
    auto child = [t](int i) -> Image* { return i < t->childCount() ? t->GetChild(i)->gameObject()->GetComponent<Image>() : nullptr; };
    if (!LeftImage) LeftImage = child(0);
    if (!MiddleImage) MiddleImage = child(1);
    if (!RightImage) RightImage = child(2);
}

void StarLevelCtr::SetScore(const std::optional<StarFlags>& score) {
    // A score may arrive before Start has run, so the search is repeated while an image is
    // missing.
    if (!LeftImage || !MiddleImage || !RightImage) FindImages();
    int n = score ? LevelResultCodec::StarCount(*score) : 0;
    Image* images[3] = {LeftImage.get(), MiddleImage.get(), RightImage.get()};
    const Sprites* sprites[3] = {&LeftSprites, &MiddleSprites, &RightSprites};
    for (int i = 0; i < 3; ++i) {
        Image* img = images[i];
        if (!img) continue;
        if (n == 0) {
            img->sprite = (*sprites[i])[kUnearned];
            img->color = Color{1, 1, 1, 0};
        } else {
            // White brings back an image that an earlier empty score made transparent. A count of
            // 2 gives earned, earned, unearned.
            img->color = Color::white();
            img->sprite = (*sprites[i])[i < n ? kEarned : kUnearned];
        }
        img->SetNativeSize();
    }
}
