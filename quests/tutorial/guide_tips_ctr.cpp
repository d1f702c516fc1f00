/*
 * Builds the tutorial guide's widgets in code and animates them: a bubble that types its line, a
 * pointing hand, a dim with a cut-out and arrow, a dotted track with a sliding finger, and a spell
 * demonstration. Callers pass screen positions, which Place converts to the local space of each
 * widget's parent. The Show methods set targets and restart clocks; Update then does the typing,
 * scaling and sliding frame by frame. The cut-out kept by ShowMask also positions the bubble and
 * the arrow, so ShowMask must come before ShowArrow. The finger and the demonstration share one
 * animation clock.
 */
#include "quests/tutorial/guide_tips_ctr.h"

#include <algorithm>
#include <cmath>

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
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "quests/tutorial/guide_mask.h"

using namespace qv;

namespace {
constexpr Vector2 kBubbleSize{620, 150};
constexpr Vector2 kHandSize{90, 90};
constexpr Vector2 kArrowSize{70, 70};
constexpr Vector2 kDotSize{18, 18};
constexpr Vector2 kLightSize{120, 120};
constexpr float kDefaultBubbleY = 470;
constexpr float kBubbleGap = 60;      // between the cut-out and the bubble
constexpr float kEdgeMargin = 10;     // the cut-out's bright edge round the hole
constexpr float kFingerSeconds = 1.4f;
constexpr float kDemoSeconds = 1.6f;
constexpr int kFontSize = 28;

// The cast is unchecked: pass only objects created with a RectTransform, as the ones built here
// are.
RectTransform* RectOf(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

GameObject* Picture(const char* name, Transform* parent, const char* sprite, Vector2 size) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
    RectOf(g)->SetSizeDelta(size);
    Image* image = g->AddComponent<Image>();
    image->sprite = sprite;
    // Pictures take no touches, so they can't block the mask or a control beneath them. They start
    // hidden, and whoever needs one switches it on.
    image->raycastTarget = false;
    g->SetActive(false);
    return g;
}

// A missing sheet or a line outside it, -1 included, gives an empty text and leaves font as it
// was.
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
    // Passes the lead byte, then every continuation byte, whose top bits are 10. From the start of
    // the two-byte é (C3 A9) the result is 2.
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// Eases in and out between 0 and 1: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp matters to
// Update, which passes negative values for a wait and values above 1 for a rest.
float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
}  // namespace

// Gives no value for a null target, one without a RectTransform, or one with no area on screen;
// Show then hides the hand.
std::optional<Rect> GuideTipsCtr::ScreenRectOf(const GameObject* target) {
    auto* rt = target ? dynamic_cast<RectTransform*>(target->transform()) : nullptr;
    if (!rt) return std::nullopt;
    Canvas* canvas = rt->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // The canvas's camera is used only when the root canvas is drawn through one; in other modes
    // the conversion gets null.
    const Camera* cam = root && root->renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera.get() : nullptr;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The limits start inside out so that the first corner replaces them. Taking extremes over all
    // four corners gives the upright box around a rotated target too.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector3& c : corners) {
        const Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, c);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Children are created from back to front, so the order of these blocks matters: the arrow and the
