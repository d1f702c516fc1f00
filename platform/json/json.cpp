/*
 * Writes and reads JSON through an in-memory tree. Writer keeps a stack of open containers and
 * puts each value into the innermost one; Reader keeps the path of nodes from the root to the
 * current one, which its getters read and its error texts spell out. Begin calls pair with End,
 * and successful Enter calls with Leave. ValueAccess lets a tree pass in or out without going
 * through text.
 */
#include "platform/json/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/json/json_value.h"

namespace qv::json {
using json = Value;

namespace detail {

// ---- Writer ----

struct Writer::Impl {
    json root;
    // These pointers hold because only the innermost container grows; a parent gets new members,
    // which may move its children, only after the child is closed and popped.
    std::vector<json*> open;  // containers being filled, innermost last

    // Gives the place for the next value. An array ignores the name and appends a null to be
    // overwritten; an object creates the member or reuses one of that name. With nothing open it
    // is the root, so a second top-level value replaces the first.
    json& Slot(const char* name) {
        if (open.empty()) return root;
        json& top = *open.back();
        if (top.is_array()) {
            top.push_back(nullptr);
            return top.back();
        }
        return top[name ? name : ""];
    }
};

Writer::Writer() : impl_(std::make_unique<Impl>()) {}
Writer::~Writer() = default;

void Writer::Int(const char* name, long long v) { impl_->Slot(name) = v; }
void Writer::Float(const char* name, float v) {
    json& slot = impl_->Slot(name);
    // JSON has no text for NaN or infinity, so they are written as null.
    if (!std::isfinite(v)) {
        slot = nullptr;
        return;
    }
    // The shortest text that reads back to this float, held as the double of that text,
    // so 0.1f is written as 0.1 rather than 0.10000000149011612.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    std::from_chars(buf, res.ptr, d);
    slot = d;
}
void Writer::Double(const char* name, double v) {
    json& slot = impl_->Slot(name);
    if (std::isfinite(v)) slot = v;
    else slot = nullptr;
}
void Writer::Bool(const char* name, bool v) { impl_->Slot(name) = v; }
void Writer::String(const char* name, std::string_view v) { impl_->Slot(name) = std::string(v); }
void Writer::BeginObject(const char* name) {
    json& slot = impl_->Slot(name);
    slot = json::object();
    impl_->open.push_back(&slot);
}
void Writer::BeginArray(const char* name) {
    json& slot = impl_->Slot(name);
    slot = json::array();
    impl_->open.push_back(&slot);
}
void Writer::End() {
    // An extra End is ignored.
    if (!impl_->open.empty()) impl_->open.pop_back();
}
std::string Writer::Dump(int indent) const { return DumpValue(impl_->root, indent); }

// ---- Reader ----

struct Reader::Impl {
    // Filled by Parse only; after Borrow the path points into the caller's value, which must
    // outlive the reading.
    json owned;
    struct Step {
        const json* node;
        const char* name;  // member name, or nullptr for an array element
        size_t index;
    };
    std::vector<Step> path;  // path[0] is the root

