#pragma once
// The battle screen's intro: the interface is held clear and untouchable for 3.5 s, then
// fades back in; the equipped potions are drunk, and only then does input open and the
// battle state become Gaming.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Image;
class Outline;
class Text;
}  // namespace qv
class CircleOutline;

class GameTimeAllUICtr : public qv::Component {
public:
    static constexpr float kIntroSeconds = 3.5f;

    std::vector<qv::Ref<qv::Image>> images;
    std::vector<qv::Color> imagesColor;
    std::vector<qv::Ref<qv::Text>> texts;
    std::vector<qv::Ref<CircleOutline>> textsOutline;
    std::vector<qv::Color> textsColor;
    std::vector<qv::Color> textsOutlineColor;
    std::vector<qv::Ref<qv::Outline>> outlines;
    std::vector<qv::Color> outLinesColor;
    float intervalT = 0.3f;
    qv::Ref<qv::GameObject> GZButton;
    qv::Ref<qv::GameObject> SpellButton;
    qv::Ref<qv::GameObject> FullScreenBlockUI;

    // The level right after the super-shot or the spell unlock level.
    bool Is4or11level() const;
    static bool TutorialEnd();

    void Start() override;
    void HideUI();
    void ShowUI();
    // Input opens here: the blocker goes and the battle state becomes Gaming.
    void StartInteract();
    void HideSkillButtons();
    void ShowSkillButtons();
    std::vector<qv::Image*> GetImagesFromChildrenExceptSpecified() const;

    template <class M> static void Methods(M& m) {
        m.add("ShowUI", &GameTimeAllUICtr::ShowUI);
        m.add("ShowSkillButtons", &GameTimeAllUICtr::ShowSkillButtons);
    }
    QV_METHODS(GameTimeAllUICtr)

private:
    bool KeepsColor(const qv::Component* graphic) const;
    bool potionsAsked_ = false;
};
