/*
 * Plays battles through touch input and runs a loaded one to its end. ReferencePlayer works as a
 * small state machine: one step presses at a chosen point, the next lifts the finger, and one more
 * passes idle before the board is looked at again. The point comes from scoring candidate angles
 * with circle casts, or from the monster with the most others around it for a spell. AnyPlayer
 * forwards to this player or the simple one, and PlayLoadedBattle alternates its Step with one
 * engine frame until a win, a loss or a stall.
 */
#include "reference_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/level_result.h"
#include "battle_play.h"
#include "platform/engine/engine.h"

#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/input/combat_mode.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "levelflow/skill_buttons/skill_buttons.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/camera.h"

namespace qvbench {

using namespace qv;

namespace {

constexpr float kMinAngle = 8, kMaxAngle = 172;  // the fan a shot can leave by
constexpr float kSpellRadius = 1.6f;              // world units a spell reaches around its point
constexpr float kCloseRows = 2.6f;                // a monster this near the hero is a danger

// Scoring and pressing both start from this point, so the angle scored is the angle aimed. Without
// an aim line it falls back to the hero, then to the world origin.
Vector2 AimOrigin(TestGameManager* gm) {
    if (gm && gm->aimLine) {
        Vector3 o = gm->aimLine->transform()->position();
        return {o.x, o.y};
    }
    HeroController* hero = HeroController::instance.get();
    Vector3 p = hero ? hero->transform()->position() : Vector3::zero();
    return {p.x, p.y};
}

bool Targetable(const BaseUnit* u) { return u && !u->isDead && !u->IsInGrass(); }

}  // namespace

// The manager must not be null here. A missing BulletsManager counts as not shooting.
bool ReferencePlayer::CanAct(TestGameManager* gm) {
    BulletsManager* shots = BulletsManager::instance.get();
    return gm->isInteractable && !gm->IsUserInteractFinished && !gm->IsEnemyTurnRunning() && !gm->isWin &&
           !gm->isLose && !(shots && shots->isShooting);
}

// With no live monster the count is 0 and lowestY stays at 1e9, so read it together with the
// count.
int ReferencePlayer::LiveMonsters(float& lowestY) const {
    int n = 0;
    lowestY = 1e9f;
    if (GridManager* grid = GridManager::instance.get())
        for (const auto& u : grid->enemyList) {
            if (!u || u->isDead) continue;
            ++n;
            lowestY = std::min(lowestY, u->transform()->position().y);
        }
    return n;
}

// Returns -1 for an aim the battle would refuse, 0 for a legal one that meets no monster, and more
// the better it is. A monster met on two bounces counts twice.
float ReferencePlayer::ScoreAim(float degrees) const {
    TestGameManager* gm = TestGameManager::instance.get();
    const Vector2 start = AimOrigin(gm);
    const float rad = degrees * kDeg2Rad;
    Vector2 o = start, d(std::cos(rad), std::sin(rad));
    const float r = CombatMode::kAimRadius;
    // This setting is shared by the whole game, so it is put back at the end. The loop therefore
    // leaves by break, never by return.
    const bool startIn = Physics2D::queriesStartInColliders;
    Physics2D::queriesStartInColliders = false;
    float score = 0;
    for (int b = 0; b <= skill_.bounces; ++b) {
        RaycastHit2D hit = Physics2D::CircleCast(o, r, d, Physics2D::Infinity, CombatMode::kAimLayerMask);
        if (!hit) break;
        // The battle refuses a first leg that ends below the hero's line.
        if (b == 0 && hit.centroid.y < start.y + r) {
            score = -1;
            break;
        }
        // The collider may sit on a child of the unit. Anything without a live unit, such as a
        // wall, scores nothing and just reflects the shot.
        BaseUnit* u = hit.collider->gameObject()->GetComponentInParent<BaseUnit>();
        if (u && !u->isDead) {
            const float height = std::max(0.f, u->transform()->position().y - start.y);
            // Runs from 4 at the hero's line down to 1 at 8 units or more above it; a monster 2
            // units up gives 1 + 3 * 0.75 = 3.25.
            const float danger = 1 + 3 * std::max(0.f, 1 - height / 8);
            const float weak = u->currenthp <= 30 ? 0.5f : 0;
            // Later bounces count less, as the model drifts from the real flight. That monster
            // with 30 hp or less, met on bounce 2, adds 3.75 / 1.7, about 2.2.
            score += (danger + weak) / (1 + 0.35f * float(b));
        }
        d = Vector2::Reflect(d, hit.normal).normalized();
        // Starts the next cast slightly off the surface, so it doesn't meet the same collider
        // again at once.
        o = hit.centroid + hit.normal * 0.02f;
        if (d.y < 0 && o.y < start.y + 0.5f) break;  // back to the hero's line: the volley ends
    }
    Physics2D::queriesStartInColliders = startIn;
    return score;
}

// A later angle must win by more than 1e-4, so ties keep the earlier one. When every aim is
// refused the answer stays 90, straight up, with a score of -1.
float ReferencePlayer::BestAngle(float& bestScore) const {
    const int n = std::max(1, skill_.candidates);
    float best = 90;
    bestScore = -1;
    auto consider = [&](float a) {
        float s = ScoreAim(a);
        if (s > bestScore + 1e-4f) {
            bestScore = s;
            best = a;
        }
    };
    // Each candidate is the middle of its slice: 25 of them give slices of 6.56 degrees, from
    // 11.28 to 168.72.
    const float step = (kMaxAngle - kMinAngle) / float(n);
    for (int i = 0; i < n; ++i) consider(kMinAngle + step * (float(i) + 0.5f));
    // A finer look around the best of the fan.
    if (n >= 12) {
        // Copied because consider moves best during the loop, and the offsets must stay around the
        // one centre.
        const float centre = best;
        for (float f : {-0.5f, -0.25f, 0.25f, 0.5f}) consider(std::clamp(centre + f * step, kMinAngle, kMaxAngle));
    }
    return best;
}

// The centre must be targetable and inside the cast zone, but its neighbours only alive, so those
// in grass count too. The out point may be written even when the result is false.
bool ReferencePlayer::SpellTarget(Vector3& at) const {
    GridManager* grid = GridManager::instance.get();
    if (!grid) return false;
    int bestCount = 0;
    for (const auto& c : grid->enemyList) {
        if (!Targetable(c.get())) continue;
        Vector3 p = c->transform()->position();
        if (!SkillMode::InCastZone(p)) continue;
        // The centre counts itself, so a spellCluster of 3 needs two neighbours.
        int count = 0;
        for (const auto& u : grid->enemyList)
            if (u && !u->isDead && Vector3::Distance(u->transform()->position(), p) <= kSpellRadius) ++count;
        if (count > bestCount) {
            bestCount = count;
            at = p;
        }
    }
    return bestCount >= skill_.spellCluster;
}

// Presses 3 world units from the origin along the angle. The screen point is kept because the
// release must lift at the same spot.
void ReferencePlayer::AimAt(float degrees) {
    TestGameManager* gm = TestGameManager::instance.get();
    const Vector2 o = AimOrigin(gm);
    const float rad = degrees * kDeg2Rad;
    Vector3 w(o.x + 3 * std::cos(rad), o.y + 3 * std::sin(rad), 0);
    Camera* cam = Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(w) : Vector3::zero();
    point_ = {s.x, s.y};
    Input::FeedDown(0, point_);
}

void ReferencePlayer::Step(TestGameManager* gm) {
    switch (state_) {
        case State::Wait: {
            if (!CanAct(gm)) break;
            // A spell mode left open (its point missed the cast zone) is closed again.
            if (gm->CurMode() == gm->skillMode.get() && !gm->skillMode->IsCasting()) {
                // If the button doesn't close the mode, it is switched by hand. Either way this
                // step ends without a shot.
                if (auto* b = SkillButtonPointerDownTrigger::Instance.get()) b->OnClick();
                if (gm->CurMode() == gm->skillMode.get()) gm->switchToNormalMode();
                break;
            }
            const bool normal = gm->CurMode() == gm->normalMode.get();
            float lowest = 0;
            const int live = LiveMonsters(lowest);
            const float heroY = AimOrigin(gm).y;
            const bool danger = live > 0 && lowest - heroY < kCloseRows;
            auto* spell = SkillButtonPointerDownTrigger::Instance.get();
            Vector3 at;
            if (normal && skill_.useSpell && spell && !spell->isLock && spell->CanUse() &&
                spellRound_ != gm->currentRound && SpellTarget(at)) {
                // Noted before the click, so a click that opens no spell mode isn't repeated this
                // round and the step goes on to an ordinary shot.
                spellRound_ = gm->currentRound;
                spell->OnClick();
                if (gm->CurMode() == gm->skillMode.get()) {
                    Camera* cam = Camera::main();
                    Vector3 s = cam ? cam->WorldToScreenPoint(at) : Vector3::zero();
                    point_ = {s.x, s.y};
                    Input::FeedDown(0, point_);
                    ++spells;
                    // A spell counts as a volley too, which keeps PlayLoadedBattle from taking the
                    // round for a stall.
                    ++volleys;
                    state_ = State::SpellAimed;
                    break;
                }
            }
            auto* super = NewGuoZaiBtn::Instance.get();
            if (normal && skill_.useSuper && super && !super->isLock && super->CanUse() &&
                (live >= skill_.superBoard || danger)) {
                // No break follows: the same step goes on to aim, so the shot leaves in the mode
                // just entered.
                super->Press();
                if (gm->CurMode() == gm->superMode.get()) ++supers;
            }
            float score = 0;
            // After a refused aim the same search could pick the same angle again, so the rest of
            // the round shoots near straight up.
            float angle = lastFailRound_ == gm->currentRound ? 90.f : BestAngle(score);
            if (skill_.aimNoise > 0) angle += Random::Range(-skill_.aimNoise, skill_.aimNoise);
            // Clamped after the shake, which could push 170 + 4 past the fan's edge at 172.
            AimAt(std::clamp(angle, kMinAngle, kMaxAngle));
            state_ = State::Aimed;
            break;
        }
        case State::Aimed: {
            // Legality is read one step after the press, once an engine frame has had the chance
            // to update the line. A refused aim still lifts the finger but counts no volley.
            AimLine* line = gm->aimLine.get();
            const bool legal = line && line->IsDirLegal();
            if (!legal) lastFailRound_ = gm->currentRound;
            Input::FeedUp(0, point_);
            if (legal) ++volleys;
            state_ = State::Released;
            break;
        }
        case State::SpellAimed:
            Input::FeedUp(0, point_);
            state_ = State::Released;
            break;
        case State::Released:
            // An idle step, so the frame that handles the release has run before CanAct looks at
            // the battle again.
            state_ = State::Wait;
            break;
    }
}

}  // namespace qvbench


