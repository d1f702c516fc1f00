#include "battle/board/grid_manager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "battle/board/board_views.h"
#include "battle/board/stub_unit.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_boss_unit.h"
#include "battle/units/coin_carrier.h"
#include "battle/units/fenlie_unit.h"
#include "battle/units/obstacle_unit.h"
#include "battle/units/treasure_chest_unit.h"
#include "core/context/game_context.h"
#include "core/levels/chest_mob_mgr.h"
#include "core/util/tavrin_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {
constexpr int kEnergyPerOrb = 5;
constexpr int kFirstOrbLevel = 4;  // highest unlocked level from which kills give orbs

HitEffectManager* Fx() { return HitEffectManager::instance.get(); }

}  // namespace

// ---- creation ----

void GridManager::Awake() {
    if (GridManager* live = instance.get(); live && live != this && !live->destroyRequested()) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    stubMobList.clear();
    enemyList.clear();
    enemies = MakeContainer("enemies");
    grasses = MakeContainer("grasses");
}

void GridManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

GameObject* GridManager::MakeContainer(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    if (borderAnchor) g->transform()->SetPosition(borderAnchor->position());
    else Log::Warning("GridManager: no board anchor, the board stands at the origin");
    return g;
}

float GridManager::CellSize() const {
    TestGameManager* gm = TestGameManager::instance.get();
    return gridDistanceFactor * (gm ? gm->globalMobScale : TestGameManager::kDefaultGlobalMobScale);
}

Vector3 GridManager::CellPosition(int row, int col) const {
    float c = CellSize();
    return {c * float(col), -c * float(row), 0};
}

// ---- the level row ----

void GridManager::InitGrid(const LvItem& it) {
    // The row's own reading keeps a faulty row playable; only a row without rounds has none.
    try {
        mobDeploy = it.GetMobDeployFromOne();
    } catch (const std::exception& e) {
        Log::Error(std::string("GridManager: the level has no rounds: ") + e.what());
        mobDeploy.clear();
    }
    preSpawnedMobs = it.GetPreSpawnMobs();
    grassConfig = getRandomGrassMap();
    currentRound = 0;
    totalRound = int(mobDeploy.size());
    timeEffectPrefab = Resources::Load(kTimeEffectPath);
}

// ---- grass ----

int GridManager::FindResult(float v, const RandTable& randTable) {
    for (const RandRange& r : randTable)
        if (v >= r.a && v < r.b) return r.value;
    return -1;
}

std::array<std::array<int, GridManager::COL>, GridManager::ROW> GridManager::getRandomGrassMap() const {
    std::array<std::array<int, COL>, ROW> map{};
    GameContext* ctx = GameContext::instance.get();
    int level = ctx ? ctx->userProfiles.curGameLevelIndex : 0;
    if (level < kFirstGrassLevel) return map;
    if (Random::value() < rateOfExistance) return map;
    int n = FindResult(Random::value(), grassCountRandTable);
    for (int k = 0; k < n; ++k) {
        int row = -1, col = -1;
        do {
            Random::value();  // drawn and left unused, as the layout always has
            row = FindResult(Random::value(), rowRandTable);
            col = FindResult(Random::value(), colRandTable);
        } while (row < 0 || col < 0 || map[size_t(row)][size_t(col)] != 0);
        map[size_t(row)][size_t(col)] = 1;
    }
    return map;
}

void GridManager::SpawnGrasses() {
    if (!grassPrefab || !grasses) return;
    for (int i = 0; i < ROW; ++i)
        for (int j = 0; j < COL; ++j) {
            if (grassConfig[size_t(i)][size_t(j)] == 0) continue;
            GameObject* g = Instantiate(grassPrefab, grasses->transform());
            g->transform()->localPosition = CellPosition(i, j);
            // Lower patches draw over higher ones.
            if (auto* r = g->GetComponentInChildren<SpriteRenderer>(true)) r->sortingOrder = i;
        }
}

void GridManager::ReSpawnGrasses() {
    if (grasses) Destroy(grasses.get());
    grasses = MakeContainer("grasses");
    grassConfig = getRandomGrassMap();
    SpawnGrasses();
}

// ---- templates ----

const GameObject* GridManager::getMobPrefabByIndex(int index) const {
    if (index < 0) return nullptr;
    if (index >= int(iconMobPrefabs.size())) {
        Log::Error("Mob Deploy index illegal");
        return nullptr;
    }
    return iconMobPrefabs[size_t(index)].get();
}

bool GridManager::IsBossPrefab(const GameObject* go) { return go && go->GetComponent<BaseBossUnit>() != nullptr; }

// ---- bosses ----

