#pragma once
// The three stars under a level button. Stars fill from the left by how many conditions were
// met, whichever they were; with none met the three images are cleared away.
#include <array>
#include <optional>

#include "core/levels/level_result_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class Image;
}

class StarLevelCtr : public qv::Component {
public:
    static constexpr int kUnearned = 1;
    static constexpr int kEarned = 2;
    using Sprites = std::array<qv::Sprite, 3>;  // index 1 unearned, 2 earned

    qv::Ref<qv::Image> LeftImage, MiddleImage, RightImage;  // the first three children
    Sprites LeftSprites, MiddleSprites, RightSprites;
    qv::Ref<qv::Image> noneImage;  // not used

    void Start() override;
    // Finds the images when missing, draws the stars and sizes the images to their sprites.
    void SetScore(const std::optional<StarFlags>& score);

private:
    void FindImages();
};
