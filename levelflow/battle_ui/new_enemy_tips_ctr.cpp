/*
 * Queues the requested monster kinds and lets one coroutine show them in order of arrival. For
 * each kind it waits until MayShow agrees, pauses kShowDelay, then has ShowCard fill the card from
 * the bestiary, hold the time scale and register a back-key action. showing_ links the two sides:
 * it holds the kind on screen, or -1, and the coroutine goes on to the next kind once a close sets
 * it back to -1.
 */
#include "levelflow/battle_ui/new_enemy_tips_ctr.h"

#include <optional>

#include "core/time/time_scale_holds.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "core/flow/game_state_viewer.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/language_id_record.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;

// The line breaks of a sheet text ("\" then "n").
std::string WithLineBreaks(std::string s) {
    // The search resumes one character on, just past the line break that replaced the two
    // characters.
    for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

void SetFont(Text* label, const NewEnemyData& row, const std::string& info) {
    if (!label) return;
    const std::string name = row.GetFont(info);
    StaticTextLanguagePackageManager* texts = StaticTextLanguagePackageManager::Instance.get();
    label->font = texts ? texts->GetFont(name) : StaticTextLanguagePackageManager::kBuiltinFont;
    // A size of 0 or less leaves the label at the size it already has.
    if (int size = row.GetFontSize(info); size > 0) label->fontSize = size;
}

void ClickSound() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(kClickSound);
}

// Kinds without a tutorial step give null, and OpenNewEnemyWindow then sends no event.
const char* TutorialEvent(int kind) {
    switch (kind) {
        case 1: return "tutorial_step_3_2";
        case 2: return "tutorial_step_5_1";
        case 6: return "tutorial_step_7_1";
        case 15: return "tutorial_step_9_2";
        case 35: return "tutorial_step_9_1";
        default: return nullptr;
    }
}
}  // namespace

void NewEnemyTipsCtr::Awake() {
    Instance = this;
    NewEnemyView::Register(this);
}

void NewEnemyTipsCtr::OnDestroy() {
    NewEnemyView::Unregister(this);
    // The shared Instance is cleared only while it still points here, so destroying this object
    // does not drop another one that has registered since.
    if (Instance.get() == this) Instance.reset();
}

void NewEnemyTipsCtr::Start() {
    if (Transform* b = transform()->Find(kCardName + "/" + kConfirmName)) confirmBtn = b->gameObject()->GetComponent<Button>();
    if (newEnemyTipsGameObject) {
        newEnemyTipsGameObject->SetActive(false);
        if (newEnemyTipsGameObject->transform()->childCount() > 0)
            newEnemyTipsIcon = newEnemyTipsGameObject->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
    }
    if (confirmBtn) {
        Ref<NewEnemyTipsCtr> self(this);
        // The listener goes through a Ref and does nothing when that Ref is empty.
        confirmBtn->onClick.AddListener([self] {
            if (NewEnemyTipsCtr* c = self.get()) c->CloseByButton();
        });
    }
    // Closed to begin with; a card due already keeps waiting.
    SetVisible(false);
    // times goes up here and at each close, so Open picks a later picture each time: with 5
    // pictures and times at 7 it shows kind 2.
    ++times;
}

void NewEnemyTipsCtr::OpenNewEnemyWindow(int enemyID) {
    due_.push_back(enemyID);
    if (const char* ev = TutorialEvent(enemyID)) GameAnalytics::Get().DesignEvent(ev);
    // While waiting_ is set, the running loop picks up the new id from due_ by itself; a second
    // loop would compete for the same queue.
    if (!waiting_) StartCoroutine(WaitAndShow());
}

void NewEnemyTipsCtr::Open() {
    // Without this check the modulo below would divide by zero. Open goes straight to ShowCard,
    // past the queue and MayShow.
    if (sprites.empty()) return;
    ShowCard(times % int(sprites.size()));
}

// Every condition has to hold in the same frame: no card up, the state Gaming, no tutorial in this
// level and a level index other than 0. A missing state viewer or game context counts as no.
bool NewEnemyTipsCtr::MayShow() const {
    if (showing_ >= 0) return false;
    GameStateViewer* state = GameStateViewer::Instance();
    if (!state || state->gameState != GameState::Gaming) return false;
    if (QuestServices::Get().HasTutorialThisLevel()) return false;
    GameContext* ctx = GameContext::instance.get();
    return ctx && ctx->userProfiles.curGameLevelIndex != 0;
}

