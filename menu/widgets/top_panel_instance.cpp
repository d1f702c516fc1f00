/*
 * Looks up four named children once, in Awake, and later switches them together. A child that was
 * not found is logged there and then passed over by both switches, which have no effect on the
 * children before Awake has run.
 */
#include "menu/widgets/top_panel_instance.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

using namespace qv;

namespace {
Ref<GameObject> Child(Transform* t, const char* name) {
    Transform* c = t->Find(name);
    if (!c) Log::Warning(std::string("TopPanelInstance: no child named ") + name);
    return c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>();
}
void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void TopPanelInstance::Awake() {
    Instance = this;
    hp = Child(transform(), "Hp");
    diamond = Child(transform(), "diamond");
    coin = Child(transform(), "coin");
    setting = Child(transform(), "Setting");
}

void TopPanelInstance::ComeInReady() {
    Show(hp, true);
    Show(diamond, false);
    Show(coin, false);
    Show(setting, false);
}

void TopPanelInstance::BackFromReady() {
    Show(hp, true);
    Show(diamond, true);
    Show(coin, true);
    Show(setting, true);
    // ComeInReady does not activate the panel's own object again.
    gameObject()->SetActive(false);
}
