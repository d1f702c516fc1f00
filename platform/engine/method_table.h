#pragma once
// Methods a component exposes by name, for Invoke, InvokeRepeating and SendMessage.
// A class lists them once in a static Methods(m) template and adds QV_METHODS(Class).
#include <functional>
#include <string>
#include <string_view>
#include <map>
#include <variant>

namespace qv {

class Component;

// The optional argument of SendMessage: host messages are text, in-game ones may be numbers.
using MethodArg = std::variant<std::monostate, std::string, int, float, bool>;

class MethodTableBase {
public:
    using Thunk = std::function<bool(Component*, const MethodArg&)>;
    // Runs the method; false when this table has no method of that name.
    bool Call(Component* self, std::string_view name, const MethodArg& arg) const;
    bool Has(std::string_view name) const;

protected:
    std::map<std::string, Thunk, std::less<>> thunks_;
};

std::string ArgToString(const MethodArg& a);
int ArgToInt(const MethodArg& a);
float ArgToFloat(const MethodArg& a);
bool ArgToBool(const MethodArg& a);

template <class T>
class MethodTable : public MethodTableBase {
public:
    template <class U> void add(const std::string& name, void (U::*f)()) {
        thunks_[name] = [f](Component* c, const MethodArg&) { (static_cast<T*>(c)->*f)(); return true; };
    }
    template <class U> void add(const std::string& name, void (U::*f)(std::string)) {
        thunks_[name] = [f](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*f)(ArgToString(a)); return true; };
    }
    template <class U> void add(const std::string& name, void (U::*f)(const std::string&)) {
        thunks_[name] = [f](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*f)(ArgToString(a)); return true; };
    }
    template <class U> void add(const std::string& name, void (U::*f)(int)) {
        thunks_[name] = [f](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*f)(ArgToInt(a)); return true; };
    }
    template <class U> void add(const std::string& name, void (U::*f)(float)) {
        thunks_[name] = [f](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*f)(ArgToFloat(a)); return true; };
    }
    template <class U> void add(const std::string& name, void (U::*f)(bool)) {
        thunks_[name] = [f](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*f)(ArgToBool(a)); return true; };
    }
    // Any callable taking (T&, const MethodArg&).
    void addRaw(const std::string& name, std::function<void(T&, const MethodArg&)> fn) {
        thunks_[name] = [fn](Component* c, const MethodArg& a) { fn(*static_cast<T*>(c), a); return true; };
    }
};

}  // namespace qv

// Inside a component class body: wires the class's static Methods(m) into its table.
// Methods is a template so a derived class can call Base::Methods(m) to inherit names:
//   template <class M> static void Methods(M& m) { Base::Methods(m); m.add("_die", &Me::_die); }
#define QV_METHODS(Class)                                                   \
    const ::qv::MethodTableBase* methodTable() const override {             \
        static const ::qv::MethodTable<Class> table = [] {                  \
            ::qv::MethodTable<Class> t;                                     \
            Class::Methods(t);                                              \
            return t;                                                       \
        }();                                                                \
        return &table;                                                      \
    }
