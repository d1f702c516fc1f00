/*
 * Two independent scroll behaviours: one places a chapter's map once per showing from the stored
 * level, the other eases towards a page every frame. The first collects its buttons before
 * centring; the second shares targetPosition between its drag handlers, MoveToPage and Update.
 */
#include "levelflow/level_map_scroll.h"

#include <cmath>
#include <string>

#include "core/contracts/game_info.h"
#include "levelflow/level_btn_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

using namespace qv;

int LevelMapScroll_zarn::ButtonPlaceFor(int storedLevel) {
    const int n = LevelBtnCtr::kLevelsPerChapter;
    int k = storedLevel % n;
    // Level 7 sits at place 6, so 7 % 25 = 7 is already the button after it. Level 25 would wrap
    // to place 0 and is held at 24 instead; a stored 0 keeps the first button.
    if (k == 0 && storedLevel >= 1) k = n - 1;
    return k < 0 ? 0 : k;
}

void LevelMapScroll_zarn::Start() {
    Log::Info("<color=green>定位到当前的章节==" + std::to_string(GameInfo::ChapterID) + "</color>");
    CenterOnStored();
}

void LevelMapScroll_zarn::OnEnable() { CenterOnStored(); }

void LevelMapScroll_zarn::FillButtons() {
    if (!scrollRect) scrollRect = gameObject()->GetComponent<ScrollRect>();
    // The list is filled once and then kept, so buttons activated later are not added.
    if (!ButtonsList.empty() || !ButtonsParent) return;
    for (int i = 0; i < ButtonsParent->childCount(); ++i) {
        GameObject* g = ButtonsParent->GetChild(i)->gameObject();
        // Inactive children take no place, so indices count active buttons only.
        if (!g->activeSelf()) continue;
        if (LevelBtnCtr* b = g->GetComponent<LevelBtnCtr>()) ButtonsList.emplace_back(b);
    }
}

void LevelMapScroll_zarn::CenterOnStored() {
    FillButtons();
    CenteringCurrentLevel(
        PlayerPrefs::GetInt(LevelBtnCtr::CURRENT_PLAYING_CHAPTER + std::to_string(GameInfo::ChapterID), 0));
}

void LevelMapScroll_zarn::CenteringCurrentLevel(int currentLevel) {
    const int k = ButtonPlaceFor(currentLevel);
    if (!Map || k >= int(ButtonsList.size()) || !ButtonsList[size_t(k)]) return;
    Transform* view = scrollRect ? static_cast<Transform*>(scrollRect->transform()) : transform();
    // Measuring both points in the view's space makes their difference independent of the current
    // scroll: a map at 100 with its button at -300 is anchored at 400.
    const Vector3 map = view->InverseTransformPoint(Map->position());
    const Vector3 button = view->InverseTransformPoint(ButtonsList[size_t(k)]->transform()->position());
    Map->SetAnchoredPosition({0, map.y - button.y});
    // Leftover scroll speed would carry the map off the button again.
    if (scrollRect) scrollRect->StopMovement();
}

// ---------------------------------------------------------------- the paged map

float MapScroll::SnapTarget(const std::array<float, 4>& pages, float p) {
    // For 0.4 the distances are about 0.4, 0.07, 0.27 and 0.6, so the target is 0.33333.
    float best = 1, target = pages[0];
    for (float page : pages) {
        float d = std::fabs(page - p);
        if (d < best) {
            best = d;
            target = page;
        }
    }
    return target;
}

void MapScroll::MoveToPage(int index) {
    if (index >= 0 && index < int(pageArray.size())) targetPosition = pageArray[size_t(index)];
}

void MapScroll::Awake() {
    if (!scrollRect) scrollRect = gameObject()->GetComponent<ScrollRect>();
}

void MapScroll::Update() {
    if (isDraging || !scrollRect) return;
    float p = scrollRect->verticalNormalizedPosition();
    // With smooth 4, a 0.02 second frame covers 8% of the remaining way; the cap at 1 keeps a long
    // frame from overshooting.
    float t = std::fmin(1.f, Time::deltaTime * smooth);
    scrollRect->SetVerticalNormalizedPosition(p + (targetPosition - p) * t);
}

void MapScroll::OnBeginDrag(PointerEventData&) { isDraging = true; }

void MapScroll::OnEndDrag(PointerEventData&) {
    isDraging = false;
    if (scrollRect) targetPosition = SnapTarget(pageArray, scrollRect->verticalNormalizedPosition());
}
