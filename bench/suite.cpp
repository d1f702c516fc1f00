// The engine's speed in one process and one run, printed as one table:
//   suite [--levels A B] [--seed S] [--menu-seconds N] [--lines] [--no-baseline]
// - cold start: from main to the end of the first menu frame (a fresh player's profile);
// - the menu: N seconds of frames (default 60), main-thread CPU of a frame and its drawing
//   list, allocations a frame;
// - battles A..B (default 1..300) with battle_bench's seeded player, each played twice: once
//   with the physics world's bodies and steps recorded, then replayed on Box2D alone (the
//   physics-only baseline); once timed, frame by frame, with allocations counted.
// --lines prints each battle's line as battle_bench prints it (without sim_speed), so a run
// can be checked against tools/bench_lines.sh.
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "battle/level_result.h"
#include "battle_play.h"
#include "headless_game.h"
#include "core/context/game_context.h"
#include "menu/game_ui_controller.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_recording.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/draw_list.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/menu/choose_level_scene.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

// ---- allocations: every operator new of the process is counted ----

namespace {
// Counts allocations from every thread. Relaxed order is enough: readers only take the difference
// of two loads and guard no other data with it.
std::atomic<uint64_t> g_allocs{0};
}
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // new must return a non-null pointer even for zero bytes, while malloc(0) may return null,
    // which would be taken for exhaustion and throw; so zero becomes one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    size_t al = size_t(a);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 gives (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
// These replace the allocation functions themselves, so malloc'd memory freed here is the
// match; GCC cannot see that once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
#pragma GCC diagnostic pop
// Every other delete ends in the plain one above: malloc and aligned_alloc memory are both
// released by free, so size and alignment are not needed.
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }

using namespace qv;

