#pragma once
// Red dots: a small marker on a tab or button saying that something can be collected or
// bought there. At most one dot per name; each dot is the stored template "RedPoint/<name>".
// The manager is made on first use in a scene from "RedPoint/RedPointPoolManager" and
// belongs to that scene.
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Transform;
}

class RedPointCtr : public qv::Component {
public:
    enum class RedPointType { Character = 0, Skill = 1, Achievement = 2 };
    RedPointType m_RedPointType = RedPointType::Character;  // not read
    void Destroy();
};

class RedPointPoolManager : public qv::Component {
public:
    static inline const std::string kTemplatePath = "RedPoint/RedPointPoolManager";
    static inline const std::string kDotFolder = "RedPoint/";
    static inline const std::string RED_POINT_CHARACTER = "RedPointCharacter";
    static inline const std::string RED_POINT_ACHIEVEMENT = "RedPointAchievement";

    static inline qv::Ref<RedPointPoolManager> _instance;

    // The live manager; made from its template when there is none (a bare one, logged,
    // when the template is missing).
    static RedPointPoolManager* Instance();

    // Adds the dot of that name under parent (the scene root when null) unless one is there.
    void AddRedPointInList(const std::string& name, qv::Transform* parent);
    // Removes the dot of that name; logs when there is none.
    void RemoveRedPointFromList(const std::string& name);
    bool Has(const std::string& name) const;
    const std::map<std::string, qv::Ref<RedPointCtr>>& RedPointPool() const { return redPointCtrs; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, qv::Ref<RedPointCtr>> redPointCtrs;
};
