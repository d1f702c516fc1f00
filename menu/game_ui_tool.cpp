/*
 * Tweens, shows, places and finds menu objects for the screens that call in. The tweened helpers
 * hand their tween back, so a caller can chain on it or drop it. Flying icons take a longer path:
 * the copies are made at once, put in a batch, and then launched one after another by a coroutine
 * that owns that batch. Objects that may vanish while a tween or the coroutine runs are held by
 * Ref and tested again before use.
 */
#include "menu/game_ui_tool.h"

#include <cstdlib>

#include "core/sounds/audio_manager.h"
#include "menu/canvas_root.h"
#include "menu/menu_neighbours.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr float kFlySeconds = 0.5f;
constexpr float kFlyScale = 0.5f;
constexpr float kBatchGap = 0.03f;

// A whole number at the start of the text (after spaces), as the counters write them.
int ShownNumber(const std::string& s) {
    // strtol leaves end at the start of the text when it finds no digits, which tells "abc" from a
    // real "0".
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) {
        qv::Log::Warning("counter text \"" + s.substr(0, 20) + "\" is not a number; it rolls from 0");
        return 0;
    }
    // A long can be wider than an int, so the value is clamped before the cast; 3000000000 becomes
    // 2147483647.
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L) return -2147483647;
    return int(v);
}
}  // namespace

// The target's position is read once, here, so a target that moves later is not followed. With
// either pointer null the action still runs, at once, so whatever the caller chained to the
// landing is not lost, and the sequence returned is empty.
Sequence GameUITool::FlyToTarget(Transform* image, Transform* target, std::function<void()> action) {
    Sequence s = Tween::NewSequence();
    if (!image || !target) {
        qv::Log::Warning("GameUITool::FlyToTarget: nothing to fly or nowhere to go");
        if (action) action();
        return s;
    }
    // Join runs the shrink alongside the move, so both end together after kFlySeconds. SetTarget
    // ties the sequence to the image, which lets a Tween::Kill on the image find it.
    s.Append(Tween::Move(image, target->position(), kFlySeconds))
        .Join(Tween::Scale(image, kFlyScale, kFlySeconds))
        .SetEase(Ease::OutCubic)
        .SetTarget(image);
    if (action) s.OnComplete(std::move(action));
    return s;
}

void GameUITool::SetActive(bool active, const std::vector<GameObject*>& objects) {
    // Null entries and objects no longer alive are skipped, so one missing object does not keep
    // the rest from switching.
    for (GameObject* g : objects)
        if (g && g->alive()) g->SetActive(active);
}

void GameUITool::SetActive(bool active, const std::vector<Ref<GameObject>>& objects) {
    for (const auto& g : objects)
        if (g) g->SetActive(active);
}

Vector2 GameUITool::WorldPoint2ScreenPoint(const Transform* transform) {
    if (!transform) return {};
    // With no main camera a default-built view does the projection, so the caller still gets a
    // point.
    if (const Camera* cam = Camera::main()) return cam->WorldToScreenPoint(transform->position());
    return Camera::View{}.WorldToScreen(transform->position());
}

Vector2 GameUITool::ScreenSpaceCam2ScreenSpaceOverlay(const RectTransform* ui, const Camera* cam,
                                                     const RectTransform* rect) {
    // A zero result can mean the rect's own origin or that no conversion was made.
    if (!ui || !rect) return {};
    // The element's offset is applied on top of its own placement, as the screens expect.
    Vector3 world = ui->TransformPoint(ui->localPosition);
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, world);
    Vector2 local;
    // The camera is null because an overlay canvas is laid out straight in screen pixels; cam was
    // needed only for the step from world to screen.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local)) return {};
    return local;
}

void GameUITool::SetRectPosAndSize(RectTransform* rect, Vector2 pos, Vector2 size) {
    if (!rect) return;
    rect->localPosition = Vector3{pos.x, pos.y, 0};
    // A size of zero by zero means keep the present size, so a caller can move a rect without
    // resizing it.
    if (!(size == Vector2{0, 0})) rect->SetSizeDelta(size);
}

