#include "scenes/templates/game_context_template.h"

#include <string>

#include "battle/potions/combat_item_manager.h"
#include "battle/shots/shot_templates.h"
#include "core/context/game_context.h"
#include "core/levels/chest_mob_mgr.h"
#include "core/levels/level_data.h"
#include "core/levels/level_data_formater.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/host/settings.h"
#include "quests/achievements/achievement_mgr.h"
#include "core/services/fire_base_remote_config.h"
#include "store/purchase_list_control.h"
#include "store/services/game_push_notification.h"
#include "store/store_config.h"

namespace qv::scenes {

void RegisterGameContextTemplate() {
    ShotTemplates::Register();
    Resources::Register("GameContext", [](GameObject& root) {
        // The context comes first so that it is set up before its neighbours wake.
        auto* gc = root.AddComponent<GameContext>();
        gc->isFullUnlock = false;
        gc->isShowADbutton = false;
        // Gold of the gold advert and the recommended hero hit points, by chapter.
        gc->AdGoldReward = {100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650};
        gc->chapterHpRequirement = {100, 160, 220, 280, 340, 400, 460, 520, 580, 640, 700, 760};
        gc->levelDatas = LevelData::LoadAssets(LevelData::ShippedAssetsPath());

        auto* tables = root.AddComponent<LevelDataFormater>();
        const std::string levels = Settings::DataRoot() + "/levels/";
        tables->levelTxt = LevelTextAsset::Load(levels + "levelData.txt", "levelData");
        tables->levelTxt2 = LevelTextAsset::Load(levels + "levelData 2.txt", "levelData 2");

        root.AddComponent<FireBaseRemoteConfig>();
        // The nine achievement ladders, kept for the whole run.
        auto* achievements = root.AddComponent<AchievementMgr>();
        achievements->Load(AchievementMgr::ShippedPath());
        gc->achievementMgr = achievements;
        // The chest records, from the shipped chest table.
        root.AddComponent<ChestMobMgr>()->chestMobConfig = ChestMobConfig::Load(ChestMobConfig::ShippedPath());

        // The potion stock outlives the scenes with the context (settings: the defaults).
        root.AddComponent<CombatItemManager>();

        // The five heroes' shot skills, kept for the whole run; the menu writes their values.
        ShotTemplates::AttachToContext(root, *gc);

        GameObject* store = GameObject::Create("StoreConfig", root.transform());
        store->AddComponent<StoreConfig>()->LoadCatalogue(StoreConfig::ShippedCataloguePath());
        // The host's price messages come to the context's object by name.
        root.AddComponent<PurchaseListControl>();
        gc->storeConfig = store;

        // The reminders live with the context for the whole run: made once at start (which
        // cancels the old ones), scheduled at every trip to the background.
        GameObject::Create("GamePushNotification", root.transform())->AddComponent<GamePushNotification>();
    });
}

}  // namespace qv::scenes
