#pragma once
// The field list of a record: how the JSON mapping and the encrypted preference store walk
// a record without the record spelling any field twice.
//
// A record lists its stored fields once, in declaration order, through a member template:
//
//     struct Hero {
//         int gold = 0;
//         std::string name;
//         std::vector<int> levels;
//         template <class V> void fields(V& v) { v("gold", gold); v("name", name); v("levels", levels); }
//     };
//
// Protocol: fields(v) calls v(name, field) once per field, in declaration order, where
//   - name is a `const char*` to a string literal (it outlives the walk), and
//   - field is a non-const lvalue reference to the member.
// Nothing else: no return values, no flags. A visitor must accept every field type it can
// meet; a non-template overload per handled type plus a template operator() that skips the
// rest is the usual shape (overload resolution prefers the exact non-template match):
//
//     struct IntsOnly {
//         void operator()(const char* name, int& v) { ... }
//         template <class T> void operator()(const char*, T&) {}
//     };
//
// The JSON mapping (platform/json/json.h) supports these field types: int, long long, float,
// double, bool, std::string, std::vector of those, records, and std::vector of records.
#include <type_traits>
#include <vector>

namespace qv::json {

namespace detail {
// Stands in for any visitor when checking that a type has fields().
struct AnyFieldVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};
}  // namespace detail

// A type that lists its fields through fields(visitor).
template <class T>
concept Record = std::is_class_v<T> && requires(T& t, detail::AnyFieldVisitor& v) { t.fields(v); };

// Walks a record's fields with any visitor; fields() takes its visitor by reference.
template <Record R, class V>
void VisitFields(R& record, V& visitor) {
    record.fields(visitor);
}

}  // namespace qv::json