// hand come last to lie over the bubble. The root is left inactive until one of the Show methods
// switches it on.
GuideTipsCtr* GuideTipsCtr::Build(Transform* canvas) {
    GameObject* root = GameObject::CreateWith<RectTransform>(kName, canvas);
    RectOf(root)->Stretch();
    auto* guide = root->AddComponent<GuideTipsCtr>();

    // Drawn first: everything else of the guide lies over the dim.
    GameObject* maskObj = GameObject::CreateWith<RectTransform>(kMaskName, root->transform());
    RectOf(maskObj)->Stretch();
    GuideMask* mask = maskObj->AddComponent<GuideMask>();
    mask->color = Color{0, 0, 0, kDimAlpha};
    maskObj->SetActive(false);
    guide->mask_ = mask;
    GameObject* edge = Picture("GuideHoleEdge", root->transform(), "ui_guide_hole", {100, 100});
    edge->GetComponent<Image>()->type = Image::Type::Sliced;
    guide->holeEdge = edge;

    GameObject* trackObj = GameObject::CreateWith<RectTransform>("GuideTrack", root->transform());
    RectOf(trackObj)->Stretch();
    for (int i = 0; i < kTrackDots; ++i) {
        GameObject* dot = Picture("Dot", trackObj->transform(), "ui_guide_dot", kDotSize);
        // Dots stay active for good; the track object above them is what gets shown and hidden.
        // The demonstration's hand works the same way, while its light is switched by Update.
        dot->SetActive(true);
    }
    trackObj->SetActive(false);
    guide->track = trackObj;
    guide->finger = Picture("GuideFinger", root->transform(), "ui_hand", kHandSize);

    GameObject* demoObj = GameObject::CreateWith<RectTransform>("SpellDemo", root->transform());
    RectOf(demoObj)->Stretch();
    guide->demoLight = Picture("LightCircle", demoObj->transform(), "ui_guide_light", kLightSize);
    guide->demoHand = Picture("DemoHand", demoObj->transform(), "ui_hand", kHandSize);
    guide->demoHand->SetActive(true);
    demoObj->SetActive(false);
    guide->demo = demoObj;

    GameObject* bubble = GameObject::CreateWith<RectTransform>(kBubbleName, root->transform());
    RectTransform* b = RectOf(bubble);
    // Anchored to the middle of the bottom edge, so the y set here and in PlaceBubble is a height
    // above the bottom.
    b->SetAnchors({0.5f, 0}, {0.5f, 0});
    b->SetSizeDelta(kBubbleSize);
    b->SetAnchoredPosition({0, kDefaultBubbleY});
    Image* bg = bubble->AddComponent<Image>();
    bg->sprite = "ui_window_panel";
    bg->color = Color{0.12f, 0.13f, 0.25f, 0.92f};
    bg->raycastTarget = false;
    GameObject* label = GameObject::CreateWith<RectTransform>("GuideText", bubble->transform());
    RectTransform* l = RectOf(label);
    l->Stretch();
    // Insets of 24 at the sides and 16 above and below leave 572 by 118 for the text.
    l->SetOffsetMin({24, 16});
    l->SetOffsetMax({-24, -16});
    Text* t = label->AddComponent<Text>();
    t->fontSize = kFontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    t->raycastTarget = false;

    guide->arrow = Picture(kArrowName.c_str(), root->transform(), "ui_guide_arrow", kArrowSize);
    guide->hand = Picture("GuideHand", root->transform(), "ui_hand", kHandSize);
    guide->bubble = bubble;
    guide->text = t;
    root->SetActive(false);
    return guide;
}

// Returns false and leaves the widget where it was when it is null, has no parent or the point
// can't be converted. The parent must have a RectTransform, since that cast is unchecked.
bool GuideTipsCtr::Place(GameObject* g, Vector2 screen) const {
    auto* parent = g ? static_cast<RectTransform*>(g->transform()->parent()) : nullptr;
    Vector2 local;
    if (!parent || !RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, nullptr, local)) return false;
    g->transform()->localPosition = Vector3(local.x, local.y, 0);
    return true;
}

