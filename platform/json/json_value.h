#pragma once
// nlohmann values for platform code that already holds them (host messages, service
// payloads): the record mapping of json.h on a parsed value, and parse and dump calls that
// never throw. Game code includes json.h, which keeps nlohmann out of its builds.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace qv::json {

// Members keep their insertion order, so a record's JSON lists its fields in field order.
using Value = nlohmann::ordered_json;

namespace detail {
struct ValueAccess {
    static Value Take(Writer& w);
    // The reader walks `value` in place; it must outlive the reader.
    static void Borrow(Reader& r, const Value& value);
};
}  // namespace detail

template <Record R>
Value ToValue(const R& record) {
    detail::Writer w;
    detail::WriteValue(w, nullptr, record);
    return detail::ValueAccess::Take(w);
}

// Same rules as FromJson: by name, unknown members ignored, missing ones kept, all or nothing.
template <Record R>
Status FromValue(const Value& value, R& record) {
    detail::Reader r;
    detail::ValueAccess::Borrow(r, value);
    R copy = record;
    Status st = detail::ReadValue(r, copy);
    if (st) record = std::move(copy);
    return st;
}
template <Record R>
Status FromValue(const nlohmann::json& value, R& record) {
    return FromValue(Value(value), record);
}

// nullopt for malformed text; `error`, when given, receives the reason.
std::optional<Value> ParseValue(std::string_view text, std::string* error = nullptr);
// Compact when indent < 0. Bytes that are not UTF-8 come out as U+FFFD instead of throwing.
std::string DumpValue(const Value& value, int indent = -1);

}  // namespace qv::json
