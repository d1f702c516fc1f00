#pragma once
// The first scene's one job: load the loading scene.
#include "platform/engine/component.h"

class SceneMgr : public qv::Component {
public:
    static constexpr int kLoadingScene = 1;

    // Designer binding: load the loading scene as soon as this starts.
    bool loadOnStart = false;

    // Loads scene 1 at once (at the end of this frame).
    void StartLoadingScene();

    void Start() override;

    template <class M> static void Methods(M& m) { m.add("StartLoadingScene", &SceneMgr::StartLoadingScene); }
    QV_METHODS(SceneMgr)
};