void GuideTipsCtr::Show(int line, GameObject* target) {
    gameObject()->SetActive(true);
    // Only a different line restarts the typing and the pop; repeating the current one just
    // updates the target and the hand.
    if (line != line_) {
        line_ = line;
        std::string font;
        full_ = SheetLine(line, &font);
        if (Text* t = text.get()) {
            // The built-in font stands in when there is no language manager to look one up.
            t->font = StaticTextLanguagePackageManager::kBuiltinFont;
            if (StaticTextLanguagePackageManager* m = StaticTextLanguagePackageManager::Instance.get())
                t->font = m->GetFont(font);
        }
        typed_.clear();
        shownChars_ = 0;
        clock_ = 0;
        if (Text* t = text.get()) t->text.clear();
        popClock_ = 0;
        if (GameObject* b = bubble.get()) b->transform()->localScale = Vector3(0.2f, 0.2f, 1);
    }
    // A negative line shows no bubble, which leaves the hand to point on its own.
    if (GameObject* b = bubble.get()) b->SetActive(line >= 0);
    // Here -1 means that no shrink is running, so a new Show cancels one in progress.
    shrinkClock_ = -1;
    target_ = target;
    if (GameObject* h = hand.get()) {
        const std::optional<Rect> r = ScreenRectOf(target);
        h->SetActive(r && Place(h, r->center()));
    }
}

void GuideTipsCtr::Shrink() {
    // Only starts the clock; Update does the shrinking and hides the bubble at the end. A hidden
    // bubble is left alone.
    if (bubble && bubble->activeSelf()) shrinkClock_ = 0;
}

void GuideTipsCtr::Hide() {
    shrinkClock_ = -1;
    HideWidgets();
    gameObject()->SetActive(false);
    target_.reset();
}

bool GuideTipsCtr::IsShown() const { return gameObject()->activeInHierarchy(); }

void GuideTipsCtr::ReloadLanguage() {
    const int line = line_;
    // Forgetting the line makes Show treat it as new, so its text and font are read again and
    // typed from the start.
    line_ = -1;
    if (line >= 0) Show(line, target_.get());
}

// Clear of the cut-out: above it when it is in the lower half of the screen, else below.
void GuideTipsCtr::PlaceBubble() {
    GameObject* b = bubble.get();
    if (!b) return;
    float y = kDefaultBubbleY;
    if (hole_) {
        const float h = kBubbleSize.y;
        // A cut-out from 200 to 300 in the lower half puts the bubble at 300 + 60 + 70 + 75 = 505,
        // leaving room for the arrow between them. One from 1000 to 1100 in the upper half gives
        // 1000 - 70 - 30 - 75 = 825.
        y = hole_->center().y < Screen::height / 2.f ? hole_->y + hole_->height + kBubbleGap + kArrowSize.y + h / 2
                                                     : hole_->y - kArrowSize.y - kBubbleGap / 2 - h / 2;
        // Keeps half the bubble's height plus 20 from the bottom of the screen and plus 140 from
        // the top.
        y = std::clamp(y, h / 2 + 20, Screen::height - h / 2 - 140);
    }
    RectOf(b)->SetAnchoredPosition({0, y});
}

void GuideTipsCtr::ShowMask(std::optional<Rect> hole, bool passHole, bool blocks, float alpha) {
    gameObject()->SetActive(true);
    GuideMask* m = mask_.get();
    if (!m) return;
    hole_ = hole;
    m->gameObject()->SetActive(true);
    m->color.a = alpha;
    m->raycastTarget = blocks;
    m->passHole = passHole;
    // Cleared first: if a corner can't be converted, the mask dims everything instead of keeping
    // the previous step's hole. hole_ stays in screen units, while the mask gets its own local
    // units.
    m->hole.reset();
    if (hole) {
        Vector2 a, b;
        auto* rt = RectOf(m->gameObject());
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {hole->x, hole->y}, nullptr, a) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {hole->x + hole->width, hole->y + hole->height},
                                                                     nullptr, b))
            m->hole = Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    }
    if (GameObject* e = holeEdge.get()) {
        e->SetActive(hole.has_value());
        if (hole) {
            RectOf(e)->SetSizeDelta({hole->width + 2 * kEdgeMargin, hole->height + 2 * kEdgeMargin});
            Place(e, hole->center());
        }
    }
    PlaceBubble();
}