namespace {

constexpr double kDt = 1.0 / 60;
using Clk = std::chrono::steady_clock;

double Us(Clk::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
// CPU time of the calling thread only: waiting, being scheduled out and work on other threads do
// not count. A reading of 2 s and 500000 ns becomes 2000500 us.
double ThreadCpuUs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

struct Stats {
    double min = 0, median = 0, max = 0;
};
// Takes a copy, so sorting leaves the caller's samples in their order. For an even count the
// median is the upper of the two middle values: {1, 2, 3, 4} gives v[2] = 3. No samples give
// zeros.
Stats Of(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// ---- the physics-only baseline: what the game's Box2D world did, step by step ----

struct FixtureRec {
    bool circle = false;
    b2Vec2 center{0, 0};
    float radius = 0;
    int count = 0;
    b2Vec2 verts[b2_maxPolygonVertices];
    float density = 0, friction = 0, restitution = 0, restitutionThreshold = 0;
    bool sensor = false;
    int layer = 0;
    // Exact comparison, floats included: a difference makes the recorder rebuild the body. Only
    // count vertices are compared, as the entries after them are never filled.
    bool operator==(const FixtureRec& o) const {
        if (circle != o.circle || !(center == o.center) || radius != o.radius || count != o.count ||
            density != o.density || friction != o.friction || restitution != o.restitution ||
            restitutionThreshold != o.restitutionThreshold || sensor != o.sensor || layer != o.layer)
            return false;
        for (int i = 0; i < count; ++i)
            if (!(verts[i] == o.verts[i])) return false;
        return true;
    }
};

struct BodyRec {
    b2BodyType type = b2_staticBody;
    b2Vec2 pos{0, 0};
    float angle = 0;
    b2Vec2 v{0, 0};
    float w = 0;
    bool awake = true, enabled = true, bullet = false, fixedRotation = false;
    float gravityScale = 1, linearDamping = 0, angularDamping = 0;
    b2MassData mass{};
    std::vector<FixtureRec> fixtures;
};

enum class OpKind : uint8_t { Create, Destroy, Pose, Velocity, Awake, Enabled, Settings, Mass, Step };
// One edit or step, with its fields shared between kinds. Pose holds position in a and angle in f;
// Velocity holds linear in a and angular in f; Awake and Enabled hold 0 or 1 in i1; Mass holds the
// centre in a, the mass in f and an index into the inertia list in i2; Step holds gravity in a and
// the time step in f.
struct Op {
    OpKind kind;
    int id = 0;
    b2Vec2 a{0, 0};
    float f = 0;
    int i1 = 0, i2 = 0;  // Step: velocity and position iterations
};

struct Recording {
    std::vector<Op> ops;
    std::vector<BodyRec> created;  // Create ops index into it by id
    std::array<uint32_t, 32> layers{};
};

BodyRec Read(const b2Body* b, bool withFixtures) {
    BodyRec r;
    r.type = b->GetType();
    r.pos = b->GetPosition();
    r.angle = b->GetAngle();
    r.v = b->GetLinearVelocity();
    r.w = b->GetAngularVelocity();
    r.awake = b->IsAwake();
    r.enabled = b->IsEnabled();
    r.bullet = b->IsBullet();
    r.fixedRotation = b->IsFixedRotation();
    r.gravityScale = b->GetGravityScale();
    r.linearDamping = b->GetLinearDamping();
    r.angularDamping = b->GetAngularDamping();
    b->GetMassData(&r.mass);
    if (!withFixtures) return r;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        // In the game's world a fixture's user data points to its Collider2D. Only the layer is
        // kept, since the replay has no colliders; a fixture without one counts as layer 0, and
        // the mask keeps the number within the 32 rows of the matrix.
        auto* col = reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
        FixtureRec fr;
        if (f->GetType() == b2Shape::e_circle) {
            auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            fr.circle = true;
            fr.center = c->m_p;
            fr.radius = c->m_radius;
        } else {
            auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
            fr.count = p->m_count;
            for (int i = 0; i < p->m_count; ++i) fr.verts[i] = p->m_vertices[i];
        }
        fr.density = f->GetDensity();
        fr.friction = f->GetFriction();
        fr.restitution = f->GetRestitution();
        fr.restitutionThreshold = f->GetRestitutionThreshold();
        fr.sensor = f->IsSensor();
        fr.layer = col ? (col->gameObject()->layer & 31) : 0;
        r.fixtures.push_back(fr);
    }
    return r;
}

// Turns a running world into a list of ops by comparing snapshots. BeforeStep finds what the game
// changed since the previous step and emits it, then the step; AfterStep stores what Box2D itself
// moved, so that is not mistaken for an edit. One recorder serves one world, as bodies are known
// by address.
class Recorder : public PhysicsStepWatcher {
public:
    Recording rec;

    void BeforeStep(b2World& world, float dt, int vi, int pi) override {
        ++stamp_;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            BodyRec now = Read(b, true);
            auto it = known_.find(b);
            // No op changes a type or a fixture, so either change is recorded as destroying the
            // body and creating it again under a new id.
            if (it != known_.end() && (it->second.last.type != now.type || it->second.last.fixtures != now.fixtures)) {
                Emit({OpKind::Destroy, it->second.id});
                known_.erase(it);
                it = known_.end();
            }
            if (it == known_.end()) {
                // The id is the index of the snapshot pushed next, so it is unique in the
                // recording and a replay can use it as an array index.
                int id = int(rec.created.size());
                rec.created.push_back(now);
                Emit({OpKind::Create, id});
                known_[b] = {id, std::move(now), stamp_};
                continue;
            }
            Known& k = it->second;
            k.seen = stamp_;
            const BodyRec& was = k.last;
            // Compared with the state after the last step, not before it. A body that Box2D
            // carried from x 1 to 1.2 gives no op if the game leaves it there; if the game puts it
            // at 3, a Pose to 3 follows.
            if (!(was.pos == now.pos) || was.angle != now.angle) Emit({OpKind::Pose, k.id, now.pos, now.angle});
            if (!(was.v == now.v) || was.w != now.w) Emit({OpKind::Velocity, k.id, now.v, now.w});
            if (was.bullet != now.bullet || was.fixedRotation != now.fixedRotation || was.gravityScale != now.gravityScale ||
                was.linearDamping != now.linearDamping || was.angularDamping != now.angularDamping) {
                rec.created.push_back(now);
                Emit({OpKind::Settings, k.id, {0, 0}, 0, int(rec.created.size() - 1)});
            }
            if (was.mass.mass != now.mass.mass || was.mass.I != now.mass.I || !(was.mass.center == now.mass.center)) {
                // Op has a single float, taken by the mass, so the inertia goes into a list of its
                // own and the op carries its index.
                massI_.push_back(now.mass.I);
                Emit({OpKind::Mass, k.id, now.mass.center, now.mass.mass, 0, int(massI_.size() - 1)});
            }
            if (was.enabled != now.enabled) Emit({OpKind::Enabled, k.id, {0, 0}, 0, now.enabled});
            // Awake comes after the other edits, because setting a non-zero velocity wakes a Box2D
            // body and would undo a sleep set earlier.
            if (was.awake != now.awake) Emit({OpKind::Awake, k.id, {0, 0}, 0, now.awake});
            k.last = std::move(now);
        }
        for (auto it = known_.begin(); it != known_.end();) {
            // The body has left the world. Its pointer may dangle, so it serves only as the map
            // key and is not dereferenced; erase returns the next entry, which keeps the walk
            // valid.
            if (it->second.seen != stamp_) {
                Emit({OpKind::Destroy, it->second.id});
                it = known_.erase(it);
            } else {
                ++it;
            }
        }
        // The step goes after the edits found above, as the replay must apply them first. Gravity
        // travels with every step, so a change in it needs no op of its own.
        Op s{OpKind::Step, 0, world.GetGravity(), dt, vi, pi};
        Emit(s);
    }
    void AfterStep(b2World& world) override {
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            auto it = known_.find(b);
            if (it == known_.end()) continue;
            BodyRec& l = it->second.last;
            BodyRec now = Read(b, false);
            // Only motion, sleep and mass are taken over. Type, fixtures and settings keep their
            // BeforeStep values, so an edit to them made in between is still found next time.
            l.pos = now.pos;
            l.angle = now.angle;
            l.v = now.v;
            l.w = now.w;
            l.awake = now.awake;
            l.mass = now.mass;
        }
    }
    const std::vector<float>& massI() const { return massI_; }

private:
    struct Known {
        int id;
        BodyRec last;
        uint64_t seen;
    };
    void Emit(Op o) { rec.ops.push_back(o); }
    std::map<b2Body*, Known> known_;
    std::vector<float> massI_;
    uint64_t stamp_ = 0;
};

