/*
 * Builds the before-fight panel's row of three potion slots with the first-use hint, and the
 * potion description and purchase windows. AddPotionSlots creates a PharmacyManager on the row,
 * has BuildSlot make one slot for each id, and links slots, manager and SelectSkillPanel to each
 * other; those components then fill the empty texts and show the hidden parts. A tap on a slot
 * goes to its Choose(), and the purchase window's close button goes back to the panel.
 */
#include "scenes/levelflow/potion_slots_builder.h"

#include "core/texts/static_text_language_selector.h"
#include "levelflow/pharmacy/pharmacy_ctr.h"
#include "levelflow/select_skill_panel.h"
#include "platform/anim/skeleton_animation.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {
using namespace flow;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kGold{1, 0.84f, 0.22f, 1};
constexpr Color kWindow{0.20f, 0.23f, 0.36f, 1};
// The slot id indexes this table and the three below, and also picks the class in AddSlotKind: 0
// is yellow and lucky, 1 red and damage, 2 green and magic. Reorder all five together.
const Color kPotionColours[3] = {{0.98f, 0.80f, 0.20f, 1}, {0.92f, 0.28f, 0.30f, 1}, {0.35f, 0.85f, 0.45f, 1}};
const char* kSlotNames[3] = {"PotionLucky", "PotionDamage", "PotionMagic"};
const char* kSkeletons[3] = {"Ui_Potion_lucky", "Ui_Potion_damage", "Ui_Potion_magic"};
const char* kNameKeys[3] = {"key_potionLucky", "key_potionDamage", "key_potionMagic"};

// A label whose text is the sheet's item in the current language.
Text* Said(const std::string& name, Transform* parent, const std::string& item, Vector2 pos, Vector2 size,
           int fontSize, Color color = Color::white()) {
    Text* t = Label(name, parent, "", kCentre, pos, size, fontSize, color);
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

// A button whose caption is the sheet's item.
Button* SaidButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
                   const std::string& item, int fontSize) {
    // The empty caption keeps MakeButton from adding a second label. No listener is attached, so
    // whoever stores the button has to add one.
    Button* b = MakeButton(name, parent, kCentre, pos, size, color, "", fontSize, nullptr);
    Said("Text", b->transform(), item, {0, 0}, size, fontSize);
    return b;
}

// The default case serves id 2. Larger ids would also land here, but the tables above have only
// three entries, so callers must stay within 0 to 2.
PharmacyCtr* AddSlotKind(GameObject* g, int id) {
    switch (id) {
        case 0: return g->AddComponent<YellowPharmacyCtr>();
        case 1: return g->AddComponent<RedPharmacy>();
        default: return g->AddComponent<GreenPharmacy>();
    }
}

