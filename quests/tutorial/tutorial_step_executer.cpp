#include "quests/tutorial/tutorial_step_executer.h"

#include <algorithm>

#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/flow/game_state_viewer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "quests/tutorial/guide_mask.h"

using namespace qv;
using Step = TutorialManager::LessonStep;

namespace {
constexpr float kArmSeconds = 0.5f;        // a line's tap counts from then, once it is typed
constexpr float kMonsterMargin = 70;       // round the monsters' box
constexpr Vector2 kMinMonsterBox{260, 200};
constexpr float kControlMargin = 12;
constexpr float kWaitForMonsters = 3;      // a board still empty after this is shown as it is
constexpr float kWallInset = 105;  // the board's side walls
constexpr int kDemoMonster = 4;            // the spell is shown going onto the fifth monster
const char* const kPotionHintName = "PotionHintRing";

Vector2 ToScreen(Vector3 world) {
    Camera* cam = Camera::main();
    const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

// The living monsters' places on the screen, in spawn order.
std::vector<Vector2> MonsterPoints() {
    std::vector<Vector2> out;
    if (GridManager* grid = GridManager::instance.get())
        for (const auto& u : grid->enemyList)
            if (u && !u->isDead) out.push_back(ToScreen(u->transform()->position()));
    return out;
}

// The box round the monsters; with none, the board's middle (where they would stand).
Rect MonstersBox(const std::vector<Vector2>& points) {
    if (points.empty())
        return Rect{Screen::width / 2.f - kMinMonsterBox.x, Screen::height * 0.68f - kMinMonsterBox.y,
                    2 * kMinMonsterBox.x, 2 * kMinMonsterBox.y};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vector2 p : points) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    x0 -= kMonsterMargin, y0 -= kMonsterMargin, x1 += kMonsterMargin, y1 += kMonsterMargin;
    const Vector2 c{(x0 + x1) / 2, (y0 + y1) / 2};
    const float w = std::max(x1 - x0, kMinMonsterBox.x), h = std::max(y1 - y0, kMinMonsterBox.y);
    return Rect{c.x - w / 2, c.y - h / 2, w, h};
}

Vector2 HeroPoint() {
    HeroController* hero = HeroController::instance.get();
    return hero ? ToScreen(hero->transform()->position()) : Vector2{Screen::width / 2.f, Screen::height * 0.2f};
}

bool ModeTaken(const char* control) {
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm || !gm->CurMode()) return false;
    const std::string name = control ? control : "";
    if (name == "GZButton") return gm->superMode && gm->CurMode() == gm->superMode.get();
    if (name == "SpellButton") return gm->skillMode && gm->CurMode() == gm->skillMode.get();
    return false;
}
}  // namespace

void TutorialStepExecuter::Awake() {
    Current = this;
    guide = GuideTipsCtr::Build(transform());
}

void TutorialStepExecuter::Start() {
    TutorialManager::SceneStart(m_GameScene);
    if (m_GameScene != TutorialManager::Scene::Battle) return;
    const int value = TutorialManager::Value();
    if (!TutorialManager::LessonDueInThisBattle(value)) return;
    lesson_ = TutorialManager::LessonFor(value);
    if (!lesson_) return;
    lessonValue_ = value;
    step_ = -1;
    clock_ = 0;
    TutorialManager::IsGuideRun = true;
}

void TutorialStepExecuter::OnDestroy() {
    if (Current.get() == this) Current.reset();
    if (lesson_) AimLine::CloseTutorial = nullptr;
}

void TutorialStepExecuter::Update() {
    sinceLookup_ += Time::unscaledDeltaTime;
    TutorialManager::Poll(m_GameScene);
    if (m_GameScene == TutorialManager::Scene::Battle)
        UpdateLesson();
    else
        UpdateMenuGuide();
}

// Found once (inactive ones included) and kept; a control not in the scene yet is looked
// for again at most every kLookupSeconds, never every frame.
GameObject* TutorialStepExecuter::Control(const char* name) {
    auto it = controls_.find(name);
    if (it != controls_.end() && it->second) return it->second.get();
    if (it != controls_.end() && sinceLookup_ < kLookupSeconds) return nullptr;
    sinceLookup_ = 0;
    GameObject* found = nullptr;
    for (Transform* t : FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name == name) {
            found = t->gameObject();
            break;
        }
    controls_[name] = found ? Ref<GameObject>(found) : Ref<GameObject>();
    return found;
}

// What a touch at the control's middle would reach, the guide aside: the control itself (or
// a part of it), not a window lying over it.
bool TutorialStepExecuter::Reachable(GameObject* control, Rect at) {
    // The probe walks every canvas: a few times a second, and at once for a new control.
    probeClock_ += Time::unscaledDeltaTime;
    if (probed_.get() == control && probeClock_ < kProbeSeconds) return probedReachable_;
    probeClock_ = 0;
    probed_ = control;
    probedReachable_ = Probe(control, at);
    return probedReachable_;
}

