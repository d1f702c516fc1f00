#pragma once
// The state-machine animation of a designer's panel (fades, slides). Only what the game
// sets is kept: parameters by name and the last state asked for, plus a short history of
// calls that tests and the renderer read. There is no state graph behind it.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace qv {

class Animator : public Component {
public:
    std::string controllerName;  // designer label of the graph it stands for
    float speed = 1;

    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;  // set and not yet reset
    bool HasParameter(const std::string& name) const;

    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    void CrossFade(const std::string& stateName, float duration, int layer = -1);
    void Rebind();  // forgets parameters and state

    const std::string& currentState() const { return state_; }
    // "SetBool show true", "Play Open", ...: the most recent calls, oldest first.
    const std::vector<std::string>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    enum class Type { Bool, Int, Float, Trigger };
    struct Param {
        std::string name;
        Type type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    Param& param(const std::string& name, Type t);
    const Param* find(const std::string& name) const;
    void record(std::string line);
    std::vector<Param> params_;
    std::string state_;
    std::vector<std::string> history_;
};

}  // namespace qv