void GuideTipsCtr::HideMask() {
    if (GuideMask* m = mask_.get()) {
        m->gameObject()->SetActive(false);
        // A tap left over from this mask must not be taken for an answer to the next one.
        m->ForgetTaps();
    }
    if (GameObject* e = holeEdge.get()) e->SetActive(false);
    if (GameObject* a = arrow.get()) a->SetActive(false);
    // Must come before PlaceBubble, which returns the bubble to its default height only when there
    // is no cut-out.
    hole_.reset();
    PlaceBubble();
}

bool GuideTipsCtr::MaskShown() const {
    const GuideMask* m = mask_.get();
    return m && m->gameObject()->activeInHierarchy();
}

// MaskShown has already ruled out a null mask_ when the right-hand side is read.
bool GuideTipsCtr::MaskBlocks() const { return MaskShown() && mask_->raycastTarget; }

// Just over the cut-out, pointing down at it; under it when the cut-out touches the top.
void GuideTipsCtr::ShowArrow(bool on) {
    GameObject* a = arrow.get();
    if (!a) return;
    a->SetActive(on && hole_);
    if (!on || !hole_) return;
    // On a screen 1280 high the limit is 1160: a cut-out ending at 1100 needs 1170 with the arrow,
    // so the arrow goes below and is turned by 180 degrees to point up.
    const bool below = hole_->y + hole_->height + kArrowSize.y > Screen::height - 120;
    const Vector2 at{hole_->center().x, below ? hole_->y - kArrowSize.y / 2 - 4 : hole_->y + hole_->height + kArrowSize.y / 2 + 4};
    Place(a, at);
    a->transform()->SetLocalEulerAngles({0, 0, below ? 180.f : 0.f});
}

void GuideTipsCtr::ShowTrack(const std::vector<Vector2>& path, bool withFinger) {
    GameObject* t = track.get();
    if (!t || path.size() < 2) return;
    gameObject()->SetActive(true);
    t->SetActive(true);
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).magnitude();
    Transform* dots = t->transform();
    for (int i = 0; i < dots->childCount() && total > 0; ++i) {
        // Each dot sits in the middle of an equal share of the path: three dots on a length of 300
        // stand at 50, 150 and 250.
        float d = (i + 0.5f) * total / float(dots->childCount());
        size_t leg = 1;
        // Whole legs are subtracted until the distance falls within one: on legs of 100 and 200,
        // the dot at 150 lies 50 into the second. The last leg is never passed, so rounding can't
        // run off the path.
        while (leg + 1 < path.size() && d > (path[leg] - path[leg - 1]).magnitude()) {
            d -= (path[leg] - path[leg - 1]).magnitude();
            ++leg;
        }
        const Vector2 a = path[leg - 1], b = path[leg];
        const float len = (b - a).magnitude();
        // A leg of no length would divide by zero, so its start point is used.
        Place(dots->GetChild(i)->gameObject(), len > 0 ? a + (b - a) * (std::min(d, len) / len) : a);
    }
    if (GameObject* f = finger.get()) {
        f->SetActive(withFinger);
        // The finger covers only the middle half of the first leg, showing the direction to drag
        // and not the whole route.
        const Vector2 dir = path[1] - path[0];
        fingerFrom_ = path[0] + dir * 0.25f;
        fingerTo_ = path[0] + dir * 0.75f;
        animClock_ = 0;
        Place(f, fingerFrom_);
    }
}

void GuideTipsCtr::HideTrack() {
    if (GameObject* t = track.get()) t->SetActive(false);
    if (GameObject* f = finger.get()) f->SetActive(false);
}

bool GuideTipsCtr::TrackShown() const { return track && track->activeInHierarchy(); }

void GuideTipsCtr::ShowSpellDemo(Vector2 from, Vector2 to) {
    GameObject* d = demo.get();
    if (!d) return;
    gameObject()->SetActive(true);
    d->SetActive(true);
    demoFrom_ = from;
    demoTo_ = to;
    animClock_ = 0;
    // The light stays at the target, so it is placed once; the hand moves and is placed by Update.
    if (GameObject* l = demoLight.get()) Place(l, to);
}

