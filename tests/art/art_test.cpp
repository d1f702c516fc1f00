// The game's art and sound as shipped: every sprite, skeleton and clip that the scenes, the
// object templates and the data files name has its file, and every file loads. A later
// feature that names a picture or a sound without authoring it fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "battle/input/aim_line.h"
#include "core/art/part_rig.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/levels/level_data.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/star_level_ctr.h"
#include "platform/anim/anim_data.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/render/renderer.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "scenes/battle/monster_table.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace {
using namespace qv;
namespace fs = std::filesystem;

const std::string kAssets = QV_SOURCE_DIR "/assets";

struct Named {
    std::set<std::string> sprites, skeletons;
    void Sprite(const qv::Sprite& s) {
        if (s) sprites.insert(s.name);
    }
};

// Every name the live objects hold: pictures of images and sprites (with the ones they swap
// in), skeletons.
void Collect(Named& n) {
    for (Image* i : FindObjectsOfType<Image>(true)) n.Sprite(i->sprite);
    for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>(true)) n.Sprite(r->sprite);
    for (SkeletonAnimation* s : FindObjectsOfType<SkeletonAnimation>(true))
        if (!s->skeletonName.empty()) n.skeletons.insert(s->skeletonName);
    for (EnterGameTip* t : FindObjectsOfType<EnterGameTip>(true))
        for (const qv::Sprite* s : {&t->sprite_LightSpot, &t->sprite_DarkSpot, &t->sprite_LightBg, &t->sprite_DarkBg,
                                    &t->sprite_LightStar, &t->sprite_DarkStar})
            n.Sprite(*s);
    for (StarLevelCtr* c : FindObjectsOfType<StarLevelCtr>(true))
        for (const auto* set : {&c->LeftSprites, &c->MiddleSprites, &c->RightSprites})
            for (const qv::Sprite& s : *set) n.Sprite(s);
    for (AimLine* a : FindObjectsOfType<AimLine>(true))
        for (const qv::Sprite* s : {&a->normalLineSprite, &a->normalLineEnd, &a->specialLineSprite, &a->specialLineEnd})
            n.Sprite(*s);
    for (ExcitGameCtr* e : FindObjectsOfType<ExcitGameCtr>(true)) {
        n.Sprite(e->spx_keling);
        n.Sprite(e->spx_yiling);
    }
}

bool HasArt(const std::string& name) {
    return fs::exists(kAssets + "/sprites/" + name + ".png") || fs::exists(kAssets + "/sprites/" + name + ".svg");
}

struct ArtTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("art"));
        AudioClip::SetAssetRoot(kAssets);
        Assets::SetRoot(kAssets);
        scenes::RegisterAll();
        qvtest::ResetProcessStatics();
    }
    void TearDown() override {
        sandbox.Leave();
        Assets::SetRoot("");
        qvtest::ResetProcessStatics();
    }
    static void Step(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::Advance(qvtest::kDt);
            Engine::Frame(qvtest::kDt);
        }
    }
};

TEST_F(ArtTest, EveryNameTheGameRefersToHasItsFile) {
    Named named;
    // Each scene as it is built, and a moment after its controllers start.
    for (int index = 0; index < 32; ++index) {
        if (!SceneManager::HasScene(index)) continue;
        // Each on a fresh world, as a process that starts in it.
        Engine::Shutdown();
        qvtest::ResetProcessStatics();
        SceneManager::LoadScene(index);
        Step(3);
        Collect(named);
    }
    // Every object template, copied once.
    for (const std::string& path : Resources::Paths())
        if (const Prefab* p = Resources::Load(path)) Instantiate(p);
    Step(1);
    Collect(named);
    // The monster table's own names (templates that no level reached above).
    for (const scenes::MonsterTemplateData& d : scenes::MonsterTemplates()) {
        const std::string id = "Mob_" + std::to_string(d.id);
        named.sprites.insert(d.sprite.empty() ? id : d.sprite);
        named.skeletons.insert(d.skeleton.empty() ? id : d.skeleton);
        if (!d.dieSound.empty()) AudioClip::Load(d.dieSound);
    }
    // The levels' music.
    for (const LevelData& l : LevelData::LoadAssets(LevelData::ShippedAssetsPath()))
        if (!l.BGM.empty()) AudioClip::Load("Music", l.BGM);

    ASSERT_GT(named.sprites.size(), 100u);
    for (const std::string& s : named.sprites) EXPECT_TRUE(HasArt(s)) << "sprite " << s << " has no art file";
    for (const std::string& s : named.skeletons) {
        EXPECT_NE(AnimData::FindSkeleton(s), nullptr) << "skeleton " << s << " is not in the animation table";
        if (s.starts_with("Mob_") || s.starts_with("Spine_hero_")) {
            const RigData* rig = Rigs::Find(s);
            EXPECT_NE(rig, nullptr) << "creature " << s << " has no rig";
        }
    }
    size_t clips = 0;
    for (AudioClip* c : AudioClip::Loaded()) {
        ++clips;
        EXPECT_TRUE(c->hasFile()) << "clip " << c->path() << " has no file";
    }
    EXPECT_GT(clips, 70u);
}

