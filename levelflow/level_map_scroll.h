#pragma once
// The scroll views of the chapter map.
//
// LevelMapScroll_zarn sits on the scroll view of a chapter's level map: each time the map
// shows, it moves the map so that the button after the level last tapped in that chapter
// ("CurrentPlayingChapter" + chapter) sits at the view's origin; a chapter never tapped shows
// its first button. MapScroll is a paged vertical scroll view that snaps to one of four pages
// when a drag ends.
#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_event.h"

namespace qv {
class RectTransform;
class ScrollRect;
}  // namespace qv
class LevelBtnCtr;

class LevelMapScroll_zarn : public qv::Component {
public:
    qv::Ref<qv::RectTransform> Map;            // the scrolled content
    qv::Ref<qv::RectTransform> ButtonsParent;  // holds the level buttons
    qv::Ref<qv::ScrollRect> scrollRect;
    std::vector<qv::Ref<LevelBtnCtr>> ButtonsList;  // the active buttons, in hierarchy order

    // The button place a stored level centres: the level after it, or the chapter's last.
    static int ButtonPlaceFor(int storedLevel);
    void CenteringCurrentLevel(int currentLevel);
    int GetCurrentLevel(int index) const { return index; }

    void Start() override;
    void OnEnable() override;

private:
    void FillButtons();
    void CenterOnStored();
};

class MapScroll : public qv::Component, public qv::IBeginDragHandler, public qv::IEndDragHandler {
public:
    qv::Ref<qv::ScrollRect> scrollRect;
    float smooth = 4;
    float targetPosition = 1;  // the top
    bool isDraging = false;
    std::array<float, 4> pageArray{0, 0.33333f, 0.66666f, 1};

    // The page a released position snaps to: the strictly closest, ties to the lower page,
    // and page 0 for a position 1 or more away from every page.
    static float SnapTarget(const std::array<float, 4>& pages, float p);
    void MoveToPage(int index);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(qv::PointerEventData& e) override;
    void OnEndDrag(qv::PointerEventData& e) override;
};