// The game never lets triggers touch in Box2D and filters by its layer matrix; so does this.
class LayerFilter : public b2ContactFilter {
public:
    std::array<uint32_t, 32> layers{};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        // Here the user data is the layer number itself, as Replay stores it, not a Collider2D
        // pointer as in the game's world.
        int la = int(a->GetUserData().pointer), lb = int(b->GetUserData().pointer);
        // Bit lb of row la says whether the layers meet: with layers[3] = 4, layer 3 meets layer
        // 2, as 4 >> 2 is 1. Just one row is asked, so the matrix has to be symmetric.
        return (layers[size_t(la)] >> lb) & 1u;
    }
};

// Replays the steps; returns the seconds spent (building, moving and stepping bodies).
double Replay(const Recording& rec, const std::vector<float>& massI) {
    // Declared before the world, which keeps a pointer to it: locals die in reverse order, so the
    // filter outlives the world.
    LayerFilter filter;
    filter.layers = rec.layers;
    b2World world(b2Vec2(0, 0));
    world.SetContactFilter(&filter);
    std::vector<b2Body*> bodies(rec.created.size(), nullptr);
    // The clock starts after the world is set up and stops before it is torn down, so neither is
    // part of the figure.
    auto t0 = Clk::now();
    for (const Op& o : rec.ops) {
        switch (o.kind) {
            case OpKind::Create: {
                const BodyRec& r = rec.created[size_t(o.id)];
                b2BodyDef def;
                def.type = r.type;
                def.position = r.pos;
                def.angle = r.angle;
                def.linearVelocity = r.v;
                def.angularVelocity = r.w;
                def.awake = r.awake;
                def.enabled = r.enabled;
                def.bullet = r.bullet;
                def.fixedRotation = r.fixedRotation;
                def.gravityScale = r.gravityScale;
                def.linearDamping = r.linearDamping;
                def.angularDamping = r.angularDamping;
                b2Body* b = world.CreateBody(&def);
                for (const FixtureRec& fr : r.fixtures) {
                    b2CircleShape c;
                    b2PolygonShape p;
                    b2FixtureDef fd;
                    if (fr.circle) {
                        c.m_p = fr.center;
                        c.m_radius = fr.radius;
                        fd.shape = &c;
                    } else {
                        p.Set(fr.verts, fr.count);
                        fd.shape = &p;
                    }
                    fd.density = fr.density;
                    fd.friction = fr.friction;
                    fd.restitution = fr.restitution;
                    fd.restitutionThreshold = fr.restitutionThreshold;
                    fd.isSensor = fr.sensor;
                    fd.userData.pointer = uintptr_t(fr.layer);
                    b->CreateFixture(&fd);
                }
                // After the fixtures, because adding a fixture with density recomputes the mass
                // and would overwrite what is set here. Box2D takes mass data for dynamic bodies
                // only.
                if (r.type == b2_dynamicBody) b->SetMassData(&r.mass);
                bodies[size_t(o.id)] = b;
                break;
            }
            case OpKind::Destroy:
                world.DestroyBody(bodies[size_t(o.id)]);
                bodies[size_t(o.id)] = nullptr;
                break;
            case OpKind::Pose: bodies[size_t(o.id)]->SetTransform(o.a, o.f); break;
            case OpKind::Velocity:
                bodies[size_t(o.id)]->SetLinearVelocity(o.a);
                bodies[size_t(o.id)]->SetAngularVelocity(o.f);
                break;
            case OpKind::Awake: bodies[size_t(o.id)]->SetAwake(o.i1 != 0); break;
            case OpKind::Enabled: bodies[size_t(o.id)]->SetEnabled(o.i1 != 0); break;
            case OpKind::Settings: {
                b2Body* b = bodies[size_t(o.id)];
                const BodyRec& r = rec.created[size_t(o.i2)];
                b->SetBullet(r.bullet);
                b->SetFixedRotation(r.fixedRotation);
                b->SetGravityScale(r.gravityScale);
                b->SetLinearDamping(r.linearDamping);
                b->SetAngularDamping(r.angularDamping);
                break;
            }
            case OpKind::Mass: {
                // The inertia comes from the recorder's list, so massI must belong to the same
                // recorder as rec. b2MassData takes mass, centre and inertia in this order.
                b2MassData md{o.f, o.a, massI[size_t(o.i2)]};
                bodies[size_t(o.id)]->SetMassData(&md);
                break;
            }
            case OpKind::Step:
                world.SetGravity(o.a);
                world.Step(o.f, o.i1, o.i2);
                break;
        }
    }
    return std::chrono::duration<double>(Clk::now() - t0).count();
}