bool TutorialStepExecuter::Probe(GameObject* control, Rect at) {
    const Transform* mine = transform();
    PointerEventData probe;
    probe.position = at.center();
    hits_.clear();
    EventSystem::RaycastAll(probe, hits_);
    for (const RaycastResult& hit : hits_) {
        GameObject* g = hit.gameObject.get();
        if (!g || g->transform()->IsChildOf(mine)) continue;
        return g == control || g->transform()->IsChildOf(control->transform());
    }
    return false;
}

void TutorialStepExecuter::UpdateMenuGuide() {
    GuideTipsCtr* g = guide.get();
    if (!g) return;
    const int value = TutorialManager::Value();
    // The first potion's hint asks for its slot first; the chapter's guide comes back after.
    const std::span<const TutorialManager::GuideTarget> steps = TutorialManager::GuideFor(m_GameScene, value);
    GameObject* potionHint = steps.empty() ? nullptr : Control(kPotionHintName);
    const bool hintFirst = potionHint && potionHint->activeInHierarchy();
    for (const TutorialManager::GuideTarget& step : hintFirst ? std::span<const TutorialManager::GuideTarget>{} : steps) {
        GameObject* control = Control(step.name);
        if (!control || !control->activeInHierarchy()) continue;
        const std::optional<Rect> at = GuideTipsCtr::ScreenRectOf(control);
        // A window over the control comes first: the guide waits without holding the screen.
        if (!at || !Reachable(control, *at)) break;
        g->Show(step.line, control);
        const Rect hole{at->x - kControlMargin, at->y - kControlMargin, at->width + 2 * kControlMargin,
                        at->height + 2 * kControlMargin};
        if (!g->Hole() || !(*g->Hole() == hole) || !g->MaskShown()) g->ShowMask(hole, true, true);
        return;
    }
    // Nothing to point at: the guide steps aside and the player goes on as usual.
    if (g->IsShown()) g->Hide();
}

// ---- the battle chapters ----

bool TutorialStepExecuter::LessonWantsControl() const {
    if (!lesson_ || step_ < 0) return false;
    const Step& s = lesson_->steps[size_t(step_)];
    return s.advance == Step::Advance::ControlTap && clock_ >= s.seconds;
}

const char* TutorialStepExecuter::LessonControl() const {
    return lesson_ && step_ >= 0 ? lesson_->steps[size_t(step_)].control : nullptr;
}

std::optional<Rect> TutorialStepExecuter::FocusRect(const Step& s) {
    switch (s.focus) {
        case Step::Focus::Monsters: return MonstersBox(MonsterPoints());
        case Step::Focus::Control: {
            // "A,B": the box round both.
            std::optional<Rect> r;
            const std::string names = s.control ? s.control : "";
            for (size_t at = 0; at <= names.size();) {
                const size_t end = std::min(names.find(',', at), names.size());
                const std::optional<Rect> one = GuideTipsCtr::ScreenRectOf(Control(names.substr(at, end - at).c_str()));
                if (one && r) {
                    const float x0 = std::min(r->x, one->x), y0 = std::min(r->y, one->y);
                    const float x1 = std::max(r->x + r->width, one->x + one->width), y1 = std::max(r->y + r->height, one->y + one->height);
                    r = Rect{x0, y0, x1 - x0, y1 - y0};
                } else if (one) {
                    r = one;
                }
                at = end + 1;
            }
            if (!r) return std::nullopt;
            return Rect{r->x - kControlMargin, r->y - kControlMargin, r->width + 2 * kControlMargin,
                        r->height + 2 * kControlMargin};
        }
        default: return std::nullopt;
    }
}

void TutorialStepExecuter::EnterStep(int step) {
    GuideTipsCtr* g = guide.get();
    step_ = step;
    clock_ = 0;
    handedBack_ = aimed_ = shrinking_ = false;
    pressedAt_ = -1;
    const Step& s = lesson_->steps[size_t(step)];
    if (s.event) GameAnalytics::Get().DesignEvent(s.event);
    if (!g) return;
    g->HideWidgets();
    const std::optional<Rect> hole = FocusRect(s);
    g->ShowMask(hole, false, true, s.dimAlpha);
    const bool handOnControl = s.advance == Step::Advance::ControlTap && s.show != Step::Show::SpellDemo;
    g->Show(s.line, handOnControl ? Control(s.control) : nullptr);
    g->ShowArrow(s.arrow);
    const std::vector<Vector2> monsters = MonsterPoints();
    const Vector2 centre = MonstersBox(monsters).center();
    const Vector2 hero = HeroPoint();
    switch (s.show) {
        case Step::Show::AimTrack: g->ShowTrack({hero, centre}, true); break;
        case Step::Show::BounceTrack: {
            // Off the side wall away from the monsters' side, onto them.
            const float wall = centre.x >= Screen::width / 2.f ? kWallInset : Screen::width - kWallInset;
            g->ShowTrack({hero, {wall, (hero.y + centre.y) / 2}, centre}, false);
            break;
        }
        case Step::Show::SpellDemo: {
            // The fifth monster; a smaller board shows the last one, an empty one its middle.
            const Vector2 to = monsters.empty() ? centre : monsters[std::min<size_t>(kDemoMonster, monsters.size() - 1)];
            const std::optional<Rect> button = GuideTipsCtr::ScreenRectOf(Control(s.control));
            g->ShowSpellDemo(button ? button->center() : hero, to);
            break;
        }
        default: break;
    }
}

