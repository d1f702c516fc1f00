/*
 * Builds the object trees of four scenes in code and registers each builder with the scene manager
 * under an index and a name. Each builder starts with the camera and the text lookup; all but the
 * first scene then get a canvas, on which the labels and the progress bar hang. The builders only
 * create objects and fill in component fields: from there on the attached controllers run the
 * screens. The small helpers at the top narrow the shared flow widgets to centre-anchored
 * placement, so positions here are offsets from the middle of the parent.
 */
#include "scenes/flow/flow_scenes.h"

#include <string>

#include "core/flow/back_from_game_loading.h"
#include "core/flow/enter_game_loading.h"
#include "core/flow/enter_game_tips_ctr.h"
#include "core/texts/language_manager.h"
#include "core/flow/loading_controller.h"
#include "core/sounds/loading_sound_ctr.h"
#include "core/flow/logo_ctr.h"
#include "core/flow/logo_spine_ctr.h"
#include "core/flow/scene_mgr.h"
#include "core/texts/static_text_language_package_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {

constexpr Color kBackground{0.07f, 0.08f, 0.17f, 1};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kSoftInk{0.80f, 0.84f, 0.95f, 1};
constexpr Color kGold{0.98f, 0.74f, 0.20f, 1};
constexpr Color kTrack{0.16f, 0.18f, 0.32f, 1};

using flow::Rt;
constexpr Vector2 kCentre{0.5f, 0.5f};

// The loading screens place everything from the centre of its parent.
GameObject* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return flow::Box(name, parent, kCentre, pos, size);
}
GameObject* Stretched(const std::string& name, Transform* parent) { return flow::Fill(name, parent); }
// The final false leaves these images out of touch handling; windows that must catch touches pass
// true to Paint instead.
Image* Panel(GameObject* g, Color color, const std::string& sprite = {}) { return flow::Paint(g, color, sprite, false); }
Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size, int fontSize,
            Color color = kInk) {
    return flow::Label(name, parent, text, kCentre, pos, size, fontSize, color);
}

// A label whose text comes from the language sheets.
Text* LanguageLabel(const std::string& name, Transform* parent, const std::string& item, Vector2 pos, Vector2 size,
                    int fontSize, Color color = kInk) {
    // The label is created empty because its words belong to the selector, which is given the
    // sheet item's name.
    Text* t = Label(name, parent, "", pos, size, fontSize, color);
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

void MainCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    // This is the same colour as the canvas's Background panel, so a strip the canvas does not
    // cover looks no different.
    cam->AddComponent<Camera>()->backgroundColor = kBackground;
}

RectTransform* MainCanvas() {
    GameObject* g = GameObject::CreateWith<RectTransform>("Canvas");
    g->AddComponent<Canvas>();
    g->AddComponent<CanvasScaler>();
    // The background goes in before anything else, so whatever the builders add later is drawn
    // over it.
    Panel(Stretched("Background", g->transform()), kBackground);
    return Rt(g);
}

// The text lookup lives from the first scene on; a copy in a later scene removes itself.
void TextManager() { flow::AddTextManager(); }

// A bar filled from the left, without a handle.
Slider* LoadingBar(Transform* parent, Vector2 pos) {
    GameObject* root = Box("LoadingBar", parent, pos, {560, 34});
    Panel(Stretched("Background", root->transform()), kTrack);
    GameObject* area = Stretched("Fill Area", root->transform());
    GameObject* fill = Stretched("Fill", area->transform());
    Panel(fill, kGold);
    auto* slider = root->AddComponent<Slider>();
    slider->fillRect = Rt(fill);
    // The bar only displays progress: the player cannot drag it, and its value changes only from
    // code.
    slider->interactable = false;
    // Starts empty without firing change listeners.
    slider->SetValueWithoutNotify(0);
    return slider;
}

// The two logos differ in their art; their lines come from the sheets like every text.
GameObject* Logo(const std::string& name, Transform* parent, const std::string& skeleton) {
    GameObject* logo = Stretched(name, parent);
    // The emblem carries no words: the title is the sheet's, in the player's language.
    Panel(logo, Color::white(), "ui_logo_emblem")->preserveAspect = true;
    auto* spine = logo->AddComponent<SkeletonGraphic>();
    spine->skeletonName = skeleton;
    spine->AnimationName = "appear";
    logo->AddComponent<LogoSpineCtr>()->stand = "stand";
    LanguageLabel("Title", logo->transform(), "key_logoTitle", {0, 40}, {540, 150}, 96, kGold)->fontStyle = FontStyle::Bold;
    LanguageLabel("Subtitle", logo->transform(), "key_logoSubtitle", {0, -80}, {540, 60}, 36, kSoftInk);
    // Both logos fill the same holder and would overlap, so each is built inactive. LogoCtr
    // receives references to the two of them.
    logo->SetActive(false);
    return logo;
}