void GuideTipsCtr::HideSpellDemo() {
    if (GameObject* d = demo.get()) d->SetActive(false);
}

bool GuideTipsCtr::SpellDemoShown() const { return demo && demo->activeInHierarchy(); }

// Hides everything but the bubble.
void GuideTipsCtr::HideWidgets() {
    HideMask();
    HideTrack();
    HideSpellDemo();
    if (GameObject* h = hand.get()) h->SetActive(false);
}

// Typed and animated on unscaled time: a battle stopped by a window still shows its guide.
void GuideTipsCtr::Update() {
    if (popClock_ < kPopOutSeconds) {
        popClock_ += Time::unscaledDeltaTime;
        // Exponential ease-out from a fifth of the size.
        const float t = std::min(popClock_ / kPopOutSeconds, 1.f);
        // Half-way through the time the scale is already about 0.98. The curve alone would stop
        // just short of full size, so the end is set to exactly 1.
        const float k = 0.2f + 0.8f * (t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t));
        if (GameObject* b = bubble.get()) b->transform()->localScale = Vector3(k, k, 1);
    }
    if (shownChars_ < full_.size()) {
        clock_ += Time::unscaledDeltaTime;
        // A long frame types several characters at once, and the unused remainder of the time
        // carries over to the next frame.
        while (clock_ >= kTypeSeconds && shownChars_ < full_.size()) {
            clock_ -= kTypeSeconds;
            shownChars_ = NextChar(full_, shownChars_);
        }
        typed_.assign(full_, 0, shownChars_);  // in place: no new string a frame while it types
        if (Text* t = text.get()) t->text = typed_;
    }
    if (shrinkClock_ >= 0) {
        shrinkClock_ += Time::unscaledDeltaTime;
        const float t = std::min(shrinkClock_ / kShrinkSeconds, 1.f);
        // Starts slowly: half-way through, the bubble still has 0.875 of its size. This runs after
        // the pop, so its scale wins when both are active.
        const float k = 1 - t * t * t;  // ease-in
        if (GameObject* b = bubble.get()) b->transform()->localScale = Vector3(k, k, 1);
        if (t >= 1) {
            shrinkClock_ = -1;
            if (GameObject* b = bubble.get()) b->SetActive(false);
            // Gone: the next line is typed from the start, even the same one.
            line_ = -1;
            full_.clear();
            typed_.clear();
            shownChars_ = 0;
            if (Text* tx = text.get()) tx->text.clear();
        }
    }
    const bool sliding = finger && finger->activeSelf();
    const bool demoing = demo && demo->activeSelf();
    if (!sliding && !demoing) return;
    animClock_ += Time::unscaledDeltaTime;
    if (sliding) {
        // The slide takes the first 80 percent of the 1.4 seconds; the finger then rests at the
        // end for 0.28 seconds before starting over.
        const float t = std::fmod(animClock_, kFingerSeconds) / kFingerSeconds;
        Place(finger.get(), fingerFrom_ + (fingerTo_ - fingerFrom_) * Smooth(t / 0.8f));
    }
    if (demoing) {
        // Press on the spell button, go to the monster, light it up.
        const float t = std::fmod(animClock_, kDemoSeconds);
        GameObject* h = demoHand.get();
        // The hand shrinks to 0.8 within 0.3 seconds and stays pressed. It waits at the start
        // until 0.6, arrives at 1.2, and the light then shows until the loop restarts at 1.6.
        const float press = 1 - 0.2f * Smooth(t / 0.3f);
        h->transform()->localScale = Vector3(press, press, 1);
        Place(h, demoFrom_ + (demoTo_ - demoFrom_) * Smooth((t - 0.6f) / 0.6f));
        if (GameObject* l = demoLight.get()) l->SetActive(t >= 1.2f);
    }
}