// ---- one battle ----

struct Battle {
    bool ok = false;
    std::string line;  // battle_bench's line without sim_speed
    // Counts the loading frame too, so it is one more than the samples in frameUs.
    long frames = 0;
    double seconds = 0;  // in Engine::Frame and the player
    std::vector<double> frameUs;
    std::vector<uint64_t> allocs;
};

struct Options {
    int from = 1, to = 300;
    uint32_t seed = 1;
    int menuSeconds = 60;
    bool lines = false;
    bool noBaseline = false;  // the timed runs alone (for profiling)
};

// In the same headless game as battle_bench (no meta-game services: no tutorial), so the
// same level and seed play the same battle.
Battle PlayBattle(int level, uint32_t seed, PhysicsStepWatcher* watcher) {
    Battle out;
    // The order matters: the previous engine is shut down first, then the statics are reset, then
    // the new game starts. State left from an earlier battle could change the outcome, and the two
    // runs of a level must match.
    Engine::Shutdown();
    qvtest::ResetProcessStatics();
    const std::string dir = qvbench::StartHeadlessGame("qv_suite", seed);
    GameContext* gc = GameContext::Instance();
    if (!gc || !qvbench::EnterLevel(gc, level, 0)) {
        qvbench::StopHeadlessGame(dir);
        return out;
    }
    SetPhysicsStepWatcher(watcher);
    SceneManager::LoadScene(scenes::BattleLayout::kSceneIndex);
    Engine::Frame(kDt);
    TestGameManager* gm = TestGameManager::instance.get();
    if (gm) {
        qvbench::Player player;
        // 108000 frames, or 30 minutes of game time; a battle still undecided then ends and is
        // printed as a loss.
        const long maxFrames = 30L * 60 * 60;
        long frames = 1;
        bool inputOpened = false;
        out.frameUs.reserve(8192);
        out.allocs.reserve(8192);
        for (; frames < maxFrames; ++frames) {
            gm = TestGameManager::instance.get();
            if (!gm || gm->isWin || gm->isLose) break;
            // If input has not opened on its own by frame 600, 10 s of game time, it is forced
            // open once. Later closings are left alone, because inputOpened stays true.
            if (!gm->isInteractable && !inputOpened && frames >= 600) gm->isInteractable = true;
            if (gm->isInteractable) inputOpened = true;
            uint64_t a0 = g_allocs.load(std::memory_order_relaxed);
            auto t0 = Clk::now();
            player.Step(gm);
            Engine::Frame(kDt);
            auto t1 = Clk::now();
            // The count is read before push_back runs, and the next frame takes a new a0, so
            // growth of these vectors is not charged to a frame.
            out.allocs.push_back(g_allocs.load(std::memory_order_relaxed) - a0);
            out.frameUs.push_back(Us(t1 - t0));
            out.seconds += std::chrono::duration<double>(t1 - t0).count();
        }
        gm = TestGameManager::instance.get();
        BulletsManager* shots = BulletsManager::instance.get();
        int kills = gm && gm->currentLevelResult ? gm->currentLevelResult->killedEnemies : 0;
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "{\"level\": %d, \"seed\": %u, \"result\": \"%s\", \"turns\": %d, \"shots\": %d, \"kills\": %d, "
                      "\"frames\": %ld, \"board_hash\": \"%s\"}",
                      level, seed, gm && gm->isWin ? "win" : "loss", gm ? gm->currentRound : 0,
                      shots ? shots->shotsFired : 0, kills, frames, qvbench::BoardHash(gm).c_str());
        out.line = buf;
        out.frames = frames;
        out.ok = true;
    }
    // The caller owns the watcher and may destroy it after this returns, so the engine must not
    // keep the pointer.
    SetPhysicsStepWatcher(nullptr);
    qvbench::StopHeadlessGame(dir);
    return out;
}

