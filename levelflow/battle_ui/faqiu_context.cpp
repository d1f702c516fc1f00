/*
 * Moves the label after its world target each frame, while static calls write through the
 * references that Start fills in.
 */
#include "levelflow/battle_ui/faqiu_context.h"

#include "platform/engine/game_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/text.h"

using namespace qv;

void FaqiuContext::Start() {
    text = GetComponent<Text>();
    if (text) text->text.clear();
    cancel = GameObject::Find(kCancelButtonName);
    if (cancel) cancel->SetActive(false);
}

void FaqiuContext::Update() {
    if (!Target) return;
    Vector3 p = Target->position() + Offset;
    Camera* cam = Camera::main();
    float size = cam && cam->orthographicSize > 0 ? cam->orthographicSize : kReferenceOrthographicSize;
    Vector3 own = transform()->position();
    // Height is scaled to the reference view: at camera size 11, y 4 becomes 2. Without a usable
    // camera the factor is 1.
    transform()->SetPosition({p.x, p.y * (kReferenceOrthographicSize / size), own.z});
}

void FaqiuContext::SetText(const std::string& s) {
    if (text) text->text = s;
}

void FaqiuContext::ShowCancelBtn(bool show) {
    if (cancel) cancel->SetActive(show);
}