Transform* GameUITool::Find(GameObjectIdentifier::IDName name) {
    CanvasRoot* root = CanvasRoot::Instance.get();
    if (!root) return nullptr;
    // The true argument takes in inactive children, so a hidden panel can be found too. The first
    // match wins when an identifier occurs twice.
    for (GameObjectIdentifier* id : root->GetComponentsInChildren<GameObjectIdentifier>(true))
        if (id->m_name == name) return id->transform();
    return nullptr;
}

void GameUITool::OpenLose() {
    auto openPanel = [] {
        if (MenuNeighbours::openLosePanel) MenuNeighbours::openLosePanel();
        else qv::Log::Warning("GameUITool::OpenLose: no lose panel in this scene");
    };
    // The banner receives the panel's opening as a callback and decides when to run it.
    if (MenuNeighbours::showGameEnd) MenuNeighbours::showGameEnd(openPanel);
    else {
        qv::Log::Warning("GameUITool::OpenLose: no end banner in this scene; the lose panel opens at once");
        openPanel();
    }
}

Tweener GameUITool::RollingNumber(Text* text, int endValue) {
    if (!text) return {};
    // A counter such as "3/10" restarts from 0 instead of rolling from 3. This comes before
    // ShownNumber, which would read the 3.
    if (text->text.find('/') != std::string::npos || text->text.empty()) text->text = "0";
    // A new roll takes over from one still running on the same counter.
    Tween::Kill(text);
    // Read after the kill, so the new roll starts at the number the old one had reached. The
    // getter and setter share this int, which must outlive the function because the tween calls
    // them later.
    auto shown = std::make_shared<int>(ShownNumber(text->text));
    Ref<Text> label(text);
    return Tween::ToInt([shown] { return *shown; },
                        [shown, label](int v) {
                            *shown = v;
                            // The label may be destroyed during the roll; the count then runs on
                            // without writing.
                            if (Text* t = label.get()) t->text = std::to_string(v);
                        },
                        ClampShown(endValue), kRollSeconds)
        .SetTarget(text);
}

bool GameUITool::InLoadedScene(const GameObject* g) {
    const Scene* s = g ? g->scene() : nullptr;
    return s && s->isLoaded && !s->GetRootGameObjects().empty();
}

void GameUITool::MoreFlyingGameobject(GameObject* obj, Vector3 starPos, int num, Vector3 target, float time,
                                      int assetType, bool isSingleImage) {
    FlyBatch batch;
    batch.target = target;
    batch.time = time;
    batch.sound = assetType;
    GameObject* canvas = GameObject::Find("Canvas");
    if (obj && num > 0 && !canvas) qv::Log::Warning("GameUITool: no object named Canvas; flying icons go to the scene root");
    for (int i = 0; obj && i < num; ++i) {
        GameObject* copy = Instantiate(obj, canvas ? canvas->transform() : nullptr);
        // The last sibling is drawn over the others, which keeps the icon in front of the canvas's
        // other children.
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetPosition(starPos);
        // Instantiate copies the active flag as well, so a hidden template would give hidden
        // icons.
        copy->SetActive(true);
        // Unless the caller asks for a single image, the first grandchild is switched off. Both
        // child counts are checked before GetChild.
        if (!isSingleImage && copy->transform()->childCount() > 0) {
            Transform* first = copy->transform()->GetChild(0);
            if (first->childCount() > 0) first->GetChild(0)->gameObject()->SetActive(false);
        }
        batch.copies.emplace_back(copy);
    }
    StartCoroutine(FlyOneByOne(std::move(batch)));
}

// The batch is taken by value so that it lives in the coroutine's own frame across each wait.
// Launches are kBatchGap apart: ten icons leave over 0.27 seconds.
Routine GameUITool::FlyOneByOne(FlyBatch batch) {
    while (!batch.copies.empty()) {
        Ref<GameObject> copy = batch.copies.front();
        batch.copies.pop_front();
        if (GameObject* g = copy.get()) {
            int sound = batch.sound;
            // The callback captures its own Ref and sound, not the batch, because the coroutine
            // can finish first: three icons are all launched, and the batch gone, after 0.09
            // seconds, while a flight may take longer.
            Tween::Move(g->transform(), batch.target, batch.time).OnComplete([copy, sound] {
                AudioManager::Instance()->Play(sound);
                if (copy) Destroy(copy.get());
            });
        }
        co_await WaitForSeconds{kBatchGap};
    }
}