// ---- the menu ----

struct Menu {
    double coldStartMs = 0;
    std::vector<double> frameUs;  // main-thread CPU
    std::vector<uint64_t> allocs;
};

void RunMenu(Menu& m, Clk::time_point start, int seconds) {
    qvtest::GameSandbox sandbox;
    if (!sandbox.Enter("suite_menu")) return;
    qvtest::ResetProcessStatics();
    Random::InitState(1);
    DrawList list;
    SceneManager::LoadScene(scenes::kChooseLevelSceneIndex);
    for (int i = 0; i < 10 && !GameUIController::Instance; ++i) {
        Engine::Frame(kDt);
        BuildFrame(list);
    }
    Engine::Frame(kDt);  // the first frame with the menu built and started
    BuildFrame(list);
    m.coldStartMs = std::chrono::duration<double, std::milli>(Clk::now() - start).count();
    const int n = seconds * 60;
    m.frameUs.reserve(size_t(n));
    m.allocs.reserve(size_t(n));
    DateTime from = Clock::Now();
    for (int i = 1; i <= n; ++i) {
        // The game's clock follows simulated time, since the frames here run back to back and not
        // at 60 a second. Each value is computed from the start, not added up, so rounding does
        // not pile up: i = 90 is 1.5 s in.
        Clock::SetFake(DateTime::FromTicks(from.ticks + std::llround(i * kDt * DateTime::kTicksPerSecond)));
        uint64_t a0 = g_allocs.load(std::memory_order_relaxed);
        double c0 = ThreadCpuUs();
        Engine::Frame(kDt);
        BuildFrame(list);
        double c1 = ThreadCpuUs();
        m.allocs.push_back(g_allocs.load(std::memory_order_relaxed) - a0);
        m.frameUs.push_back(c1 - c0);
    }
    sandbox.Leave();
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the next argument. strtol must stop at its end, so 12 passes and 12x does not.
        auto num = [&](long& v) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            v = std::strtol(argv[++i], &end, 10);
            return end && !*end;
        };
        long v = 0, w = 0;
        if (a == "--levels" && num(v) && num(w)) o.from = int(v), o.to = int(w);
        else if (a == "--seed" && num(v)) o.seed = uint32_t(v);
        else if (a == "--menu-seconds" && num(v)) o.menuSeconds = int(v);
        else if (a == "--lines") o.lines = true;
        else if (a == "--no-baseline") o.noBaseline = true;
        else return false;
    }
    return o.from >= 0 && o.to >= o.from && o.menuSeconds >= 0;
}

}  // namespace

