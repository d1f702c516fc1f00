#pragma once
// The five heroes' spells of a battle: a fresh copy of each spell template, all hidden until
// the battle start selects the playing hero's.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class SimpleSkill;

class SkillMgr : public qv::Component {
public:
    static inline qv::Ref<SkillMgr> instance;

    // Spell template paths, in hero order 0 to 4.
    std::string skillPrefab1, skillPrefab2, skillPrefab3, skillPrefab4, skillPrefab5;
    qv::Ref<SimpleSkill> skill1, skill2, skill3, skill4, skill5;
    qv::Ref<SimpleSkill> curSkillScript;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void selectSkill1() { Select(0); }
    void selectSkill2() { Select(1); }
    void selectSkill3() { Select(2); }
    void selectSkill4() { Select(3); }
    void selectSkill5() { Select(4); }

private:
    void Select(int index);
    qv::Ref<SimpleSkill>* Slot(int index);
    bool made_ = false;
};