namespace qvbench {

// Defined here so the header needs only its name. The destructor deletes it and so must stay below
// this line.
struct AnyPlayer::Simple : Player {};

// A null name is treated as empty and matches nothing. On false, out is left as it was.
bool ParsePlayerKind(const char* name, PlayerKind& out) {
    const std::string n = name ? name : "";
    if (n == "simple") out = PlayerKind::Simple;
    else if (n == "casual") out = PlayerKind::Casual;
    else if (n == "reference") out = PlayerKind::Reference;
    else return false;
    return true;
}

// reference_ is built for the simple player as well but never stepped, so its super and spell
// counts stay 0.
AnyPlayer::AnyPlayer(PlayerKind kind)
    : kind_(kind), reference_(kind == PlayerKind::Casual ? PlayerSkill::Casual() : PlayerSkill::Reference()) {
    if (kind == PlayerKind::Simple) simple_ = new Simple();
}

AnyPlayer::~AnyPlayer() { delete simple_; }

void AnyPlayer::Step(TestGameManager* gm) {
    if (simple_) simple_->Step(gm);
    else reference_.Step(gm);
}

int AnyPlayer::Volleys() const { return simple_ ? simple_->volleys : reference_.volleys; }

BattleEnd PlayLoadedBattle(AnyPlayer& player, double maxMinutes) {
    constexpr double kDt = 1.0 / 60;
    constexpr long kInputFallbackFrames = 600;
    constexpr long kStallFrames = 60L * 90;
    BattleEnd end;
    // 30 minutes give 108,000 frames.
    const long maxFrames = long(maxMinutes * 60 * 60);
    long frames = 1, lastVolleyFrame = 0;
    int lastVolleys = 0;
    bool inputOpened = false;
    TestGameManager* gm = nullptr;
    for (; frames < maxFrames; ++frames) {
        // Looked up afresh each time, as the frame just run may have ended the scene.
        gm = TestGameManager::instance.get();
        if (!gm || gm->isWin || gm->isLose) break;
        if (player.Volleys() != lastVolleys) {
            lastVolleys = player.Volleys();
            lastVolleyFrame = frames;
        } else if (frames - lastVolleyFrame > kStallFrames) {
            end.stall = true;
            break;
        }
        // The battle screen's intro opens the input; a scene without it never would.
        if (!gm->isInteractable && !inputOpened && frames >= kInputFallbackFrames) gm->isInteractable = true;
        // Latched: once input has been open, a later close is the game's own and the fallback
        // leaves it alone.
        if (gm->isInteractable) inputOpened = true;
        // The hand moves before the frame, so that frame sees the touch.
        player.Step(gm);
        Engine::Frame(kDt);
    }
    gm = TestGameManager::instance.get();
    end.win = gm && gm->isWin;
    // Running out of frames or losing the manager also counts as a stall; only a win or a loss
    // doesn't.
    if (!end.win && !(gm && gm->isLose)) end.stall = true;
    BulletsManager* shots = BulletsManager::instance.get();
    end.turns = gm ? gm->currentRound : 0;
    end.shots = shots ? shots->shotsFired : 0;
    end.kills = gm && gm->currentLevelResult ? gm->currentLevelResult->killedEnemies : 0;
    end.frames = frames;
    return end;
}

}  // namespace qvbench
