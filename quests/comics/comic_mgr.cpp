/*
 * Decides whether a story comic may play, loads the comics scene for it and runs it there. A
 * request goes into ComicMgr's static fields, which survive the scene change; ComicMgr::Start
 * reads them to pick a template, and ComicControl then plays that comic until a tap closes it.
 * Taps and track completions drive ComicControl together: a completion moves the comic into a
 * waiting state, and the next tap leaves that state. Watched marks live in PlayerPrefs, the
 * opening's under LoadingController's key and the others under WatchedKey.
 */
#include "quests/comics/comic_mgr.h"

#include "core/context/game_context.h"
#include "core/contracts/menu_services.h"
#include "core/flow/loading_controller.h"
#include "platform/anim/animation_state.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"

using namespace qv;

namespace {
const char* const kBackFromGameScene = "qv5_BackFromGameLoading";
constexpr float kFastScale = 3;

const char* TypeName(QuestServices::ComicType t) { return t == QuestServices::ComicType::end ? "end" : "start"; }

// One comics scene at a time: a second request while one loads or plays is dropped.
std::shared_ptr<AsyncOperation>& PendingLoad() {
    static std::shared_ptr<AsyncOperation> op;
    return op;
}
// Two tests for two phases: the pending operation covers the time while the scene loads, isLoaded
// the time from then until it is unloaded. A finished operation may stay in PendingLoad, since
// isDone tells it apart.
bool ComicSceneBusy() {
    if (PendingLoad() && !PendingLoad()->isDone) return true;
    Scene* s = SceneManager::GetSceneByBuildIndex(ComicMgr::kComicScene);
    return s && s->isLoaded;
}
}  // namespace

// The result is the name of a saved preference, so a change to the prefix or the type words would
// make comics already watched count as new.
std::string ComicMgr::WatchedKey(int comicId, ComicType type) {
    return std::string("WatchedPlot_") + TypeName(type) + "_" + std::to_string(comicId);
}

bool ComicMgr::Known(int comicId, ComicType type) {
    return comicId >= 0 && comicId < kComicCount && (type == ComicType::start || type == ComicType::end);
}

bool ComicMgr::Watched(int comicId, ComicType type) {
    if (IsOpening(comicId, type)) return PlayerPrefs::GetInt(LoadingController::kWatchedPlotKey, 0) == 1;
    return PlayerPrefs::GetInt(WatchedKey(comicId, type), 0) != 0;
}

void ComicMgr::ResetRequests() {
    showComicId = 0;
    showComicType = ComicType::start;
    isShowTujian = false;
    PendingLoad().reset();
}

// The opening gives false even when unwatched, and showComic relies on this: a normal request for
// it stops there with only the fields recorded.
bool ComicMgr::isShowComic(int comicId, ComicType type) {
    if (!Known(comicId, type) || IsOpening(comicId, type)) return false;
    return PlayerPrefs::GetInt(WatchedKey(comicId, type), 0) == 0;
}

void ComicMgr::showComic(int comicId, ComicType type, bool isTujian) {
    if (!Known(comicId, type)) {
        Log::Error("comic " + std::to_string(comicId) + " (" + std::to_string(int(type)) + ") is not in the comics list");
        return;
    }
    // Written ahead of the checks below, because for the opening these fields are the whole result
    // of the call.
    showComicId = comicId;
    showComicType = type;
    isShowTujian = isTujian;
    LoadSceneMode mode = LoadSceneMode::Additive;
    if (isTujian) {
        // A replay needs the comic watched; the opening is always open.
        if (!IsOpening(comicId, type) && PlayerPrefs::GetInt(WatchedKey(comicId, type), 0) == 0) return;
    } else {
        if (!isShowComic(comicId, type)) return;  // the opening only records the request
        // Only a first play of an end comic replaces the current scene; its replay stays additive.
        // Close picks its way out by the same two facts, so the two must change together.
        if (type == ComicType::end) mode = LoadSceneMode::Single;
    }
    if (ComicSceneBusy()) {
        Log::Warning("a comic is already on screen: " + WatchedKey(comicId, type) + " waits for another time");
        return;
    }
    // Reached only once nothing refuses the request, so a dropped one leaves the menu music
    // playing.
    MenuServices::Get().StopMenuMusic();
    PendingLoad() = SceneManager::LoadSceneAsync(kComicScene, mode);
}

void ComicMgr::Start() {
    const std::vector<const Prefab*>& list = showComicType == ComicType::end ? comicEndList : comicStartList;
    if (GameContext* gc = GameContext::Instance(); gc && bgm) bgm->SetVolume(gc->gameConfigs.musicVolume);
    // Covers a negative id, a list shorter than the id and an empty slot; in these cases nothing
    // is instantiated.
    if (showComicId < 0 || showComicId >= int(list.size()) || !list[showComicId]) {
        Log::Error("the comics scene has no " + WatchedKey(showComicId, showComicType));
        return;
    }
    GameObject* comic = Instantiate(list[showComicId], transform());
    comic->transform()->localPosition = {0, 0, 0};
    comic->transform()->localScale = {1, 1, 1};
}