void TutorialStepExecuter::NextStep() {
    if (step_ + 1 < int(lesson_->steps.size())) {
        EnterStep(step_ + 1);
        return;
    }
    EndLesson();
    TutorialManager::LessonFinished(lessonValue_);
}

void TutorialStepExecuter::EndLesson() {
    if (GuideTipsCtr* g = guide.get()) g->Hide();
    if (TestGameManager* gm = TestGameManager::instance.get(); gm && !gm->isWin && !gm->isLose) gm->isInteractable = true;
    AimLine::CloseTutorial = nullptr;
    lesson_.reset();
    step_ = -1;
}

void TutorialStepExecuter::UpdateLesson() {
    if (!lesson_) return;
    GuideTipsCtr* g = guide.get();
    TestGameManager* gm = TestGameManager::instance.get();
    // The battle over, or the chain moved on elsewhere: nothing is left to teach here.
    if (!g || !gm || gm->isWin || gm->isLose || TutorialManager::Value() != lessonValue_) {
        EndLesson();
        return;
    }
    clock_ += Time::unscaledDeltaTime;
    if (step_ < 0) {
        GameStateViewer* state = GameStateViewer::Instance();
        if (!state || state->gameState != GameState::Gaming) {
            clock_ = 0;
            return;
        }
        GridManager* grid = GridManager::instance.get();
        const bool monsters = grid && !grid->enemyList.empty();
        if (clock_ >= lesson_->startDelay && (monsters || clock_ >= lesson_->startDelay + kWaitForMonsters)) EnterStep(0);
        return;
    }
    const Step& s = lesson_->steps[size_t(step_)];
    GuideMask* mask = g->Mask();
    switch (s.advance) {
        case Step::Advance::Tap: {
            // Taps while the line is still typed do nothing.
            // The bubble shrinks away first; the next step comes when it is gone.
            if (g->Shrinking()) break;
            if (shrinking_) {
                shrinking_ = false;
                NextStep();
                break;
            }
            const bool armed = g->PoppedOut() && g->TypingFinished() && clock_ >= kArmSeconds;
            const bool tapped = mask && mask->TakeTap();
            if (armed && tapped) {
                g->ShowArrow(false);
                g->Shrink();
                shrinking_ = true;
            }
            break;
        }
        case Step::Advance::Timed:
            if (mask) mask->ForgetTaps();
            if (clock_ >= s.seconds) NextStep();
            break;
        case Step::Advance::ControlTap: {
            // A control that is not on screen cannot be pressed: the chapter goes on without it.
            if (GameObject* c = Control(s.control); !c || !c->activeInHierarchy()) {
                NextStep();
                break;
            }
            const bool open = clock_ >= s.seconds;
            if (mask) {
                mask->passHole = open;
                mask->ForgetTaps();
            }
            if (open && pressedAt_ < 0 && g->Hole())
                for (const Touch& t : Input::touches())
                    if (t.phase == TouchPhase::Began && g->Hole()->Contains(t.position)) pressedAt_ = clock_;
            // The button did its work; or it could not act (no charge), and the chapter goes
            // on all the same rather than hold the player at a button that does nothing.
            if (ModeTaken(s.control) || (pressedAt_ >= 0 && clock_ - pressedAt_ >= kNoEffectSeconds)) NextStep();
            break;
        }
        case Step::Advance::Aim:
            if (!handedBack_ && clock_ >= s.seconds) {
                handedBack_ = true;
                if (s.dimAlpha <= 0)
                    g->HideMask();
                else if (mask)
                    mask->raycastTarget = false;
                gm->isInteractable = true;
                Ref<TutorialStepExecuter> self(this);
                AimLine::CloseTutorial = [self] {
                    if (TutorialStepExecuter* e = self.get()) e->aimed_ = true;
                };
            }
            if (aimed_) NextStep();
            break;
    }
}