PharmacyCtr* BuildSlot(Transform* row, int id, PharmacyManager* manager) {
    // Ids 0, 1 and 2 give x = -170, 0 and 170; slots 150 wide leave 20 between them.
    GameObject* g = Box(kSlotNames[id], row, kCentre, {-170.f + 170.f * float(id), 0}, {150, 150});
    Paint(g, Color{0.12f, 0.13f, 0.20f, 1}, {}, true);
    Button* tap = g->AddComponent<Button>();
    PharmacyCtr* slot = AddSlotKind(g, id);
    slot->pharmacyManager = manager;

    // The potion itself: its colour under its skeleton.
    GameObject* potion = Box("Potion", g->transform(), kCentre, {0, 8}, {84, 96});
    Paint(potion, kPotionColours[id]);
    auto* anima = potion->AddComponent<SkeletonGraphic>();
    anima->skeletonName = kSkeletons[id];
    slot->pharmacyAnima = anima;
    Said("Name", g->transform(), kNameKeys[id], {0, -94}, {170, 34}, 20);

    slot->controlUnits.bonus = Label("Bonus", g->transform(), "", {0.5f, 1}, {0, -14}, {140, 28}, 22, kGold);
    GameObject* count = Box("Count", g->transform(), {1, 0}, {-22, 22}, {40, 34});
    Paint(count, Color{0.05f, 0.05f, 0.1f, 0.85f});
    slot->controlUnits.repoNum = Label("Num", count->transform(), "0", kCentre, {0, 0}, {40, 34}, 24);
    // Only a picture of a plus: neither its image nor its label catches touches, so a tap on it
    // reaches the slot's button underneath and runs Choose().
    GameObject* add = Box("Add", g->transform(), kCentre, {0, 8}, {64, 64});
    Paint(add, Color{0.3f, 0.78f, 0.3f, 0.95f});
    Label("Text", add->transform(), "+", kCentre, {0, 0}, {64, 64}, 48);
    slot->controlUnits.add = add;
    GameObject* bubble = Box("Bubble", g->transform(), {0, 1}, {18, -18}, {22, 22});
    Paint(bubble, Color{1, 1, 1, 0.85f});
    slot->controlUnits.bubble = bubble;
    // The chosen mark: a bright frame and its word.
    GameObject* desc = Fill("Chosen", g->transform(), -6, -6, -6, -6);
    Paint(desc, Color{1, 0.84f, 0.22f, 0.35f});
    Said("Text", desc->transform(), "key_potionChosen", {-16, -52}, {110, 30}, 20, kGold);
    desc->SetActive(false);
    slot->controlUnits.desc = desc;

    // The chain covers the slot and takes its taps while it is on.
    GameObject* chain = Fill("PotionChain" + std::to_string(id), g->transform());
    Paint(chain, Color{0.25f, 0.25f, 0.3f, 0.92f}, {}, true);
    auto* chainSpine = chain->AddComponent<SkeletonGraphic>();
    chainSpine->skeletonName = "Ui_PotionChain";
    chainSpine->AnimationName = "idle";
    chainSpine->loop = true;
    Said("Text", chain->transform(), "key_locked", {0, 0}, {150, 40}, 24);
    // The links go both ways: the lock knows its slot and the slot knows its lock, so either side
    // can start from the other.
    auto* lock = chain->AddComponent<PharmacyLockCtr>();
    lock->graphic = chainSpine;
    lock->pharmacyCtr = slot;
    slot->chainLock = lock;

    Ref<PharmacyCtr> ref(slot);
    tap->onClick.AddListener([ref] {
        if (PharmacyCtr* s = ref.get()) s->Choose();
    });
    return slot;
}

// A window over the panel: child 0 dims what is behind, child 1 is the body that scales.
GameObject* Window(const std::string& name, Transform* panel, Vector2 size, Transform** body) {
    // Returns the whole window for showing and hiding, and gives the body through the out
    // parameter for adding content. body is written without a test, so it must not be null. The
    // dim has to be created first to keep its place as child 0.
    GameObject* w = Fill(name, panel);
    Paint(Fill("Dim", w->transform()), Color{0, 0, 0, 0.55f}, {}, true);
    GameObject* b = Box("Body", w->transform(), kCentre, {0, 0}, size);
    Paint(b, kWindow, {}, true);
    *body = b->transform();
    w->SetActive(false);
    return w;
}

// All three icons lie on the same spot and start hidden, so one is to be shown at a time. The list
// follows the slot ids, so icons[1] is the damage potion.
std::vector<Ref<GameObject>> Icons(Transform* body, Vector2 pos) {
    std::vector<Ref<GameObject>> icons;
    for (int id = 0; id < 3; ++id) {
        GameObject* i = Box(std::string("Icon") + kSlotNames[id], body, kCentre, pos, {110, 120});
        Paint(i, kPotionColours[id]);
        i->AddComponent<SkeletonGraphic>()->skeletonName = kSkeletons[id];
        i->SetActive(false);
        icons.emplace_back(i);
    }
    return icons;
}

}  // namespace

