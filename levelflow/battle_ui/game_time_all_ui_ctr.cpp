/*
 * Runs the battle's opening. Start gathers the active graphics, HideUI saves and clears their
 * colours, and after kIntroSeconds ShowUI fades them back in. When the fade is over the potions
 * are drunk, and their callback reaches StartInteract, which removes the blocking object and sets
 * the state to Gaming. Each graphics list has a colour list beside it with the same indices, so
 * the lists must not change between HideUI and ShowUI.
 */
#include "levelflow/battle_ui/game_time_all_ui_ctr.h"

#include "core/flow/game_state_viewer.h"
#include "battle/potions/potion_effect_ctrl.h"
#include "core/util/dont_clear_color.h"
#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "levelflow/battle_ui/circle_outline.h"
#include "levelflow/battle_ui/ignore_this_image.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
Color Clear(Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

bool GameTimeAllUICtr::Is4or11level() const {
    GameContext* ctx = GameContext::Instance();
    if (!ctx) return false;
    int level = ctx->userProfiles.curGameLevelIndex;
    // True on the level just after either unlock level: an unlock level of 3 matches index 4.
    return level == ctx->UnlockMagicSkillLevel + 1 || level == ctx->UnlockSpellLevel + 1;
}

bool GameTimeAllUICtr::TutorialEnd() { return QuestServices::Get().TutorialEnd(); }

bool GameTimeAllUICtr::KeepsColor(const Component* graphic) const {
    // The marker alone is not enough: it counts only on those two levels and only until the
    // tutorial has ended.
    return graphic->GetComponent<DontClearColor>() && Is4or11level() && !TutorialEnd();
}

std::vector<Image*> GameTimeAllUICtr::GetImagesFromChildrenExceptSpecified() const {
    std::vector<Image*> out;
    for (Image* img : GetComponentsInChildren<Image>(false))
        if (!img->GetComponent<IgnoreThisImage>()) out.push_back(img);
    return out;
}

void GameTimeAllUICtr::Start() {
    // Only what is active now takes part; inactive objects keep their own colours.
    images.clear();
    texts.clear();
    textsOutline.clear();
    outlines.clear();
    for (Image* img : GetImagesFromChildrenExceptSpecified()) images.emplace_back(img);
    for (Text* t : GetComponentsInChildren<Text>(false)) texts.emplace_back(t);
    for (Outline* o : GetComponentsInChildren<Outline>(false)) {
        // The search for outlines also returns the derived kind, so the cast puts each one in
        // exactly one list. ShowUI treats the two lists differently.
        if (auto* circle = dynamic_cast<CircleOutline*>(o)) textsOutline.emplace_back(circle);
        else outlines.emplace_back(o);
    }
    // Makes each colour list as long as its graphics list. The values are placeholders that HideUI
    // overwrites for every graphic still alive.
    imagesColor.assign(images.size(), Color::white());
    textsColor.assign(texts.size(), Color::white());
    textsOutlineColor.assign(textsOutline.size(), Color::clear());
    outLinesColor.assign(outlines.size(), Color::clear());

    if (FullScreenBlockUI) FullScreenBlockUI->SetActive(true);
    HideUI();
    // Comes after the gathering, which takes active objects only: switched off earlier, buttons
    // below this object would be left out of the fade.
    HideSkillButtons();
    Invoke("ShowUI", kIntroSeconds);
    Invoke("ShowSkillButtons", kIntroSeconds);
}

// Meant for one pass per gathering, since a second pass would save the cleared colours and ShowUI
// would then fade to nothing.
void GameTimeAllUICtr::HideUI() {
    for (size_t i = 0; i < images.size(); ++i) {
        Image* img = images[i].get();
        if (!img) continue;
        // Saved even for a graphic that keeps its colour, so its later fade runs to the colour it
        // already has and shows no change.
        imagesColor[i] = img->color;
        if (!KeepsColor(img)) img->color = Clear(img->color);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        Text* t = texts[i].get();
        if (!t) continue;
        textsColor[i] = t->color;
        if (!KeepsColor(t)) t->color = Clear(t->color);
    }
    // Outlines are cleared on every level; KeepsColor is asked for images and texts only.
    for (size_t i = 0; i < textsOutline.size(); ++i) {
        if (CircleOutline* o = textsOutline[i].get()) {
            textsOutlineColor[i] = o->effectColor;
            o->effectColor = Clear(o->effectColor);
        }
    }
    for (size_t i = 0; i < outlines.size(); ++i) {
        if (Outline* o = outlines[i].get()) {
            outLinesColor[i] = o->effectColor;
            o->effectColor = Clear(o->effectColor);
        }
    }
}

void GameTimeAllUICtr::ShowUI() {
    for (size_t i = 0; i < images.size(); ++i) {
        Ref<Image> r = images[i];
        if (!r) continue;
        // The fade starts from the colour at that moment. Both callbacks check the Ref, so a
        // graphic destroyed during the fade is skipped.
        Tween::ColorTo(r.get(), [r] { return r ? r->color : Color(); }, [r](Color c) { if (r) r->color = c; },
                       imagesColor[i], intervalT);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        Ref<Text> r = texts[i];
        if (!r) continue;
        Tween::ColorTo(r.get(), [r] { return r ? r->color : Color(); }, [r](Color c) { if (r) r->color = c; },
                       textsColor[i], intervalT);
    }
    for (size_t i = 0; i < textsOutline.size(); ++i)
        if (CircleOutline* o = textsOutline[i].get()) o->effectColor = textsOutlineColor[i];
    for (size_t i = 0; i < outlines.size(); ++i) {
        Ref<Outline> r = outlines[i];
        if (!r) continue;
        Tween::ColorTo(r.get(), [r] { return r ? r->effectColor : Color(); },
                       [r](Color c) { if (r) r->effectColor = c; }, outLinesColor[i], intervalT);
    }
    // When the fade is done the potions are drunk; their step hands input back to us.
    Ref<GameTimeAllUICtr> self(this);
    // Waits as long as the fades above, so drinking starts as they end. potionsAsked_ keeps a
    // second ShowUI from asking for the potions again.
    Tween::DelayedCall(intervalT, [self] {
        if (!self || self->potionsAsked_) return;
        self->potionsAsked_ = true;
        PotionEffectCtrl* drinker = PotionEffectCtrl::ForBattle();
        // StartInteract is what removes the block, so without this branch a scene lacking a
        // drinker would stay blocked.
        if (!drinker) {
            Log::Warning("battle intro: no potion drinker in this scene; input opens now");
            self->StartInteract();
            return;
        }
        drinker->DrinkPotions([self] { if (self) self->StartInteract(); });
    }).SetTarget(this);
}

void GameTimeAllUICtr::StartInteract() {
    // The block goes even when the battle has already ended; only the state change below depends
    // on that.
    if (FullScreenBlockUI) FullScreenBlockUI->SetActive(false);
    // A battle that already ended (its banner or panel is up) stays ended.
    GameState& state = GameStateViewer::Instance()->gameState;
    if (state == GameState::Clearing || state == GameState::WaitingBack2MainMenu) return;
    // Writes through the reference into the shared viewer, not into a local copy.
    state = GameState::Gaming;
}

void GameTimeAllUICtr::HideSkillButtons() {
    // The same level and tutorial test as in KeepsColor, so on those levels the buttons stay on
    // through the intro along with the marked graphics.
    if (Is4or11level() && !TutorialEnd()) return;
    if (GZButton) GZButton->SetActive(false);
    if (SpellButton) SpellButton->SetActive(false);
}

// Runs after the same delay as ShowUI, so the buttons are switched on as the fade begins, before
// input opens.
void GameTimeAllUICtr::ShowSkillButtons() {
    if (GZButton) GZButton->SetActive(true);
    if (SpellButton) SpellButton->SetActive(true);
}