    const json& Node() const { return *path.back().node; }
};

Reader::Reader() : impl_(std::make_unique<Impl>()) {
    // Gives a new reader a valid root, so Node() never meets an empty path.
    static const json kNull;
    impl_->path.assign(1, {&kNull, nullptr, 0});
}
Reader::~Reader() = default;

Status Reader::Parse(std::string_view text) {
    std::string err;
    auto v = ParseValue(text, &err);
    // A failed parse leaves the earlier document and position in place.
    if (!v) return Status::Error(err);
    impl_->owned = std::move(*v);
    // The old steps pointed into the replaced tree, so the path restarts at the new root.
    impl_->path.assign(1, {&impl_->owned, nullptr, 0});
    return Status::Ok();
}

Reader::Kind Reader::kind() const {
    const json& n = impl_->Node();
    switch (n.type()) {
        case json::value_t::null: return Kind::Null;
        case json::value_t::boolean: return Kind::Bool;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return Kind::Integer;
        case json::value_t::number_float: return Kind::Float;
        case json::value_t::string: return Kind::String;
        case json::value_t::array: return Kind::Array;
        case json::value_t::object: return Kind::Object;
        default: return Kind::Other;
    }
}

bool Reader::EnterMember(const char* name) {
    const json& n = impl_->Node();
    if (!n.is_object()) return false;
    auto it = n.find(name);
    // A null member counts as missing. Nothing is pushed when this returns false, so call Leave
    // only after true. The step keeps the name's pointer, not a copy.
    if (it == n.end() || it->is_null()) return false;
    impl_->path.push_back({&*it, name, 0});
    return true;
}
// at() throws when the index is out of range or the node isn't an array; stay below Size().
void Reader::EnterElement(size_t index) { impl_->path.push_back({&impl_->Node().at(index), nullptr, index}); }
void Reader::Leave() {
    // The root step is never popped.
    if (impl_->path.size() > 1) impl_->path.pop_back();
}
size_t Reader::Size() const {
    const json& n = impl_->Node();
    return n.is_array() ? n.size() : 0;
}

bool Reader::GetInt(long long& out) const {
    const json& n = impl_->Node();
    // Tested first because is_number_integer() is also true for unsigned values, and those above
    // the long long maximum must be refused rather than wrap. A float such as 3.0 is refused too,
    // and out is untouched on failure.
    if (n.is_number_unsigned()) {
        auto u = n.get<json::number_unsigned_t>();
        if (u > (unsigned long long)std::numeric_limits<long long>::max()) return false;
        out = (long long)u;
        return true;
    }
    if (n.is_number_integer()) {
        out = n.get<json::number_integer_t>();
        return true;
    }
    return false;
}
bool Reader::GetNumber(double& out) const {
    const json& n = impl_->Node();
    // Integers pass as well; very large ones round to the nearest double.
    if (!n.is_number()) return false;
    out = n.get<double>();
    return true;
}
bool Reader::GetBool(bool& out) const {
    const json& n = impl_->Node();
    if (!n.is_boolean()) return false;
    out = n.get<bool>();
    return true;
}
bool Reader::GetString(std::string& out) const {
    const json& n = impl_->Node();
    if (!n.is_string()) return false;
    out = n.get_ref<const std::string&>();
    return true;
}

std::string Reader::Path() const {
    std::string p;
    // Starts at 1 to skip the root. Steps "heroes", element 2 and "name" give "heroes[2].name".
    for (size_t i = 1; i < impl_->path.size(); ++i) {
        const auto& s = impl_->path[i];
        if (s.name) {
            if (!p.empty()) p += '.';
            p += s.name;
        } else {
            p += '[' + std::to_string(s.index) + ']';
        }
    }
    return p.empty() ? "the top level" : p;
}

Status Reader::TypeError(const char* expected) const {
    std::string found = DumpValue(impl_->Node());
    // Keeps the message short: 37 bytes plus the three dots make 40.
    if (found.size() > 40) found = found.substr(0, 37) + "...";
    return Status::Error(Path() + ": expected " + expected + ", found " + impl_->Node().type_name() + " " + found);
}

// ---- ValueAccess ----

json ValueAccess::Take(Writer& w) { return std::move(w.impl_->root); }
void ValueAccess::Borrow(Reader& r, const json& value) { r.impl_->path.assign(1, {&value, nullptr, 0}); }

}  // namespace detail

std::optional<json> ParseValue(std::string_view text, std::string* error) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // The parser's exception stops here and becomes an empty result; error may be null and is
        // written only on failure.
        if (error) *error = std::string("invalid JSON: ") + e.what();
    }
    return std::nullopt;
}

std::string DumpValue(const json& value, int indent) {
    try {
        // The replace handler swaps invalid UTF-8 for the replacement character, where the default
        // one would throw.
        return value.dump(indent, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception&) {  // allocation failure only
        return "null";
    }
}

}  // namespace qv::json
