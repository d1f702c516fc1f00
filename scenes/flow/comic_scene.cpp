/*
 * Registers a template for each comic and the scene that plays them. The scene builder makes a
 * canvas with a ComicMgr and loads the templates into its start and end lists, while each
 * template's builder lays out the panels, captions and tap hint and hands them to a ComicControl.
 * Templates are found by path, so registration must come before the scene is built. The scene
 * either lies over another one or stands alone with its own camera and text manager.
 */
#include "scenes/flow/comic_scene.h"

#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/comics/comic_mgr.h"
#include "scenes/flow/flow_scenes.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {

using flow::Rt;
using ComicType = QuestServices::ComicType;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kNight{0.05f, 0.05f, 0.11f, 1};
constexpr Color kSoftInk{0.80f, 0.84f, 0.95f, 1};
constexpr int kPanelsPerPart = 3;
constexpr Vector2 kPanelSize{600, 320};
constexpr int kOverMenuSortingOrder = 50;  // above the menu's windows

const char* TypeName(ComicType t) { return t == ComicType::end ? "end" : "start"; }
// Used both to register and to load, which keeps the two in step. Comic 2 of type start gives
// Comics/start_2.
std::string TemplatePath(int id, ComicType t) { return std::string("Comics/") + TypeName(t) + "_" + std::to_string(id); }

// A comic: its animation stand-in drives the timing; three panels a part, one above the
// other, each with its picture, a caption under them and the hint to tap at the end.
void BuildComic(GameObject& root, int id, ComicType type) {
    auto* control = root.AddComponent<ComicControl>();
    control->id = id;
    control->cType = type;
    auto* plot = root.AddComponent<SkeletonGraphic>();
    plot->skeletonName = std::string("Comic_") + TypeName(type) + "_" + std::to_string(id);
    plot->AnimationName = "0";

    GameObject* page = flow::Fill("Page", root.transform());
    flow::Paint(page, kNight, {}, true);  // the comic takes every touch from the scene below
    const bool opening = ComicMgr::IsOpening(id, type);
    // The opening comic has two parts of three panels, any other has one.
    const int partCount = opening ? 2 : 1;
    for (int p = 0; p < partCount; ++p) {
        std::vector<GameObject*> panels;
        for (int k = 0; k < kPanelsPerPart; ++k) {
            // Panel numbers run on across the parts: the last panel of the second part is 1 * 3 +
            // 2 = 5. The number goes into both the object's name and its picture name.
            int n = p * kPanelsPerPart + k;
            // The centres fall at 400, 60 and -280; with panels 320 high that leaves 20 between
            // them. The second part uses the same places as the first, so the parts would cover
            // each other if shown together.
            GameObject* panel = flow::Box("Panel" + std::to_string(n), page->transform(), kCentre,
                                          {0, 400 - 340.f * k}, kPanelSize);
            flow::Paint(panel, Color::white(), std::string("comic/") + TypeName(type) + "_" + std::to_string(id) + "_" +
                                                   std::to_string(n));
            panel->SetActive(false);
            panels.push_back(panel);
        }
        // One inner list for each part. Captions are pushed in the same loop, so parts and
        // captions share an index.
        control->parts.push_back(panels);
        // The first part's caption key is made from the type and id. The second part exists only
        // in the opening comic, so its key is fixed.
        std::string item = p == 0 ? std::string("key_comic_") + TypeName(type) + "_" + std::to_string(id)
                                  : "key_comic_opening_1";
        Text* caption = flow::SheetLabel("Caption" + std::to_string(p), page->transform(), item, kCentre, {0, -545},
                                         {640, 110}, 30);
        caption->gameObject()->SetActive(false);
        control->captions.push_back(caption->gameObject());
    }
    Text* hint = flow::SheetLabel("TapHint", page->transform(), "key_tapToContinue", kCentre, {0, -612}, {600, 40}, 26,
                                  kSoftInk);
    hint->gameObject()->SetActive(false);
    control->tapHint = hint->gameObject();
}

void BuildComicScene(Scene&) {
    // Over the menu (a chapter's start, a replay) the menu's camera and texts serve; in the
    // battle's or the loading scene's place the comic brings its own.
    const bool over = ComicMgr::LaidOver();
    if (!over) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->backgroundColor = kNight;
        flow::AddTextManager();
    }
    GameObject* canvas = GameObject::CreateWith<RectTransform>("ComicCanvas");
    auto* c = canvas->AddComponent<Canvas>();
    if (over) c->sortingOrder = kOverMenuSortingOrder;
    canvas->AddComponent<CanvasScaler>();

    GameObject* mgrObject = flow::Fill("ComicMgr", canvas->transform());
    auto* mgr = mgrObject->AddComponent<ComicMgr>();
    // Both lists are filled in id order, so a comic's id is its index in either of them.
    for (int id = 0; id < ComicMgr::kComicCount; ++id) {
        mgr->comicStartList.push_back(Resources::Load(TemplatePath(id, ComicType::start)));
        mgr->comicEndList.push_back(Resources::Load(TemplatePath(id, ComicType::end)));
    }
    auto* bgm = mgrObject->AddComponent<AudioSource>();
    bgm->clip = AudioClip::Load("Music/loading");
    bgm->loop = true;
    bgm->music = true;
    bgm->playOnAwake = true;
    mgr->bgm = bgm;
}

}  // namespace

void RegisterComicScene() {
    // The id and type are captured by value because the builder runs later, when the loop
    // variables are gone. Each comic id gets two templates, one for each type.
    for (int id = 0; id < ComicMgr::kComicCount; ++id)
        for (ComicType t : {ComicType::start, ComicType::end})
            Resources::Register(TemplatePath(id, t), [id, t](GameObject& root) { BuildComic(root, id, t); });
    SceneManager::Register(ComicMgr::kComicScene, kComicSceneName, BuildComicScene);
}

}  // namespace qv::scenes
