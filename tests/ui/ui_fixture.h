#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace qv::test {

inline RectTransform* RT(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

struct UiTest : ::testing::Test {
    void SetUp() override {
        Engine::Shutdown();
        Input::Install();
        Input::Reset();
        EventSystem::Reset();
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Engine::Shutdown();
        Input::Reset();
        EventSystem::Reset();
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0 / 60);
    }
    // An overlay canvas over the whole screen (its centre is the screen centre).
    static RectTransform* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name);
        g->AddComponent<Canvas>()->sortingOrder = order;
        return RT(g);
    }
    // A rectangle centred on its parent's centre plus pos.
    static RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
        RectTransform* rt = RT(GameObject::CreateWith<RectTransform>(name, parent));
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static Image* MakeImage(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
        return MakeRect(parent, name, pos, size)->gameObject()->AddComponent<Image>();
    }
    // A button counting its clicks into *clicks.
    static Button* MakeButton(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int* clicks) {
        Image* img = MakeImage(parent, name, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Screen point of the canvas point p (canvas centre is the screen centre).
    static Vector2 Screen(Vector2 p) { return {360 + p.x, 640 + p.y}; }
    // Down in one frame, up in the next.
    static void Tap(Vector2 screen, int finger = 0) {
        Input::FeedDown(finger, screen);
        Input::FeedUp(finger, screen);
        Frames(2);
    }
};

}  // namespace qv::test