void GridManager::MarkBossCells(LvItem::MobRows& rows, int row, int col, bool coverNextRow) {
    auto mark = [&](LvItem::MobRows& rs, int r, int c) {
        if (r < 0 || r >= int(rs.size()) || c < 0 || c >= int(rs[size_t(r)].size())) return;
        int& cell = rs[size_t(r)][size_t(c)];
        if (cell >= 0)
            Log::Warning("GridManager: a boss covers the monster " + std::to_string(cell) + " of row " +
                         std::to_string(r) + ", column " + std::to_string(c) + "; it is not placed");
        cell = BOSS_OCCUPY;
    };
    mark(rows, row, col + 1);
    if (!coverNextRow) return;
    mark(rows, row + 1, col);
    mark(rows, row + 1, col + 1);
}

void GridManager::OnInstantiateBoss(int row, int col) {
    // The next round enters under the boss's upper half only when the board moves one
    // cell a turn; faster, the boss is already lower when that round comes in.
    TestGameManager* gm = TestGameManager::instance.get();
    bool oneCellPerTurn = !gm || gm->mobSpeedMultiply <= 1;
    MarkBossCells(mobDeploy, row, col, oneCellPerTurn);
}

void GridManager::OnPreSpawnBoss(int row, int col) {
    MarkBossCells(preSpawnedMobs, row, col, true);
    // A boss in the top pre-spawned row also covers the spawn row, where round 0 comes in
    // before the board first moves.
    if (row == int(preSpawnedMobs.size()) - 1 && !mobDeploy.empty()) {
        LvItem::MobRows first{mobDeploy[0]};
        MarkBossCells(first, -1, col, true);
        mobDeploy[0] = first[0];
    }
}

// ---- spawning ----

BaseUnit* GridManager::PlaceMonster(const GameObject* tmpl, const std::string& name, Vector3 localPos, bool boss) {
    if (!enemies) return nullptr;
    GameObject* g = Instantiate(tmpl, enemies->transform());
    g->name = name;
    g->transform()->localScale = g->transform()->localScale * mobScale;
    if (boss) {
        // Half a cell right and up: over its cell, the one to its right and the two above.
        float half = CellSize() * 0.5f;
        localPos += Vector3{half, half, 0};
    }
    g->transform()->localPosition = localPos;
    if (!g->activeSelf()) g->SetActive(true);
    BaseUnit* u = g->GetComponent<BaseUnit>();
    if (!u) {
        Log::Error("GridManager: the template " + tmpl->name + " is no monster");
        Destroy(g);
        return nullptr;
    }
    enemyList.emplace_back(u);
    if (HitEffectManager* fx = Fx()) fx->PlayMobSpawn(g->transform()->position());
    return u;
}

namespace {
// A chest taken in an earlier battle of this level is not spawned again: its cell is empty.
int LeaveTakenChestOut(int id) {
    if (id != TreasureChestUnit::kMobId) return id;
    GameContext* gc = GameContext::instance.get();
    ChestMobMgr* chests = gc ? gc->chestMgr.get() : nullptr;
    return chests && chests->IsChestRedeemed(gc->userProfiles.curGameLevelIndex) ? -1 : id;
}
}  // namespace

void GridManager::SpawnCurrentRound() {
    if (currentRound >= int(mobDeploy.size())) return;
    const int r = currentRound;
    placedIds_.clear();
    for (int c = 0; c < COL; ++c) {
        // Read live: a boss marks the cells to its right as it is placed.
        int id = LeaveTakenChestOut(mobDeploy[size_t(r)][size_t(c)]);
        if (id == BOSS_OCCUPY) continue;
        const GameObject* tmpl = getMobPrefabByIndex(id);
        if (!tmpl) {
            AddStub(CellPosition(0, c));
            continue;
        }
        bool boss = IsBossPrefab(tmpl);
        if (boss) {
            if (c == COL - 1) {
                Log::Warning("GridManager: a boss in the last column of round " + std::to_string(r) +
                             " needs two columns; it is not placed");
                continue;
            }
            if (mobDeploy[size_t(r)][size_t(c + 1)] == BOSS_OCCUPY) {
                Log::Error("GridManager: a boss in round " + std::to_string(r) + ", column " +
                           std::to_string(c) + " would stand on another boss; it is not placed");
                continue;
            }
            OnInstantiateBoss(r, c);
        }
        if (!PlaceMonster(tmpl, "enemy" + std::to_string(r) + "_" + std::to_string(c), CellPosition(0, c), boss))
            continue;
        const std::string key = kEnemyTipsKey + std::to_string(id);
        if (PlayerPrefs::GetInt(key, 0) == 0) PlayerPrefs::SetInt(key, 1);
        placedIds_.push_back(id);
    }
    ++currentRound;
    TellNewKinds(placedIds_);
}

