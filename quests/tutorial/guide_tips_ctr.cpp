#include "quests/tutorial/guide_tips_ctr.h"

#include "core/texts/language_id_record.h"
#include "core/texts/language_sheets.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr Vector2 kBubbleSize{620, 150};
constexpr Vector2 kHandSize{90, 90};
constexpr int kFontSize = 28;

RectTransform* RectOf(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

// The target's place on the screen through its own canvas (the battle's faces a camera),
// then the guide's own point under it.
bool PlaceOver(GameObject* hand, GameObject* target) {
    Canvas* canvas = target->transform()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const Camera* cam = root && root->renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera.get() : nullptr;
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, target->transform()->position());
    auto* parent = static_cast<RectTransform*>(hand->transform()->parent());
    Vector2 local;
    if (!parent || !RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, nullptr, local)) return false;
    hand->transform()->localPosition = Vector3(local.x, local.y, 0);
    return true;
}

std::string SheetLine(int line, std::string* font) {
    std::shared_ptr<const TutorialSheet> sheet = LanguageSheets::Tutorial(int(LanguageIDRecord::LanguageID));
    if (!sheet || line < 0 || size_t(line) >= sheet->dataArray.size()) return {};
    const TutorialData& row = sheet->dataArray[size_t(line)];
    if (font) *font = row.font;
    return row.content;
}

// The next whole character (UTF-8), so a half letter is never drawn.
size_t NextChar(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    return at;
}
}  // namespace

GuideTipsCtr* GuideTipsCtr::Build(Transform* canvas) {
    GameObject* root = GameObject::CreateWith<RectTransform>(kName, canvas);
    RectOf(root)->Stretch();
    auto* guide = root->AddComponent<GuideTipsCtr>();

    GameObject* bubble = GameObject::CreateWith<RectTransform>(kBubbleName, root->transform());
    RectTransform* b = RectOf(bubble);
    // Over the lower middle of the screen: clear of the top bar, the monsters' rows and the
    // buttons along the bottom.
    b->SetAnchors({0.5f, 0}, {0.5f, 0});
    b->SetSizeDelta(kBubbleSize);
    b->SetAnchoredPosition({0, 470});
    Image* bg = bubble->AddComponent<Image>();
    bg->sprite = "ui_window_panel";
    bg->color = Color{0.12f, 0.13f, 0.25f, 0.92f};
    bg->raycastTarget = false;
    GameObject* label = GameObject::CreateWith<RectTransform>("GuideText", bubble->transform());
    RectTransform* l = RectOf(label);
    l->Stretch();
    l->SetOffsetMin({24, 16});
    l->SetOffsetMax({-24, -16});
    Text* t = label->AddComponent<Text>();
    t->fontSize = kFontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    t->raycastTarget = false;

    GameObject* hand = GameObject::CreateWith<RectTransform>("GuideHand", root->transform());
    RectOf(hand)->SetSizeDelta(kHandSize);
    Image* h = hand->AddComponent<Image>();
    h->sprite = "ui_hand";
    h->raycastTarget = false;

    guide->bubble = bubble;
    guide->hand = hand;
    guide->text = t;
    root->SetActive(false);
    return guide;
}

void GuideTipsCtr::Show(int line, GameObject* target) {
    gameObject()->SetActive(true);
    if (line != line_) {
        line_ = line;
        std::string font;
        full_ = SheetLine(line, &font);
        if (Text* t = text.get()) {
            t->font = StaticTextLanguagePackageManager::kBuiltinFont;
            if (StaticTextLanguagePackageManager* m = StaticTextLanguagePackageManager::Instance.get())
                t->font = m->GetFont(font);
        }
        typed_.clear();
        shownChars_ = 0;
        clock_ = 0;
        if (Text* t = text.get()) t->text.clear();
    }
    target_ = target;
    if (GameObject* h = hand.get()) {
        h->SetActive(target != nullptr && PlaceOver(h, target));
    }
}

void GuideTipsCtr::Hide() {
    gameObject()->SetActive(false);
    target_.reset();
}

bool GuideTipsCtr::IsShown() const { return gameObject()->activeInHierarchy(); }

void GuideTipsCtr::ReloadLanguage() {
    const int line = line_;
    line_ = -1;
    if (line >= 0) Show(line, target_.get());
}

// Typed on unscaled time: a battle stopped by a window still shows its guide line.
void GuideTipsCtr::Update() {
    if (shownChars_ >= full_.size()) return;
    clock_ += Time::unscaledDeltaTime;
    while (clock_ >= kTypeSeconds && shownChars_ < full_.size()) {
        clock_ -= kTypeSeconds;
        shownChars_ = NextChar(full_, shownChars_);
    }
    typed_.assign(full_, 0, shownChars_);  // in place: no new string a frame while it types
    if (Text* t = text.get()) t->text = typed_;
}
