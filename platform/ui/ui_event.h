#pragma once
// A list of listeners that an interface widget calls (a button's click, a slider's new value).
// Listeners added or removed while the list runs take effect on the next call.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace qv {

template <class... A>
class UiEvent {
public:
    using Fn = std::function<void(A...)>;

    // Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        list_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void RemoveListener(int id) { std::erase_if(list_, [&](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { list_.clear(); }
    int listenerCount() const { return int(list_.size()); }

    // Calls every listener in the order added; a throwing listener is logged and the rest still run.
    void Invoke(A... args) const {
        if (list_.empty()) return;
        std::vector<Entry> snapshot = list_;
        for (auto& e : snapshot) {
            if (!e.fn) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("interface listener failed: ") + ex.what());
            } catch (...) {
                Log::Error("interface listener failed");
            }
        }
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> list_;
    int next_ = 1;
};

}  // namespace qv
