#pragma once
// A player who plays as a good player would, for the benches and the tests: each volley's
// angle is chosen by trying candidate aims on a cheap model of the bounces (circle casts
// against the real colliders of the board), super shots are fired when the board is full or a
// monster is close, and a spell is cast on the thickest cluster. The casual setting tries
// fewer aims, aims with a shakier hand and forgets its charges more often.
//
// Seeded and deterministic: its only randomness is the game's one random source, so the same
// level and seed give the same battle.
#include <cstdint>

#include "platform/engine/math.h"

class TestGameManager;

namespace qvbench {

struct PlayerSkill {
    int candidates = 25;    // aims tried per volley, spread over the legal fan
    int bounces = 6;        // bounces followed by the model
    float aimNoise = 0.5f;  // degrees of hand shake on the chosen aim
    bool useSuper = true;
    bool useSpell = true;
    int superBoard = 5;     // monsters on the board that make a super shot pay
    int spellCluster = 3;   // monsters under one spell that make it pay

    static PlayerSkill Reference() { return {}; }
    static PlayerSkill Casual() { return {7, 2, 4.f, true, true, 8, 4}; }
};

class ReferencePlayer {
public:
    explicit ReferencePlayer(PlayerSkill skill = PlayerSkill::Reference()) : skill_(skill) {}

    int volleys = 0;  // volleys and spells started
    int supers = 0;
    int spells = 0;

    // One frame of the player's hand: call before each engine frame.
    void Step(TestGameManager* gm);

    // The model's score of a shot along angle degrees (0 right, 90 straight up) from the aim
    // line's origin: the monsters the first bounces meet, the low and the weak ones weighted up.
    float ScoreAim(float degrees) const;

private:
    enum class State { Wait, Aimed, Released, SpellAimed };

    static bool CanAct(TestGameManager* gm);
    float BestAngle(float& bestScore) const;
    bool SpellTarget(qv::Vector3& at) const;
    int LiveMonsters(float& lowestY) const;
    void AimAt(float degrees);

    PlayerSkill skill_;
    State state_ = State::Wait;
    qv::Vector2 point_;
    int lastFailRound_ = -1;
    int spellRound_ = -1;
};

}  // namespace qvbench

namespace qvbench {

// The three players a bench can pick by name: "simple" (the speed figures' player: one aim at
// the lowest monster), "casual" and "reference".
enum class PlayerKind { Simple, Casual, Reference };
bool ParsePlayerKind(const char* name, PlayerKind& out);

// One of the three behind one face.
class AnyPlayer {
public:
    explicit AnyPlayer(PlayerKind kind);
    ~AnyPlayer();
    AnyPlayer(const AnyPlayer&) = delete;
    AnyPlayer& operator=(const AnyPlayer&) = delete;
    void Step(TestGameManager* gm);
    int Volleys() const;
    int Supers() const { return reference_.supers; }  // 0 for the simple player
    int Spells() const { return reference_.spells; }

private:
    PlayerKind kind_;
    struct Simple;
    Simple* simple_ = nullptr;
    ReferencePlayer reference_;
};

// How a battle already loaded ended.
struct BattleEnd {
    bool win = false, stall = false;
    int turns = 0, shots = 0, kills = 0;
    long frames = 0;
};

// Plays the loaded battle scene to its end at 60 fixed frames a second: a win, a loss, or a
// stall (no volley for 90 simulated seconds, or still running after maxMinutes).
BattleEnd PlayLoadedBattle(AnyPlayer& player, double maxMinutes = 30);

}  // namespace qvbench