Routine NewEnemyTipsCtr::WaitAndShow() {
    waiting_ = true;
    while (!due_.empty()) {
        while (!MayShow()) co_await NextFrame{};
        int id = due_.front();
        due_.pop_front();
        co_await WaitForSeconds{kShowDelay};
        // When the bestiary lacks the kind, showing_ stays -1, so the wait below ends at once and
        // the next id gets its turn.
        ShowCard(id);
        while (showing_ >= 0) co_await NextFrame{};
    }
    waiting_ = false;
}

void NewEnemyTipsCtr::ShowCard(int enemyID) {
    // Without its card in the bestiary nothing shows: the battle goes on.
    if (!Fill(enemyID)) {
        Log::Error("NewEnemyTipsCtr: the bestiary has no card of monster " + std::to_string(enemyID));
        return;
    }
    Log::Info("new-enemy card of monster " + std::to_string(enemyID));
    transform()->SetAsLastSibling();
    // The hold is keyed by this object, and CloseNewEnemyWindow releases it with the same key. It
    // comes after Fill has succeeded, so a missing card never stops the battle.
    TimeScaleHolds::Hold(this, "new-enemy card");
    SetVisible(true);
    showing_ = enemyID;
    Ref<NewEnemyTipsCtr> self(this);
    EscapeKeyCtr::Instance()->AddDirections([self] {
        ClickSound();
        if (NewEnemyTipsCtr* c = self.get()) c->CloseNewEnemyWindow();
    }, this);
    if (newEnemyTipsGameObject) newEnemyTipsGameObject->SetActive(false);
}

// The row is looked up before any label is touched, so a false result leaves the card's old
// contents as they were. Each label is optional.
bool NewEnemyTipsCtr::Fill(int enemyID) {
    std::optional<NewEnemyData> row = QuestServices::Get().getTujianData(enemyID, LanguageIDRecord::LanguageID);
    if (!row) return false;
    if (Text* t = EnemyText.enemyName.get()) t->text = row->Item();
    if (Text* t = EnemyText.enemyDesc.get()) t->text = WithLineBreaks(row->Desc());
    if (Text* t = EnemyText.enemyAttlevel.get()) t->text = row->Attlevel();
    if (Text* t = EnemyText.enemyHplevel.get()) t->text = row->Hplevel();
    SetFont(EnemyText.enemyName.get(), *row, row->Namefontinfo());
    SetFont(EnemyText.enemyDesc.get(), *row, row->Descfontinfo());
    SetFont(EnemyText.enemyAttlevel.get(), *row, row->Attandhpfontinfo());
    SetFont(EnemyText.enemyHplevel.get(), *row, row->Attandhpfontinfo());
    // The button's caption in the current language too.
    if (Text* t = confirmText.get())
        if (auto item = StaticTextLanguagePackageManager::Lookup(kConfirmItem)) t->text = item->Content();
    if (Image* icon = EnemyNickIcon.get()) {
        // A kind without a picture shows none rather than a stand-in.
        bool known = enemyID >= 0 && enemyID < int(sprites.size());
        icon->sprite = known ? sprites[size_t(enemyID)] : std::string();
        icon->SetEnabled(known);
        if (known) icon->SetNativeSize();
    }
    return true;
}

// Only the two named children are switched; the object that carries this component and its
// coroutine is left alone.
void NewEnemyTipsCtr::SetVisible(bool on) {
    for (const std::string& name : {kCardName, kPanelName})
        if (Transform* t = transform()->Find(name)) t->gameObject()->SetActive(on);
}

void NewEnemyTipsCtr::CloseNewEnemyWindow() {
    // A close with no card up stops here, so times and the hold change once per card shown.
    if (showing_ < 0) return;
    SetVisible(false);
    TimeScaleHolds::Release(this);
    ++times;
    showing_ = -1;
}

void NewEnemyTipsCtr::CloseByButton() {
    ClickSound();
    CloseNewEnemyWindow();
    // ShowCard added a back-key action for this card; closing by the button has to take it off the
    // stack itself.
    EscapeKeyCtr::Instance()->PopOut();
}
