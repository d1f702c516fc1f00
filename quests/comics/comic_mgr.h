#pragma once
// The story comics: the opening story on the first launch, a comic at the start and at the
// end of each chapter. Each plays once by itself and is marked watched at the first tap; the
// bestiary replays the watched ones. All live in the comics scene, where ComicMgr makes the
// one asked for and ComicControl plays it.
#include <memory>
#include <string>
#include <vector>

#include "core/contracts/quest_services.h"
#include "platform/engine/component.h"

namespace qv {
class AsyncOperation;
class AudioSource;
class GameObject;
class SkeletonAnimation;
struct Prefab;
}  // namespace qv

class ComicMgr : public qv::Component {
public:
    using ComicType = QuestServices::ComicType;
    static constexpr int kComicScene = 6;
    static constexpr int kBattleScene = 3;
    static constexpr int kComicCount = 12;  // per type: the chapters

    // The last request; kept until the next one.
    static inline int showComicId = 0;
    static inline ComicType showComicType = ComicType::start;
    static inline bool isShowTujian = false;

    // Scene data: the comics' templates by id.
    std::vector<const qv::Prefab*> comicStartList;
    std::vector<const qv::Prefab*> comicEndList;
    qv::AudioSource* bgm = nullptr;

    // "WatchedPlot_start_3", "WatchedPlot_end_0".
    static std::string WatchedKey(int comicId, ComicType type);
    static bool Known(int comicId, ComicType type);
    static bool IsOpening(int comicId, ComicType type) { return comicId == 0 && type == ComicType::start; }
    static bool Watched(int comicId, ComicType type);
    // The comics scene lies over the current one (a chapter start, a replay), not in its place.
    static bool LaidOver() { return isShowTujian || (showComicType == ComicType::start && showComicId != 0); }

    static bool isShowComic(int comicId, ComicType type);
    static void showComic(int comicId, ComicType type, bool isTujian);

    // Forgets the last request and any load under way (a new process).
    static void ResetRequests();

    void Start() override;
};

class ComicControl : public qv::Component {
public:
    using ComicType = QuestServices::ComicType;
    static inline const char* const kOpeningSecondPart = "1";

    // Scene data.
    int id = 0;
    ComicType cType = ComicType::start;
    // The panels of each part (the opening has two), shown one after another as the part
    // plays; a caption per part; the hint that a tap goes on.
    std::vector<std::vector<qv::GameObject*>> parts;
    std::vector<qv::GameObject*> captions;
    qv::GameObject* tapHint = nullptr;

    qv::SkeletonAnimation* Plot = nullptr;
    bool PlotEnd = false;
    int count = 0;  // parts of the opening finished so far
    std::shared_ptr<qv::AsyncOperation> battleScene;

    void Start() override;
    void Update() override;

    int Part() const { return IsOpening() && count >= 2 ? 1 : 0; }

private:
    bool IsOpening() const { return ComicMgr::IsOpening(id, cType); }
    void OnComplete();
    void Close();
    void ShowPanels();
    bool firstTapSent_ = false;
    bool closed_ = false;
};
