/*
 * Loads five spell templates by path, puts a copy of each under the manager's own transform and
 * shows at most one at a time. Start does the copying once, guarded by made_. Select runs it early
 * if needed, then switches the copies on or off and points curSkillScript at the chosen one, using
 * Slot to turn an index into a field.
 */
#include "battle/skills/skill_mgr.h"

#include "battle/skills/simple_skill.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"

using namespace qv;

void SkillMgr::Awake() {
    if (instance && instance.get() != this) {
        Log::Error("more than one SkillMgr found");
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void SkillMgr::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

Ref<SimpleSkill>* SkillMgr::Slot(int index) {
    Ref<SimpleSkill>* slots[] = {&skill1, &skill2, &skill3, &skill4, &skill5};
    return index >= 0 && index < 5 ? slots[index] : nullptr;
}

void SkillMgr::Start() {
    if (made_) return;
    made_ = true;
    const std::string* paths[] = {&skillPrefab1, &skillPrefab2, &skillPrefab3, &skillPrefab4, &skillPrefab5};
    for (int i = 0; i < 5; ++i) {
        const Prefab* p = Resources::Load(*paths[i]);
        if (!p) {
            Log::Error("SkillMgr: no spell template at " + *paths[i]);
            continue;
        }
        // A copy per battle: what a battle does to its spells never reaches the template.
        GameObject* copy = Instantiate(p, transform());
        *Slot(i) = copy->GetComponent<SimpleSkill>();
        copy->SetActive(false);
    }
}

void SkillMgr::Select(int index) {
    if (!made_) Start();  // selected before its first frame
    for (int i = 0; i < 5; ++i)
        if (SimpleSkill* s = Slot(i)->get()) s->gameObject()->SetActive(i == index);
    // Becomes null when the chosen template failed to load, because its slot was then left empty.
    curSkillScript = *Slot(index);
}