void GridManager::TellNewKinds(const std::vector<int>& ids) {
    GameContext* ctx = GameContext::instance.get();
    if (!ctx) return;
    for (int id : ids) ctx->UpdateMobEnterTips(id);
    if (ctx->MobTipsFlag() >= 0) {
        NewEnemyView::Get().OpenNewEnemyWindow(ctx->MobTipsFlag());
        ctx->MobTipsFlag(-1);
    }
}

void GridManager::PrespawnMobs() {
    const int n = int(preSpawnedMobs.size());
    placedIds_.clear();
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < COL; ++c) {
            int id = LeaveTakenChestOut(preSpawnedMobs[size_t(i)][size_t(c)]);
            if (id == BOSS_OCCUPY) continue;
            const GameObject* tmpl = getMobPrefabByIndex(id);
            if (!tmpl) continue;
            bool boss = IsBossPrefab(tmpl);
            if (boss) {
                if (c == COL - 1) {
                    Log::Warning("GridManager: a boss in the last column of pre-spawned row " + std::to_string(i) +
                                 " needs two columns; it is not placed");
                    continue;
                }
                if (preSpawnedMobs[size_t(i)][size_t(c + 1)] == BOSS_OCCUPY) {
                    Log::Error("GridManager: a boss in pre-spawned row " + std::to_string(i) +
                               " would stand on another boss; it is not placed");
                    continue;
                }
                OnPreSpawnBoss(i, c);
            }
            float cell = CellSize();
            Vector3 pos{cell * float(c), cell * float(i - n), 0};
            BaseUnit* u = PlaceMonster(tmpl, "enemy" + std::to_string(i) + "_" + std::to_string(c), pos, boss);
            if (!u) continue;
            if (u->PreCheckAttackCondition()) u->ShowAttackWarning();
            placedIds_.push_back(id);
        }
    TellNewKinds(placedIds_);
}

// ---- removal ----

void GridManager::removeEnemy(GameObject* go) {
    if (!go) return;
    BaseUnit* u = go->GetComponent<BaseUnit>();
    // Orbs come from kills only: reaching the hero earns the player nothing.
    if (u && u->isDead && !dynamic_cast<TreasureChestUnit*>(u) && u->energy >= kEnergyPerOrb) {
        GameContext* ctx = GameContext::instance.get();
        TestGameManager* gm = TestGameManager::instance.get();
        if (ctx && gm && ctx->userProfiles.curLevelIndex >= kFirstOrbLevel)
            for (int i = 0; i < u->energy / kEnergyPerOrb; ++i)
                gm->CreateEnergyParticle(go->transform()->position(), gzpaneltran.get());
    }
    auto it = std::find_if(enemyList.begin(), enemyList.end(), [&](const Ref<BaseUnit>& e) { return e.get() == u; });
    if (!u || it == enemyList.end()) return;
    enemyList.erase(it);
    Destroy(go);
    if (enemyList.empty())
        if (TestGameManager* gm = TestGameManager::instance.get()) gm->AutoCancel();
}

void GridManager::RemoveStubMob(GameObject* mob) {
    if (!mob) return;
    auto it = std::find_if(stubMobList.begin(), stubMobList.end(),
                           [&](const Ref<StubUnit>& s) { return s && s->gameObject() == mob; });
    if (it == stubMobList.end()) return;
    stubMobList.erase(it);
    Destroy(mob);
}

// ---- free cells ----

bool GridManager::IsCellTaken(Vector3 localPos, const BaseUnit* except) const {
    const float cell = CellSize();
    for (const Ref<BaseUnit>& e : enemyList) {
        const BaseUnit* u = e.get();
        if (!u || u == except) continue;
        float half = cell * (dynamic_cast<const BaseBossUnit*>(u) ? 1.f : 0.5f) - 1e-3f;
        Vector3 d = u->transform()->localPosition - localPos;
        if (std::fabs(d.x) < half && std::fabs(d.y) < half) return true;
    }
    return false;
}

BaseUnit* GridManager::SpawnOnStub(StubUnit* stub, const GameObject* unitPrefab) {
    if (!stub || !unitPrefab || !enemies) return nullptr;
    if (IsCellTaken(stub->transform()->localPosition)) {
        Log::Warning("GridManager: the cell of " + stub->name() + " is taken; nothing spawns there");
        return nullptr;
    }
    Vector3 local = enemies->transform()->InverseTransformPoint(stub->transform()->position());
    BaseUnit* u = PlaceMonster(unitPrefab, "enemy_" + stub->name(), local, false);
    RemoveStubMob(stub->gameObject());
    return u;
}