void BuildFirstScene(Scene&) {
    MainCamera();
    TextManager();
    // This scene has no canvas: it shows just the camera's colour while SceneMgr, told by
    // loadOnStart, moves things on.
    GameObject::Create("SceneMgr")->AddComponent<SceneMgr>()->loadOnStart = true;
}

void BuildLoadingScene(Scene&) {
    MainCamera();
    TextManager();
    RectTransform* canvas = MainCanvas();

    GameObject* logos = Box("Logo", canvas, {0, 230}, {580, 360});
    auto* logoCtr = logos->AddComponent<LogoCtr>();
    auto* logoSound = logos->AddComponent<AudioSource>();
    logoSound->clip = AudioClip::Load("Sound/logo");
    logoSound->playOnAwake = true;
    logoCtr->audioSource = logoSound;
    logoCtr->EnLogo = Logo("EnLogo", logos->transform(), "Logo_en");
    logoCtr->ZhLogo = Logo("ZhLogo", logos->transform(), "Logo_zh");

    // The lower part is stacked by hand. The label spans -330 to -270, the bar -387 to -353, the
    // progress text -450 to -400 and the hint -585 to -475, so a taller element needs its
    // neighbours moved too.
    LanguageLabel("LoadingLabel", canvas, "key_loading", {0, -300}, {600, 60}, 40);
    auto* loading = canvas->gameObject()->AddComponent<LoadingController>();
    loading->loadingProgress = LoadingBar(canvas, {0, -370});
    // The text starts at zero like the bar, so the two agree before the first update.
    loading->loadingProgressText = Label("ProgressText", canvas, "0/100", {0, -425}, {300, 50}, 30, kSoftInk);
    LanguageLabel("Hint", canvas, "key_loadingHint", {0, -530}, {640, 110}, 28, kSoftInk);

    // The looping music has its own object and source, apart from the logo's sound, so each can be
    // controlled alone.
    GameObject* sound = GameObject::Create("LoadingSound");
    auto* music = sound->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("Music/loading");
    music->loop = true;
    music->playOnAwake = true;
    sound->AddComponent<LoadingSoundCtr>();

    GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
}

// The bar and its percentage, shared by the two loading screens.
template <class Screen>
void TimedBar(RectTransform* canvas) {
    // Screen must be a component with loadingProgress and loadingProgressText members that accept
    // a Slider and a Text; the compiler checks this for each screen used.
    auto* screen = canvas->gameObject()->AddComponent<Screen>();
    screen->loadingProgress = LoadingBar(canvas, {0, -420});
    screen->loadingProgressText = Label("ProgressText", canvas, "9%", {0, -475}, {300, 50}, 30, kSoftInk);
}

void BuildEnterGameLoading(Scene&) {
    MainCamera();
    TextManager();
    RectTransform* canvas = MainCanvas();
    GameObject* tips = Box("Tips", canvas, {0, 120}, {640, 620});
    tips->AddComponent<EnterGameTipsCtr>();
    // The controller's own constant sets the count, so the children match it. Raising it also
    // calls for a new picture and caption: tip 2, for example, uses loading_tip_2 and
    // key_battleTip_2.
    for (int i = 0; i < EnterGameTipsCtr::kTipCount; ++i) {
        GameObject* tip = Stretched("Tip" + std::to_string(i), tips->transform());
        // Within the 620 high box the picture spans -90 to 270 and the caption -290 to -130, which
        // leaves 40 between them.
        Panel(Box("Picture", tip->transform(), {0, 90}, {520, 360}), Color::white(), "loading_tip_" + std::to_string(i));
        LanguageLabel("Caption", tip->transform(), "key_battleTip_" + std::to_string(i), {0, -210}, {620, 160}, 30);
    }
    TimedBar<EnterGameLoading>(canvas);
}

void BuildBackFromGameLoading(Scene&) {
    MainCamera();
    TextManager();
    RectTransform* canvas = MainCanvas();
    LanguageLabel("Label", canvas, "key_backToMenu", {0, 0}, {600, 80}, 40);
    TimedBar<BackFromGameLoading>(canvas);
}

}  // namespace

void RegisterFlowScenes() {
    // The indices must stay as they are, because other code loads scenes by number:
    // OpeningStoryStandIn asks for 3, the battle. Neither 3 nor 6, the comics, is registered here.
    SceneManager::Register(0, kFirstSceneName, BuildFirstScene);
    SceneManager::Register(1, kLoadingSceneName, BuildLoadingScene);
    SceneManager::Register(4, kEnterGameLoadingSceneName, BuildEnterGameLoading);
    SceneManager::Register(5, kBackFromGameLoadingSceneName, BuildBackFromGameLoading);
}

}  // namespace qv::scenes
