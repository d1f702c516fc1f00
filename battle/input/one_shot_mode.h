#pragma once
// The one-shot input variant: fewer, stronger shots and a guard line in front of the hero.
// The battle makes one and keeps it switched off; nothing in the game switches it on.
struct InputPhase;

namespace qv {
struct Collision2D;
}
class Bullet;

class OneShotMode {
public:
    int bAmount = 3;

    explicit OneShotMode(int amount = 3) : bAmount(amount) {}

    bool IsOneShotMode() const { return isOneShotMode; }
    // On: the shot pools become the one-shot pools; off: the normal ones. Either way the
    // next volley is of normal shots.
    void IsOneShotMode(bool on);
    void Init() {}
    // While on: the hero follows the finger sideways once the volley is out, else idles.
    void UpdateUserInteract(const InputPhase& input);
    // A shot touching the guard line plays a hit effect at the first contact.
    void CheckCollision(Bullet& shot, const qv::Collision2D& collision);
    // The hero's guard up at launch, down when the turn ends.
    void SetFangYuBlock(bool on);

private:
    bool isOneShotMode = false;
};
