/*
 * Builds the shot skills in code and hands them to the game context. Register ties a builder to
 * the path of each row in Shots(); that builder, BuildShotSkill, assembles the skill from a spark
 * and two shots made by MakeShotTemplate. AttachToContext later loads the same paths and stores
 * hidden copies in the context's fields, so Register has to run before it. The row order of
 * Shots() joins the two ends: row i fills slot i.
 */
#include "battle/shots/shot_templates.h"

#include <memory>

#include "battle/buffs/buff_assets.h"
#include "battle/shots/bullet.h"
#include "battle/shots/bullet_skill.h"
#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {
const std::string kBattleLayer = "battle";

// No friction and full bounce: a shot keeps its speed off every wall and monster.
std::shared_ptr<PhysicsMaterial2D> ShotMaterial() {
    // Made on the first call and then shared by all shot colliders, so changing this one object
    // would change the bounce of all of them.
    static auto m = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0, 1});
    return m;
}

void BuildShotSkill(GameObject& root, const ShotDesign& d) {
    auto* skill = root.AddComponent<BulletSkill>();
    skill->skillName = d.skillName;
    // The test reads the first character, so buff must point to a string, even an empty one; for
    // an empty name skill->buff keeps its default.
    if (*d.buff) skill->buff = BuffAssets::Get(d.buff);
    // The menu writes the hero's values before a battle; these are the hero template's own.
    skill->magazine = 6;
    skill->Damage = 4;
    // The spark at every monster hit, copied by the effect pool.
    GameObject* spark = GameObject::Create("HitSpark", root.transform());
    spark->SetActive(false);
    auto* s = spark->AddComponent<SpriteRenderer>();
    // Picture names grow from the skill name: "fire" gives shots/fire for the normal shot, then
    // shots/fire_spark, shots/fire_super and shots/fire_halo.
    const std::string art = std::string("shots/") + d.skillName;
    s->sprite = art + "_spark";
    s->size = {0.36f, 0.36f};
    s->color = Color(1, 1, 1, 0.9f);
    s->sortingLayerName = kBattleLayer;
    s->sortingOrder = 20;
    GameObject* normal = ShotTemplates::MakeShotTemplate("Ball", &root, false, d.r, d.g, d.b);
    GameObject* super = ShotTemplates::MakeShotTemplate("SuperBall", &root, true, d.r, d.g, d.b);
    // The shots wear their element's pictures; the colours stay for what tints by element.
    normal->GetComponent<SpriteRenderer>()->sprite = art;
    normal->GetComponent<SpriteRenderer>()->color = Color::white();
    super->GetComponent<SpriteRenderer>()->sprite = art + "_super";
    if (Transform* halo = super->transform()->Find("halo"))
        if (auto* h = halo->gameObject()->GetComponent<SpriteRenderer>()) h->sprite = art + "_halo", h->color = Color::white();
    normal->GetComponent<Bullet>()->hitEffect = spark;
    super->GetComponent<Bullet>()->hitEffect = spark;
    skill->bulletsPrefab = normal;
    skill->superBulletPrefab = super;
}
}  // namespace

const std::vector<ShotDesign>& ShotTemplates::Shots() {
    // AttachToContext pairs these rows by index with its own array of five context fields.
    // Reordering rows puts a skill in another hero's field, and a sixth row needs a sixth slot
    // there, or the index runs past the array.
    static const std::vector<ShotDesign> shots = {
        {"Bullets/ArcaneBullet", "arcane", "", 0.75f, 0.45f, 1.0f},
        {"Bullets/FireBullet", "fire", "fire", 1.0f, 0.55f, 0.15f},
        {"Bullets/LightningBullet", "lightning", "lightning", 1.0f, 0.95f, 0.3f},
        {"Bullets/HanbingBullet", "ice", "ice", 0.45f, 0.85f, 1.0f},
        {"Bullets/StormBullet", "storm", "storm", 0.55f, 1.0f, 0.65f},
    };
    return shots;
}

GameObject* ShotTemplates::MakeShotTemplate(const std::string& name, GameObject* parent, bool super, float r, float g,
                                            float b) {
    GameObject* shot = GameObject::Create(name, parent ? parent->transform() : nullptr);
    shot->layer = kShotLayer;
    // Copies start hidden: a shot shows only in flight.
    shot->SetActive(false);
    // A kinematic body ignores forces, so a launch force moves the shot only once the body has
    // been made dynamic.
    auto* body = shot->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    body->mass = kShotMass;
    body->gravityScale = 0;
    body->freezeRotation = true;
    body->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
    auto* circle = shot->AddComponent<CircleCollider2D>();
    circle->radius = super ? kSuperShotRadius : kShotRadius;
    circle->sharedMaterial = ShotMaterial();
    shot->AddComponent<Bullet>();
    auto* look = shot->AddComponent<SpriteRenderer>();
    // The picture is 1.2 times as wide as the collider: radius 0.1 gives a side of 0.24, and the
    // super radius 0.14 gives 0.336, with a halo of about 0.54.
    float side = 2.4f * circle->radius;
    look->size = {side, side};
    look->color = super ? Color(1, 1, 1, 1) : Color(r, g, b, 1);
    look->sortingLayerName = kBattleLayer;
    look->sortingOrder = 12;
    if (super) {
        // The super shot wears the element's colour as a halo.
        GameObject* halo = GameObject::Create("halo", shot->transform());
        // BuildShotSkill finds this child by the name "halo" to give it its picture, so the two
        // names must match. As a child it shows and hides with the shot, one sorting step below
        // it.
        auto* h = halo->AddComponent<SpriteRenderer>();
        h->size = {side * 1.6f, side * 1.6f};
        h->color = Color(r, g, b, 0.7f);
        h->sortingLayerName = kBattleLayer;
        h->sortingOrder = 11;
    }
    return shot;
}

void ShotTemplates::Register() {
    // The lambda holds its own copy of the row, since it runs later, when the template is built.
    for (const ShotDesign& d : Shots()) Resources::Register(d.path, [d](GameObject& root) { BuildShotSkill(root, d); });
}

void ShotTemplates::AttachToContext(GameObject& contextRoot, GameContext& gc) {
    Ref<GameObject>* slots[] = {&gc.arcaneBulletPrefab, &gc.fireBulletPrefab, &gc.lightningBulletPrefab,
                                &gc.hanbingBulletPrefab, &gc.stormBulletPrefab};
    const auto& shots = Shots();
    for (size_t i = 0; i < shots.size(); ++i) {
        const Prefab* p = Resources::Load(shots[i].path);
        // A path without a template is logged and skipped; its context field keeps what it held,
        // and the other rows still load.
        if (!p) {
            Log::Error(std::string("ShotTemplates: ") + shots[i].path + " is not registered");
            continue;
        }
        GameObject* g = Instantiate(p, contextRoot.transform());
        g->SetActive(false);
        *slots[i] = g;
    }
}
