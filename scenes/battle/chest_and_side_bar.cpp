/*
 * Builds two groups of widgets under a canvas, a pair of currency counters and a chest window, and
 * wires their pieces into the SideAssetCtr and TreasureChestCtr components. The side bar is built
 * first because the chest controller is handed a pointer to it. Both group roots stay active and
 * only the pieces below them are switched off, so the controllers sit on active objects while
 * nothing shows.
 */
#include "scenes/battle/chest_and_side_bar.h"

#include "levelflow/battle_ui/side_asset_ctr.h"
#include "levelflow/battle_ui/treasure_chest_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {

namespace {
using namespace flow;
constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kDim{0, 0, 0, 0.7f};
const Color kBarBack{0.1f, 0.08f, 0.16f, 0.85f};
const Color kCard{0.14f, 0.12f, 0.22f, 0.98f};
const Color kGold{1, 0.82f, 0.25f, 1};
const Color kGem{0.55f, 0.85f, 1, 1};

// One counter of the bar: its back, its icon (where flights land) and its number.
Text* Counter(GameObject* row, const char* icon, Color colour, Transform*& landing) {
    // The back is painted on the row itself, so switching the row off hides the back, icon and
    // number together.
    Paint(row, kBarBack);
    GameObject* i = Box("Icon", row->transform(), {0, 0.5f}, {30, 0}, {44, 44});
    Paint(i, Color::white(), icon);
    landing = i->transform();
    return Label("Num", row->transform(), "0", {0, 0.5f}, {120, 0}, {140, 50}, 30, colour, TextAnchor::MiddleLeft);
}
}  // namespace

void BuildChestAndSideBar(Transform* canvas, Camera* uiCam) {
    GameObject* sideRoot = Fill("SideAsset", canvas);
    auto* side = sideRoot->AddComponent<SideAssetCtr>();
    side->cam = uiCam;
    GameObject* goldRow = Box("GoldBar", sideRoot->transform(), {0, 0.72f}, {110, 0}, {200, 60});
    Transform* coinPos = nullptr;
    side->coin = Counter(goldRow, "ui_icon_coin", kGold, coinPos);
    side->coinPos = coinPos;
    // Shares the gold row's anchor and sits 66 lower; with rows 60 high that leaves a gap of 6
    // between the two.
    GameObject* gemRow = Box("DiamondBar", sideRoot->transform(), {0, 0.72f}, {110, -66}, {200, 60});
    Transform* gemPos = nullptr;
    side->diamond = Counter(gemRow, "ui_icon_diamond", kGem, gemPos);
    side->diamondPos = gemPos;
    side->goldBar = goldRow;
    side->bar = gemRow;
    // The rows are switched off one by one rather than through sideRoot, which carries
    // SideAssetCtr and has to stay active.
    goldRow->SetActive(false);
    gemRow->SetActive(false);
    // The icons that fly: a chest's start from the middle of the screen, where it opened.
    GameObject* flyCoin = Box("FlyCoin", sideRoot->transform(), kCentre, {-40, 0}, {44, 44});
    Paint(flyCoin, Color::white(), "ui_icon_coin");
    GameObject* flyGem = Box("FlyDiamond", sideRoot->transform(), kCentre, {40, 0}, {44, 44});
    Paint(flyGem, Color::white(), "ui_icon_diamond");
    side->coinObj = flyCoin;
    side->diamondObj = flyGem;
    flyCoin->SetActive(false);
    flyGem->SetActive(false);

    GameObject* root = Fill("TreasureChest", canvas);
    auto* chest = root->AddComponent<TreasureChestCtr>();
    chest->sideAsset = side;
    // The masks swallow the touches under them.
    GameObject* maskBG = Fill("MaskBG", root->transform());
    Paint(maskBG, kDim, {}, true);
    GameObject* light = Box("RotatingCircle", root->transform(), kCentre, {0, 60}, {420, 420});
    Paint(light, Color{1, 0.9f, 0.5f, 0.8f}, "ui_glow");
    GameObject* box = Box("Chest", root->transform(), kCentre, {0, 60}, {220, 200});
    Paint(box, Color::white(), "ui_chest_closed");
    // A second dimming layer. It is created after the closed chest and before the contents, so in
    // sibling order it lies over the chest but under the card.
    GameObject* black = Fill("BlackMask", root->transform());
    Paint(black, kDim, {}, true);
    GameObject* contents = Box("Contents", root->transform(), kCentre, {0, 40}, {520, 560});
    Paint(contents, kCard, {}, true);
    Transform* c = contents->transform();
    // Positions here are relative to the card, which is itself 40 above the centre: the open chest
    // at 140 ends up 180 above the centre, while the closed one stands at 60.
    Paint(Box("Opened", c, kCentre, {0, 140}, {220, 200}), Color::white(), "ui_chest_open");
    Paint(Box("CoinIcon", c, kCentre, {-150, -10}, {56, 56}), Color::white(), "ui_icon_coin");
    chest->coin = Label("Coin", c, "X0", kCentre, {-40, -10}, {160, 60}, 34, kGold, TextAnchor::MiddleLeft);
    Paint(Box("DiamondIcon", c, kCentre, {50, -10}, {56, 56}), Color::white(), "ui_icon_diamond");
    chest->diamond = Label("Diamond", c, "X0", kCentre, {160, -10}, {160, 60}, 34, kGem, TextAnchor::MiddleLeft);
    chest->okButton = SheetButton(TreasureChestCtr::kOkName, c, kCentre, {0, -190}, {260, 90}, {0.3f, 0.7f, 0.35f, 1},
                                  "key_confirm", 34, nullptr);
    chest->blackMask = black;
    chest->contents = contents;
    chest->treasureChest = box;
    chest->maskBG = maskBG;
    chest->rotatingCircle = light;
    // The five pieces are the direct children of root. The labels, icons and button live inside
    // contents and follow its state, so they need no switching of their own.
    for (GameObject* g : {maskBG, light, box, black, contents}) g->SetActive(false);
}

}  // namespace qv::scenes