BaseUnit* GridManager::CopyMob(BaseUnit* mother) {
    if (!mother || !enemies) return nullptr;
    const GameObject* tmpl = getMobPrefabByIndex(mother->EnemyID);
    if (!tmpl) return nullptr;
    BaseUnit* u = PlaceMonster(tmpl, mother->gameObject()->name + "_copy", mother->transform()->localPosition, false);
    if (!u) return nullptr;
    if (auto* child = dynamic_cast<FenlieUnit*>(u)) child->mother = dynamic_cast<FenlieUnit*>(mother);
    if (CoinCarrier* purse = u->GetComponent<CoinCarrier>())
        if (CoinCarrier* motherPurse = mother->GetComponent<CoinCarrier>()) purse->SplitFrom(*motherPurse);
    return u;
}

StubUnit* GridManager::AddStub(Vector3 localPos) {
    if (!StubMob || !enemies) return nullptr;
    GameObject* g = Instantiate(StubMob, enemies->transform());
    g->transform()->localPosition = localPos;
    StubUnit* stub = g->GetComponent<StubUnit>();
    if (stub) stubMobList.emplace_back(stub);
    return stub;
}

void GridManager::MoveIntoStub(StubUnit* stub, Vector3 leftLocalPos) {
    if (!stub) return;
    RemoveStubMob(stub->gameObject());
    AddStub(leftLocalPos);
}

StubUnit* GridManager::FindStub(const Transform* center, float dis) {
    if (!center) return nullptr;
    StubUnit* best = nullptr;
    float bestDis = dis;
    for (const Ref<StubUnit>& s : stubMobList) {
        StubUnit* stub = s.get();
        if (!stub || stub->IsOccupied() || stub->transform()->localPosition.y <= kLowestFreeStubY) continue;
        float d = Vector3::Distance(stub->transform()->position(), center->position());
        if (d >= bestDis || IsCellTaken(stub->transform()->localPosition)) continue;
        best = stub;
        bestDis = d;
    }
    return best;
}

StubUnit* GridManager::FindRandomStub() {
    const int n = int(stubMobList.size());
    for (int k = 0; k < 2 * n; ++k) {
        StubUnit* stub = stubMobList[size_t(Random::Range(0, n))].get();
        if (!stub || stub->IsOccupied() || stub->transform()->localPosition.y <= kLowestFreeStubY) continue;
        if (IsCellTaken(stub->transform()->localPosition)) continue;
        return stub;
    }
    return nullptr;
}

void GridManager::ClearStubsOccupying() {
    for (const Ref<StubUnit>& s : stubMobList)
        if (s) s->IsOccupied(false);
}

// ---- the battle's questions ----

bool GridManager::IsNoTargetEnemyInScene() const {
    for (const Ref<BaseUnit>& e : enemyList) {
        const BaseUnit* u = e.get();
        if (u && !dynamic_cast<const BrickUnit*>(u) && !dynamic_cast<const Blackhole*>(u)) return false;
    }
    return true;
}

int GridManager::GetAttackableEnemyCount() const {
    int n = 0;
    for (const Ref<BaseUnit>& e : enemyList)
        if (e && !dynamic_cast<const BrickUnit*>(e.get())) ++n;
    return n;
}

void GridManager::KillAllBlockMob() {
    std::vector<Ref<BaseUnit>> all = enemyList;
    for (const Ref<BaseUnit>& e : all)
        if (auto* brick = dynamic_cast<BrickUnit*>(e.get())) brick->die();
}

void GridManager::IsTimeMobKilled(bool v) {
    isTimeMobKilled = v;
    for (const Ref<BaseUnit>& e : enemyList) {
        BaseUnit* u = e.get();
        if (!u) continue;
        Transform* mark = u->transform()->Find(kTimeEffectName);
        if (v && !mark && timeEffectPrefab) {
            GameObject* g = Instantiate(timeEffectPrefab, u->transform());
            g->name = kTimeEffectName;
            g->transform()->localPosition = {};
        } else if (!v && mark) {
            Destroy(mark->gameObject());
        }
    }
}

bool GridManager::IsMobClose() const {
    int n = int(enemyList.size());
    if (n > 20) return true;
    if (n < 6) return false;
    for (const Ref<BaseUnit>& e : enemyList)
        if (e && e->transform()->position().y <= -1) return true;
    return false;
}

void GridManager::SpawnNewRow() {
    if (iconMobPrefabs.empty()) return;
    for (int c = 0; c < gridColumn; ++c) {
        if (!TavrinUtils::RandomBool()) continue;
        const GameObject* tmpl = iconMobPrefabs[size_t(Random::Range(0, int(iconMobPrefabs.size())))].get();
        if (tmpl) PlaceMonster(tmpl, "enemy_new_" + std::to_string(c), CellPosition(0, c), false);
    }
}