void ComicControl::Start() {
    Plot = GetComponent<SkeletonAnimation>();
    // The handler hangs on the animation state, not on one track entry, so it also hears the end
    // of the opening's second part, set later in Update.
    if (Plot && Plot->animationState()) Plot->animationState()->Complete += [this](TrackEntry&) { OnComplete(); };
    // The battle loads behind the opening but is held back until Close allows its activation. A
    // replay leads back to where it was started, so it loads no battle.
    if (IsOpening() && !ComicMgr::isShowTujian) {
        battleScene = SceneManager::LoadSceneAsync(ComicMgr::kBattleScene);
        if (battleScene) battleScene->allowSceneActivation = false;
    }
    ShowPanels();
}

void ComicControl::OnComplete() {
    Log::Info("剧情播完");
    // For the opening, count is tested before it grows: the first part's end finds 0 and leaves 1,
    // a tap makes it 2, and the second part's end finds 2 and sets PlotEnd.
    if (!IsOpening()) PlotEnd = true;
    else {
        if (count > 0) PlotEnd = true;
        ++count;
    }
}

void ComicControl::Update() {
    if (closed_) return;
    if (Input::GetMouseButtonDown(0)) {
        AnimationState* state = Plot ? Plot->animationState() : nullptr;
        if (state) state->timeScale = kFastScale;
        if (!ComicMgr::isShowTujian) {
            if (IsOpening()) {
                PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
                if (!firstTapSent_) GameAnalytics::Get().DesignEvent("tutorial_step_0_1");
                firstTapSent_ = true;
            } else {
                PlayerPrefs::SetInt(ComicMgr::WatchedKey(id, cType), 1);
            }
        }
        if (IsOpening() && count == 1) {
            // Moving count to 2 makes Part() return 1 and keeps later taps out of this branch, so
            // the second part starts once.
            count = 2;
            if (state) {
                // This same tap has just set the fast scale above; without the reset the second
                // part would begin sped up.
                state->timeScale = 1;
                state->SetAnimation(0, kOpeningSecondPart, false);
            }
            // A replay from the bestiary is no step of the first-time path.
            if (!ComicMgr::isShowTujian) GameAnalytics::Get().DesignEvent("tutorial_step_0_2");
        } else if (PlotEnd) {
            Close();
            return;
        }
    }
    ShowPanels();
}

void ComicControl::Close() {
    // Set first, so that taps made while the next scene loads or this one unloads cannot close the
    // comic again.
    closed_ = true;
    if (IsOpening() && !ComicMgr::isShowTujian) {
        if (battleScene) battleScene->allowSceneActivation = true;
        else SceneManager::LoadScene(ComicMgr::kBattleScene);
        return;
    }
    if (!ComicMgr::isShowTujian && cType == ComicType::end) {
        // The comic took the battle's place: the way back to the menu replaces it in turn,
        // so the comics scene is never unloaded as the last one.
        SceneManager::LoadScene(kBackFromGameScene);
        return;
    }
    SceneManager::UnloadSceneAsync(ComicMgr::kComicScene);
    MenuServices::Get().PlayMenuMusic();
}

// With a track of 8 seconds and 4 panels, the panels appear at 0, 2, 4 and 6 seconds. Without a
// current track the duration stays 0 and the part's panels all show at once.
void ComicControl::ShowPanels() {
    const int part = Part();
    float duration = 0, time = 0;
    if (Plot) {
        if (AnimationState* state = Plot->animationState())
            if (const TrackEntry* e = state->Current(0)) {
                duration = e->Duration();
                time = e->AnimationTime();
            }
    }
    for (int p = 0; p < int(parts.size()); ++p) {
        const int n = int(parts[p].size());
        for (int k = 0; k < n; ++k) {
            // A part's panels come in at even steps of its length; a finished part shows all.
            bool on = p == part && (PlotEnd || (IsOpening() && count == 1) || duration <= 0 || time >= duration * k / n);
            // This runs every frame until the comic closes, so SetActive is called only on a
            // change.
            if (parts[p][k] && parts[p][k]->activeSelf() != on) parts[p][k]->SetActive(on);
        }
    }
    for (int p = 0; p < int(captions.size()); ++p)
        if (captions[p] && captions[p]->activeSelf() != (p == part)) captions[p]->SetActive(p == part);
    bool waiting = PlotEnd || (IsOpening() && count == 1);
    if (tapHint && tapHint->activeSelf() != waiting) tapHint->SetActive(waiting);
}