// Measures the menu first, then plays and replays each level, then prints the table. The exit code
// is 2 for bad arguments, 1 if a battle failed, otherwise 0.
int main(int argc, char** argv) {
    auto start = Clk::now();
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr, "usage: suite [--levels A B] [--seed S] [--menu-seconds N] [--lines] [--no-baseline]\n");
        return 2;
    }
    Log::SetStderrEnabled(false);
    scenes::RegisterAll();

    Menu menu;
    // Has to come before the battles: cold start is measured from start, and battle time would be
    // added to it.
    RunMenu(menu, start, opt.menuSeconds);

    std::vector<double> gameUs, physUs, ratio, speed;
    std::vector<double> allFrames;
    std::vector<double> allocsMedian;
    uint64_t framesTotal = 0, zeroAllocFrames = 0, allocsTotal = 0;
    int failed = 0;
    for (int level = opt.from; level <= opt.to; ++level) {
        Recorder recorder;
        for (int l = 0; l < 32; ++l) recorder.rec.layers[size_t(l)] = uint32_t(Physics2D::GetLayerCollisionMask(l));
        // The timed run has no watcher, since snapshots of all bodies would cost time and
        // allocations in its frames.
        Battle timed = PlayBattle(level, opt.seed, nullptr);
        // Without the baseline the timed battle stands in for the recorded one, so the comparison
        // below passes and the recorder stays empty.
        Battle recorded = opt.noBaseline ? timed : PlayBattle(level, opt.seed, &recorder);
        // The line includes the board hash. If it differs, the recording describes another battle
        // than the one timed, and a ratio of the two would mean nothing; the level is left out of
        // every figure.
        if (!recorded.ok || !timed.ok || recorded.line != timed.line) {
            std::fprintf(stderr, "suite: level %d: %s\n", level,
                         !recorded.ok || !timed.ok ? "the battle did not start" : "the two runs differ");
            ++failed;
            continue;
        }
        if (opt.lines) std::printf("%s\n", timed.line.c_str());
        double phys = Replay(recorder.rec, recorder.massI());
        // For 3000 frames in 0.9 s, g is 0.9 * 1e6 / 3000 = 300 us. A replay of 0.06 s gives p =
        // 20 us, a ratio of 15 and a speed of 3000 / 60 / 0.9, about 56 times real time.
        double g = timed.seconds * 1e6 / double(timed.frames);
        double p = phys * 1e6 / double(timed.frames);
        gameUs.push_back(g);
        physUs.push_back(p);
        ratio.push_back(p > 0 ? g / p : 0);
        speed.push_back(double(timed.frames) * kDt / timed.seconds);
        allFrames.insert(allFrames.end(), timed.frameUs.begin(), timed.frameUs.end());
        std::vector<double> a(timed.allocs.begin(), timed.allocs.end());
        // One median a battle, so long battles weigh no more than short ones here; the totals
        // below weigh by frame.
        allocsMedian.push_back(Of(a).median);
        for (uint64_t n : timed.allocs) {
            ++framesTotal;
            allocsTotal += n;
            if (n == 0) ++zeroAllocFrames;
        }
    }

    Stats sg = Of(gameUs), sp = Of(physUs), sr = Of(ratio), ss = Of(speed), sf = Of(allFrames);
    Stats sm = Of(menu.frameUs);
    std::vector<double> ma(menu.allocs.begin(), menu.allocs.end());
    Stats sma = Of(ma);
    Stats sba = Of(allocsMedian);
    int menuOver4 = int(std::count_if(menu.frameUs.begin(), menu.frameUs.end(), [](double u) { return u > 4000; }));
    std::printf("suite: levels %d-%d, seed %u, %zu battles (%d failed), menu %d s\n", opt.from, opt.to, opt.seed,
                gameUs.size(), failed, opt.menuSeconds);
    std::printf("| figure | min | median | max |\n|---|---|---|---|\n");
    std::printf("| battle frame us (mean of a battle) | %.1f | %.1f | %.1f |\n", sg.min, sg.median, sg.max);
    std::printf("| battle frame us (single frames) | %.1f | %.1f | %.1f |\n", sf.min, sf.median, sf.max);
    std::printf("| physics-only frame us (bare Box2D replay) | %.2f | %.2f | %.2f |\n", sp.min, sp.median, sp.max);
    std::printf("| game frame / physics frame | %.2f | %.2f | %.2f |\n", sr.min, sr.median, sr.max);
    std::printf("| sim_speed (x real time, one core) | %.0f | %.0f | %.0f |\n", ss.min, ss.median, ss.max);
    std::printf("| menu frame us (main-thread CPU, frame and drawing list) | %.1f | %.1f | %.1f |\n", sm.min, sm.median,
                sm.max);
    std::printf("| menu allocations a frame | %.0f | %.0f | %.0f |\n", sma.min, sma.median, sma.max);
    std::printf("| battle allocations a frame (median of a battle) | %.0f | %.0f | %.0f |\n", sba.min, sba.median,
                sba.max);
    std::printf("battle frames without an allocation: %.1f%% of %llu (%.2f allocations a frame on average)\n",
                framesTotal ? 100.0 * double(zeroAllocFrames) / double(framesTotal) : 0.0,
                static_cast<unsigned long long>(framesTotal),
                framesTotal ? double(allocsTotal) / double(framesTotal) : 0.0);
    std::printf("menu frames over 4 ms: %d of %zu\n", menuOver4, menu.frameUs.size());
    std::printf("cold start to the first menu frame: %.1f ms\n", menu.coldStartMs);
    return failed ? 1 : 0;
}
