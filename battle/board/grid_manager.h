#pragma once
// The battle board: 9 rows by 6 columns of 0.765-unit cells under the anchor, in which
// monsters enter at the top, one row per round, and move down together after each volley.
// It turns the level row into rounds and pre-spawned rows, places monsters, bosses and
// placeholders, keeps the living monsters, lays out the grass, and answers the battle's
// questions about the board.
#include <array>
#include <string>
#include <vector>

#include "core/levels/lv_item.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Transform;
struct Prefab;
}  // namespace qv
class BaseUnit;
class StubUnit;

class GridManager : public qv::Component {
public:
    struct RandRange {
        float a, b;  // [a, b)
        int value;
    };
    using RandTable = std::vector<RandRange>;

    static constexpr int BOSS_OCCUPY = -2;
    static constexpr int COL = 6;
    static constexpr int ROW = 9;
    static constexpr int CHEST_MOB_ID = 15;
    static inline const std::string kEnemyTipsKey = "enemyTipsShow";
    static inline const std::string kTimeEffectPath = "timeEffectPrefab";
    static inline const std::string kTimeEffectName = "timeEffect";
    // Placeholders at or below this local height are not offered as free cells.
    static constexpr float kLowestFreeStubY = -5.12f;
    // Grass appears from this level on.
    static constexpr int kFirstGrassLevel = 15;

    static inline qv::Ref<GridManager> instance;

    // ---- designer values ----
    float gridDistanceFactor = 0.9f;
    float mobScale = 0.8f;
    int gridColumn = 7, gridRow = 1;
    qv::Ref<qv::Transform> borderAnchor;                // world anchor of the top-left cell
    int totalRound = 20;
    std::vector<qv::Ref<qv::GameObject>> iconMobPrefabs; // hidden monster templates by id
    const qv::Prefab* StubMob = nullptr;
    const qv::Prefab* grassPrefab = nullptr;
    qv::Ref<qv::Transform> gzpaneltran;                 // the super-shot panel, where orbs fly
    float rateOfExistance = 0.4f;
    int maxGrass = 10, minGrass = 2;
    RandTable grassCountRandTable{{0, 0.4f, 1},     {0.4f, 0.65f, 2}, {0.65f, 0.85f, 3}, {0.85f, 0.9f, 4},
                                  {0.9f, 0.94f, 5}, {0.94f, 0.97f, 6}, {0.97f, 0.99f, 7}, {0.99f, 1, 8}};
    RandTable rowRandTable{{0, 0.05f, 1},     {0.05f, 0.15f, 2}, {0.15f, 0.35f, 3}, {0.35f, 0.65f, 4},
                           {0.65f, 0.85f, 5}, {0.85f, 0.95f, 6}, {0.95f, 1, 7}};
    RandTable colRandTable{{0, 0.17f, 0},    {0.17f, 0.34f, 1}, {0.34f, 0.5f, 2},
                           {0.5f, 0.66f, 3}, {0.66f, 0.83f, 4}, {0.83f, 1, 5}};

    // ---- state ----
    std::vector<qv::Ref<StubUnit>> stubMobList;
    std::vector<qv::Ref<BaseUnit>> enemyList;  // the living monsters, in spawn order
    qv::Ref<qv::GameObject> enemies, grasses;
    int currentRound = 0;                       // rounds spawned so far
    LvItem::MobRows mobDeploy;                  // one row of ids per round
    LvItem::MobRows preSpawnedMobs;             // bottom row first
    std::array<std::array<int, COL>, ROW> grassConfig{};
    const qv::Prefab* timeEffectPrefab = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The cell pitch: gridDistanceFactor times the battle's globalMobScale.
    float CellSize() const;
    // The local position of cell (row, col) in the containers.
    qv::Vector3 CellPosition(int row, int col) const;

    void InitGrid(const LvItem& it);
    void SpawnGrasses();
    void PrespawnMobs();
    void SpawnCurrentRound();
    void removeEnemy(qv::GameObject* go);
    void RemoveStubMob(qv::GameObject* mob);
    BaseUnit* SpawnOnStub(StubUnit* stub, const qv::GameObject* unitPrefab);
    // A new monster of the mother's kind on the mother's cell, made from the kind's template:
    // none of the mother's markers, effects or substitute visual come along, and a purse is
    // shared out, never doubled.
    BaseUnit* CopyMob(BaseUnit* mother);
    // A monster moves from the cell at leftLocalPos onto stub's cell: the stub goes, and the
    // cell left behind gets a placeholder.
    void MoveIntoStub(StubUnit* stub, qv::Vector3 leftLocalPos);
    StubUnit* FindStub(const qv::Transform* center, float dis);
    StubUnit* FindRandomStub();
    void ClearStubsOccupying();
    bool IsNoTargetEnemyInScene() const;
    int GetAttackableEnemyCount() const;
    void KillAllBlockMob();
    bool IsTimeMobKilled() const { return isTimeMobKilled; }
    void IsTimeMobKilled(bool v);
    const qv::GameObject* getMobPrefabByIndex(int index) const;
    static bool IsBossPrefab(const qv::GameObject* go);
    void OnInstantiateBoss(int row, int col);
    void OnPreSpawnBoss(int row, int col);
    static int FindResult(float v, const RandTable& randTable);

    // True when a living monster stands on the cell at that local position (a boss on
    // any of its four cells).
    bool IsCellTaken(qv::Vector3 localPos, const BaseUnit* except = nullptr) const;
    bool AllEnemiesSpawned(int roundCount) const { return currentRound >= roundCount; }
    bool AllEnemiesDied() const { return enemyList.empty(); }

    // Not used by the battle.
    void SpawnNewRow();
    void ReSpawnGrasses();
    bool IsMobClose() const;
    static bool IsBossInstantiateLegal(int x) { return x < 5; }

private:
    std::array<std::array<int, COL>, ROW> getRandomGrassMap() const;
    qv::GameObject* MakeContainer(const std::string& name);
    BaseUnit* PlaceMonster(const qv::GameObject* tmpl, const std::string& name, qv::Vector3 localPos, bool boss);
    void MarkBossCells(LvItem::MobRows& rows, int row, int col, bool coverNextRow);
    StubUnit* AddStub(qv::Vector3 localPos);
    // Marks the kinds just placed as met; the last new one gets its card.
    void TellNewKinds(const std::vector<int>& ids);
    std::vector<int> placedIds_;
    // A row's ids as six cells: a short row is filled with empty cells and a long one cut,
    // each logged; ids the board does not know become empty cells.
    bool isTimeMobKilled = false;
};
