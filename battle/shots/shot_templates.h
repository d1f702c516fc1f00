#pragma once
// The shipped shot skills of the five heroes: each a hidden object with its skill, its normal
// and super shot templates and its hit effect, registered under the hero template's path
// ("Bullets/ArcaneBullet", ...). The game context keeps one live copy of each.
#include <string>
#include <vector>

namespace qv {
class GameObject;
}
class GameContext;

struct ShotDesign {
    const char* path;       // object template path, as the hero templates name it
    const char* skillName;  // the element
    const char* buff;       // the element buff asset; "" for none
    float r, g, b;          // the look of the shots
};

struct ShotTemplates {
    static constexpr int kShotLayer = 9;          // "Ball": passes monsters hidden in grass
    static constexpr float kShotRadius = 0.1f;
    static constexpr float kSuperShotRadius = 0.14f;
    static constexpr float kShotMass = 1;          // a launch force of 600 makes 12 units/s

    // In hero order 0 to 4.
    static const std::vector<ShotDesign>& Shots();
    static void Register();
    // Copies of the five templates under the context's object, hidden, as the context's
    // arcaneBulletPrefab .. stormBulletPrefab.
    static void AttachToContext(qv::GameObject& contextRoot, GameContext& gc);
    // A shot template (normal or super) under parent: body, collider, shot, look.
    static qv::GameObject* MakeShotTemplate(const std::string& name, qv::GameObject* parent, bool super, float r,
                                            float g, float b);
};
