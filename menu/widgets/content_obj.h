#pragma once
// One icon-and-amount item of a reward list. An amount of 0 shows the infinity mark in
// place of the number.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class GameObject;
class Image;
class Text;
}  // namespace qv

class ContentObj : public qv::Component {
public:
    static constexpr float kIconSize = 118;

    qv::Ref<qv::Image> image;
    qv::Ref<qv::Text> m_text;
    qv::Ref<qv::GameObject> Infinite;

    // The icon (sized to 118 x 118) and the amount's decimal text.
    void SetImage(const qv::Sprite& sprite, const std::string& text);
    void Destroy();
};
