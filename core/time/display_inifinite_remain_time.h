#pragma once
// The time left of unlimited stamina, "hh:mm:ss"; empty while unlimited stamina is off.
#include <functional>
#include <string>

#include "core/time/game_time.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Text;
}

class DisplayInifiniteRemainTime : public qv::Component {
public:
    // The remaining time is the main menu's count.

    // The hours part (0 to 23), minutes and seconds, two digits each: "05:03:09".
    static std::string Format(const TimeSpan& left);

    void Awake() override;
    void Update() override;

private:
    qv::Ref<qv::Text> text_;
    int64_t shownSecond_ = -1;
};
