#include "battle/input/sight_line.h"

#include "platform/engine/transform.h"

using namespace qv;

void SightLine::Awake() {
    tracks.clear();
    for (Transform* child : transform()->children()) {
        tracks.push_back(child->gameObject());
        child->gameObject()->SetActive(false);
    }
}

void SightLine::OnEnable() {
    // A routine stops with its object, so each enable starts over from the first track.
    playSightLine = StartCoroutine(PlaySightLine(0.05f));
}

void SightLine::OnDisable() {
    if (playSightLine) StopCoroutine(playSightLine);
    playSightLine = {};
}

Routine SightLine::PlaySightLine(float interval) {
    if (tracks.empty()) co_return;
    co_await WaitForSeconds{interval};
    size_t next = 0;
    for (;;) {
        if (auto* g = tracks[next].get()) g->SetActive(true);
        ++next;
        if (next == tracks.size()) {
            co_await WaitForSeconds{0.5f};
            for (auto& t : tracks)
                if (t) t->SetActive(false);
            co_await WaitForSeconds{0.5f};
            next = 0;
            continue;  // the first track shows at once after the pause
        }
        co_await WaitForSeconds{interval};
    }
}
