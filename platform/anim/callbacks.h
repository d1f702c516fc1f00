#pragma once
// A list of listeners, like an event field: Add returns an id for Remove. Listeners may add
// or remove listeners while the list is being invoked; a listener added during Invoke runs
// from the next Invoke on. A listener that throws is logged and the others still run.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

namespace qv {

template <class... A>
class Callbacks {
public:
    using Fn = std::function<void(A...)>;

    int Add(Fn fn) {
        if (!fn) return 0;
        list_.push_back({++nextId_, std::make_shared<Fn>(std::move(fn))});
        return nextId_;
    }
    int operator+=(Fn fn) { return Add(std::move(fn)); }
    void Remove(int id) {
        for (auto& e : list_)
            if (e.id == id) {
                e.id = 0;
                dirty_ = true;
            }
        if (depth_ == 0) compact();
    }
    void operator-=(int id) { Remove(id); }
    void Clear() {
        for (auto& e : list_) e.id = 0;
        dirty_ = true;
        if (depth_ == 0) compact();
    }
    bool empty() const {
        for (auto& e : list_)
            if (e.id) return false;
        return true;
    }
    int size() const {
        int n = 0;
        for (auto& e : list_) n += e.id != 0;
        return n;
    }

    void Invoke(A... args) {
        ++depth_;
        const size_t n = list_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!list_[i].id) continue;
            std::shared_ptr<Fn> fn = list_[i].fn;  // the list may grow (and move) while it runs
            try {
                (*fn)(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("listener threw: ") + ex.what());
            } catch (...) {
                Log::Error("listener threw");
            }
        }
        if (--depth_ == 0 && dirty_) compact();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Fn> fn;
    };
    void compact() {
        std::erase_if(list_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }
    std::vector<Entry> list_;
    int nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace qv