// Each creature moves by its rig: the animations every monster and hero plays, each part's
// picture present.
TEST_F(ArtTest, EveryCreatureRigHasItsPartsAndMoves) {
    const RigTable& t = Rigs::Table();
    ASSERT_EQ(t.rigs.size(), 51u + 1 + 5);  // monsters, the sheep, heroes
    for (const RigData& r : t.rigs) {
        const RigMotionData* m = Rigs::Motion(r.motion);
        ASSERT_NE(m, nullptr) << r.name;
        const bool hero = r.name.starts_with("Spine_hero_");
        for (const char* a : {hero ? "stand" : "idle", "walk", "attack", hero ? "hurt" : "hit", "die"}) {
            const RigAnimationData* anim = Rigs::Animation(*m, a);
            ASSERT_NE(anim, nullptr) << r.name << " " << a;
            const SkeletonData* sk = AnimData::FindSkeleton(r.name);
            ASSERT_NE(sk, nullptr) << r.name;
            const AnimationData* table = sk->FindAnimation(a);
            ASSERT_NE(table, nullptr) << r.name << " " << a;
            EXPECT_FLOAT_EQ(anim->duration, table->duration) << r.name << " " << a;
            bool moves = false;
            for (const RigTrackData& tr : anim->tracks) {
                EXPECT_EQ(tr.keys.size() % 10, 0u);
                for (size_t k = 10; k < tr.keys.size(); ++k)
                    if (k % 10 && tr.keys[k] != tr.keys[k % 10]) moves = true;
            }
            EXPECT_TRUE(moves) << r.name << " " << a << " stands still";
        }
        for (const RigPartData& p : r.parts) EXPECT_TRUE(HasArt(p.sprite)) << p.sprite;
    }
}

// The parts are posed for the picture: a frame nobody draws leaves them where they were, a
// drawn frame puts them where the animation is now, and a rig gone is no longer posed.
TEST_F(ArtTest, ARigsPartsArePosedWhenAFrameIsDrawn) {
    SceneManager::LoadScene(0);  // any live scene to put the creature in
    Step(2);
    auto* go = GameObject::Create("creature");
    auto* base = go->AddComponent<SpriteRenderer>();
    base->size = {100, 100};
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->skeletonName = Rigs::Table().rigs.front().name;
    skel->AnimationName = "walk";
    skel->loop = true;
    auto* rig = go->AddComponent<PartRig>();
    Step(1);
    ASSERT_FALSE(rig->parts().empty());
    auto poseOf = [&] {
        std::vector<Vector3> v;
        for (const auto& l : rig->parts()) v.push_back(l.transform->localPosition);
        return v;
    };
    const auto started = poseOf();
    Step(20);
    EXPECT_EQ(poseOf(), started);
    DrawList list;
    BuildFrame(list);
    const auto drawn = poseOf();
    EXPECT_NE(drawn, started);
    rig->PoseNow();
    EXPECT_EQ(poseOf(), drawn);
    DestroyImmediate(go);
    Step(20);
    BuildFrame(list);  // a rig gone is not posed: a stale one here is a use-after-free the sanitizer build reports
}

TEST_F(ArtTest, EveryFileLoadsAndTheAssetsStaySmall) {
    uintmax_t total = 0;
    size_t pictures = 0, sounds = 0;
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (!e.is_regular_file()) continue;
        total += e.file_size();
        const fs::path rel = fs::relative(e.path(), kAssets);
        const std::string ext = e.path().extension().string();
        const std::string top = rel.begin()->string();
        if (top == "sprites" && (ext == ".svg" || ext == ".png")) {
            std::string name = fs::relative(e.path(), kAssets + "/sprites").replace_extension().string();
            EXPECT_TRUE(SceneRenderer::ArtLoads(name)) << name;
            EXPECT_GT(Sprite(name).nativeSize().x, 0);
            ++pictures;
        } else if (top == "audio" && (ext == ".wav" || ext == ".ogg")) {
            std::string path = fs::relative(e.path(), kAssets + "/audio").replace_extension().string();
            AudioClip* c = AudioClip::Load(path);
            ASSERT_TRUE(c && c->hasFile()) << path;
            EXPECT_GT(c->length(), 0.01f) << path;
            // A plain PCM WAV (the form the generator writes and every backend reads).
            std::ifstream in(e.path(), std::ios::binary);
            char head[36] = {};
            in.read(head, sizeof head);
            EXPECT_EQ(std::string(head, 4), "RIFF") << path;
            EXPECT_EQ(std::string(head + 8, 8), "WAVEfmt ") << path;
            EXPECT_EQ(head[20], 1) << path << ": not PCM";
            const bool music = path.starts_with("Music/");
            EXPECT_LT(e.file_size(), music ? 1536u * 1024 : 100u * 1024) << path;
            ++sounds;
        }
    }
    EXPECT_GT(pictures, 300u);
    EXPECT_GT(sounds, 70u);
    EXPECT_LT(total, 25ull * 1024 * 1024);
    EXPECT_TRUE(SceneRenderer::PlaceholdersDrawn().empty());
}

}  // namespace
