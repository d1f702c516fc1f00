/*
 * Opens the exit confirmation window and keeps the back-key stack in step with it. The two static
 * openers pick a template and a canvas. Open then builds the window and has PopOut push its close
 * action. Both the back key and the No button end in CloseToBase, which leaves one action on the
 * stack, the one that opens the window again. The back key takes an action off before running it,
 * so a failed opening must also put that action back.
 */
#include "core/backkey/excit_game_ctr.h"

#include "core/contracts/quest_services.h"

#include <algorithm>

#include "core/backkey/escape_key_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
const std::string kQuitText = "key_quithuoyue";
const std::string kClaimedText = "key_yilingqu";
const std::string kClaimableText = "key_kelingqu";
constexpr int kMilestones = 3;
// Three milestones of ten points add up to kFullActivityPoints, and initTaskProgress spells out
// 10, 20 and 30 again, so these numbers change together.
constexpr int kPointsPerMilestone = 10;

bool TutorialOnScreen() { return QuestServices::Get().HasTutorialThisLevel(); }
int ActivityPoints() { return QuestServices::Get().DailyActivityPoints(); }
std::string TextOf(const std::string& item) { return ExcitGameCtr::textLookup ? ExcitGameCtr::textLookup(item) : item; }

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}
}  // namespace

void ExcitGameCtr::OpenExitWindow() {
    if (TutorialOnScreen()) return Open(kPlainWindowPath, kTutorialCanvasName);
    Open(ActivityPoints() < kFullActivityPoints ? kTaskWindowPath : kPlainWindowPath, kCanvasName);
}

void ExcitGameCtr::OpenBattleExitWindow() {
    // The first battles open it over the tutorial's canvas, or the battle's own when no
    // tutorial canvas is in the scene.
    Open(kPlainWindowPath, GameObject::Find(kTutorialCanvasName) ? kTutorialCanvasName : kCanvasName);
}

void ExcitGameCtr::Open(const std::string& path, const std::string& parentName) {
    const Prefab* prefab = Resources::Load(path);
    GameObject* parent = GameObject::Find(parentName);
    if (!prefab || !parent) {
        Log::Error("exit window: " + std::string(!prefab ? "no template " + path : "no object named " + parentName) +
                   "; the back key keeps its exit action");
        // The key press has already popped the action that led here; without a new one the next
        // press would find nothing to run.
        EscapeKeyCtr::Instance()->AddExitWindowDirection();
        return;
    }
    GameObject* window = Instantiate(prefab, parent->transform());
    window->transform()->SetAsLastSibling();
    ExcitGameCtr* ctr = window->GetComponent<ExcitGameCtr>();
    if (!ctr) {
        Log::Error("exit window: template " + path + " has no ExcitGameCtr");
        // Without the component nothing would wire the buttons or push a close action, so the
        // window could not be closed.
        Destroy(window);
        EscapeKeyCtr::Instance()->AddExitWindowDirection();
        return;
    }
    ctr->PopOut();
}

// Despite its name this pushes onto the back-key stack. The entry is tied to the window's object,
// so it is dropped once the window is destroyed.
void ExcitGameCtr::PopOut(std::function<void()>) {
    if (uiObjs) uiObjs->SetActive(true);
    Ref<ExcitGameCtr> self(this);
    EscapeKeyCtr::Instance()->AddDirections(
        [self] {
            if (ExcitGameCtr* w = self.get()) w->CloseToBase();
        },
        gameObject());
}

// The new action has no owner, so it outlives this window. Clearing must come before the push, or
// the push would be lost.
void ExcitGameCtr::CloseToBase() {
    Destroy(gameObject());
    EscapeKeyCtr* keys = EscapeKeyCtr::Instance();
    keys->ClearAllDirections();
    keys->AddExitWindowDirection();
}

void ExcitGameCtr::OnNo() {
    // The back key has popped the close action before it runs; the button has not, so it does so
    // here.
    EscapeKeyCtr::Instance()->PopOut();
    CloseToBase();
}

void ExcitGameCtr::Start() {
    if (isTaskQuit) initTaskProgress();
    Ref<ExcitGameCtr> self(this);
    if (Button* yes = excitYes.get()) yes->onClick.AddListener([] { Application::Quit(); });
    if (Button* no = excitNo.get())
        no->onClick.AddListener([self] {
            if (ExcitGameCtr* w = self.get()) w->OnNo();
        });
}

void ExcitGameCtr::initTaskProgress() {
    int p = ActivityPoints();
    // Points left to the next milestone: 7 gives 3, 10 gives 10 (the next is 20), 30 or more gives
    // 0.
    int toGo = p < 10 ? 10 - p : p < 20 ? 20 - p : p < 30 ? 30 - p : 0;
    if (Text* desc = t_desc.get()) {
        std::string text = TextOf(kQuitText);
        ReplaceAll(text, "~", std::to_string(toGo));
        desc->text = text;
    }
    lan_yilingqu = TextOf(kClaimedText);
    lan_kelingqu = TextOf(kClaimableText);
    // The cast keeps the division from truncating: 15 points fill 0.5, and anything above 30 stays
    // at 1.
    if (Image* fill = i_progress.get()) fill->fillAmount = std::clamp(float(p) / kFullActivityPoints, 0.f, 1.f);

    for (int i = 0; i < kMilestones; ++i) {
        // The designer lists may be shorter than three or hold unset references; such parts are
        // skipped one by one.
        Text* label = i < int(t_lingqu.size()) ? t_lingqu[size_t(i)].get() : nullptr;
        Image* picture = i < int(b_lingqu.size()) ? b_lingqu[size_t(i)].get() : nullptr;
        Outline* outline = label ? label->GetComponent<Outline>() : nullptr;
        if (picture) picture->sprite = spx_keling;
        if (label) label->text = lan_kelingqu;
        if (outline) outline->effectColor = c_get;

        // Rewards are numbered from 1. State 0 hides the label, 2 switches to the claimed look,
        // and any other value keeps the claimable look set above.
        int state = QuestServices::Get().MilestoneRewardState(i + 1);
        if (label) label->gameObject()->SetActive(state != 0);
        if (state == 2) {
            if (picture) picture->sprite = spx_yiling;
            if (label) label->text = lan_yilingqu;
            if (outline) outline->effectColor = c_getDone;
        }
        // With 20 points the marks for 10 and 20 show and the one for 30 does not.
        if (i < int(i_points.size()))
            if (GameObject* mark = i_points[size_t(i)].get()) mark->SetActive(p >= kPointsPerMilestone * (i + 1));
    }
}
