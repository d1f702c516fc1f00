#pragma once
// The start-up chain's close hook. The windows the chain may open (the 30-day calendar, the
// VIP window, the thunder pack window) call Closed with themselves whenever they close, by
// their button or by the back key alike; the menu's chain sets the hook while it lives and
// decides what opens next. Unset, a close calls nothing.
#include <functional>

namespace qv {
class Component;
}

class PopWindowHook {
public:
    static inline std::function<void(qv::Component* window)> ClosetAction;

    static void Closed(qv::Component* window) {
        if (!ClosetAction) return;
        // A copy: the hook may open the next window, which may set the hook anew.
        std::function<void(qv::Component*)> hook = ClosetAction;
        hook(window);
    }
};