// The slots go into body at height rowY, while the two windows are attached to panel, so their
// dims stretch over the whole panel and not just the body.
void AddPotionSlots(SelectSkillPanel* p, Transform* body, Transform* panel, float rowY) {
    GameObject* row = Box("Potions", body, kCentre, {0, rowY}, {540, 190});
    auto* manager = row->AddComponent<PharmacyManager>();
    manager->skillPanel = p;
    // Added in id order, so an index into pharmacyCtr equals the slot's id. The hint is created
    // afterwards and so draws above the slots.
    for (int id = 0; id < 3; ++id) manager->pharmacyCtr.emplace_back(BuildSlot(row->transform(), id, manager));
    p->pharmacyManager = manager;
    // The first potion's hint, over its slot: a bright ring and a hand pressing it.
    auto* hint = row->AddComponent<PotionTutorialCtrl>();
    // Centred on slot 0 at x = -170; 176 against the slot's 150 leaves 13 on each side. The hand
    // is 20 to the right of that centre and 50 below it. Neither catches touches, so the slot
    // beneath can still be tapped.
    GameObject* ring = Box("PotionHintRing", row->transform(), kCentre, {-170, 0}, {176, 176});
    Paint(ring, Color::white(), "ui_guide_hole")->type = Image::Type::Sliced;
    ring->SetActive(false);
    GameObject* hand = Box("PotionHintHand", row->transform(), kCentre, {-150, -50}, {80, 80});
    Paint(hand, Color::white(), "ui_hand");
    hand->SetActive(false);
    hint->mask = ring;
    hint->pointerAnimation = hand;
    p->potionTutorial = hint;

    Transform* descBody = nullptr;
    GameObject* desc = Window("PotionDescWindow", panel, {520, 520}, &descBody);
    p->propDescObj = desc;
    p->propDescChildren.iconSpines = Icons(descBody, {0, 120});
    p->propDescChildren.title = Label("Title", descBody, "", kCentre, {0, 220}, {480, 50}, 36, kGold);
    p->propDescChildren.desc = Label("Desc", descBody, "", kCentre, {0, -20}, {460, 120}, 28);
    p->propDescChildren.OK =
        SaidButton("PotionDescOK", descBody, {0, -180}, {240, 90}, Color{0.3f, 0.7f, 0.35f, 1}, "key_confirm", 34);

    Transform* buyBody = nullptr;
    GameObject* buy = Window("PotionBuyWindow", panel, {520, 560}, &buyBody);
    p->buyPropWindowObj = buy;
    // A separate set of icons from the description window's, since each icon belongs to one
    // parent.
    p->buyPropWindow.content = Icons(buyBody, {0, 120});
    p->buyPropWindow.title = Label("Title", buyBody, "", kCentre, {0, 230}, {480, 50}, 36, kGold);
    p->buyPropWindow.amount = Label("Amount", buyBody, "", kCentre, {0, 20}, {460, 50}, 30);
    GameObject* price = Box("Price", buyBody, kCentre, {0, -60}, {220, 56});
    Paint(Box("Diamond", price->transform(), kCentre, {-50, 0}, {44, 44}), Color{0.45f, 0.75f, 1, 1});
    p->price_buyProp = Label("Value", price->transform(), "0", kCentre, {30, 0}, {110, 56}, 34);
    p->buyPropWindow.buy =
        SaidButton("PotionBuyBtn", buyBody, {0, -180}, {240, 90}, Color{0.93f, 0.55f, 0.16f, 1}, "key_buy", 34);
    Ref<SelectSkillPanel> ref(p);
    // The one button of the two windows that is wired here; the OK and buy buttons are stored in
    // the panel's fields without listeners.
    Button* close = MakeButton("PotionBuyClose", buyBody, {1, 1}, {-40, -40}, {60, 60}, Color{0.85f, 0.35f, 0.3f, 1},
                               "X", 30, nullptr);
    close->onClick.AddListener([ref] {
        if (SelectSkillPanel* s = ref.get()) s->CloseCurrentPharmacy_click();
    });
}

}  // namespace qv::scenes
