#pragma once
// JSON form of a record, mapped by field name (the field list of fields.h).
//
//     std::string text = json::ToJson(hero);                 // {"gold":5,"name":"Ann","levels":[1,2]}
//     if (auto st = json::FromJson(text, hero); !st) Log::Error(st.error());
//
// Writing: one JSON object per record, a member per field in field order; numbers as JSON
// numbers (a float as its shortest text that reads back to the same float), texts as
// strings, vectors as arrays, nested records as objects. Non-finite numbers become null.
// Reading: members are matched by name, so their order does not matter; unknown members are
// ignored; a missing member (or null) leaves the field as it was; a vector is replaced by the
// array's elements (each element of a record vector starts from a default-constructed record).
// A member of the wrong type, or a number out of the field's range, is an error that names
// the field by its path ("levels[2]", "hero.name"). Reading is all or nothing: on any error
// the record is left unchanged (so records must be copyable). No exception leaves these calls.
//
// Platform code that holds nlohmann values uses platform/json/json_value.h.
#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/fields.h"

namespace qv::json {

// The outcome of a read: ok, or an error text naming what was wrong and where.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return message_; }

private:
    Status() = default;
    explicit Status(std::string m) : failed_(true), message_(std::move(m)) {}
    bool failed_ = false;
    std::string message_;
};

template <Record R>
std::string ToJson(const R& record, int indent = -1);  // indent < 0: compact, one line
template <Record R>
Status FromJson(std::string_view text, R& record);

// ---------------------------------------------------------------------------------------
// Below: the walkers. The JSON document itself lives in json.cpp behind Writer and Reader.
namespace detail {
struct ValueAccess;

// Builds a document. A name sets a member of the current object; nullptr appends to the
// current array (or sets the root when nothing is open yet).
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void Int(const char* name, long long v);
    void Float(const char* name, float v);
    void Double(const char* name, double v);
    void Bool(const char* name, bool v);
    void String(const char* name, std::string_view v);
    void BeginObject(const char* name);
    void BeginArray(const char* name);
    void End();
    std::string Dump(int indent) const;

private:
    friend struct ValueAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A cursor over a parsed (or borrowed) document, with the path of the node it stands on.
class Reader {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object, Other };
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    Status Parse(std::string_view text);
    Kind kind() const;
    // Enters the member of the current object; false (and stays) when there is none or it is null.
    bool EnterMember(const char* name);
    void EnterElement(size_t index);  // of the current array, index < Size()
    void Leave();
    size_t Size() const;  // elements of the current array
    // False when the node is not an integer or does not fit.
    bool GetInt(long long& out) const;
    bool GetNumber(double& out) const;  // integers too
    bool GetBool(bool& out) const;
    bool GetString(std::string& out) const;
    // "levels[2].name", or "the top level".
    std::string Path() const;
    Status TypeError(const char* expected) const;

private:
    friend struct ValueAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kDependentFalse = false;

template <class T>
void WriteValue(Writer& w, const char* name, const T& value);

struct WriteVisitor {
    Writer& w;
    template <class T>
    void operator()(const char* name, T& value) {
        WriteValue(w, name, value);
    }
};

template <class T>
void WriteValue(Writer& w, const char* name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(name, value);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, long long>) {
        w.Int(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(name, value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(name, value);
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        w.BeginArray(name);
        if constexpr (std::is_same_v<E, bool>) {
            for (bool b : value) w.Bool(nullptr, b);
        } else {
            for (const E& e : value) WriteValue<E>(w, nullptr, e);
        }
        w.End();
    } else if constexpr (Record<T>) {
        w.BeginObject(name);
        WriteVisitor v{w};
        // The walk only reads; fields() hands out non-const references by protocol.
        const_cast<T&>(value).fields(v);
        w.End();
    } else {
        static_assert(kDependentFalse<T>, "field type not supported by the JSON mapping");
    }
}

template <class T>
Status ReadValue(Reader& r, T& out);

struct ReadVisitor {
    Reader& r;
    Status status = Status::Ok();
    template <class T>
    void operator()(const char* name, T& value) {
        if (!status.ok() || !r.EnterMember(name)) return;
        status = ReadValue(r, value);
        r.Leave();
    }
};

template <class T>
Status ReadValue(Reader& r, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!r.GetBool(out)) return r.TypeError("true or false");
    } else if constexpr (std::is_same_v<T, int>) {
        long long v = 0;
        if (!r.GetInt(v) || v < (long long)std::numeric_limits<int>::min() || v > (long long)std::numeric_limits<int>::max())
            return r.TypeError("an integer that fits in 32 bits");
        out = int(v);
    } else if constexpr (std::is_same_v<T, long long>) {
        if (!r.GetInt(out)) return r.TypeError("an integer that fits in 64 bits");
    } else if constexpr (std::is_same_v<T, float>) {
        double d = 0;
        if (!r.GetNumber(d) || d > double(std::numeric_limits<float>::max()) || d < -double(std::numeric_limits<float>::max()))
            return r.TypeError("a number that fits in a float");
        out = float(d);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!r.GetNumber(out)) return r.TypeError("a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!r.GetString(out)) return r.TypeError("a string");
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (r.kind() != Reader::Kind::Array) return r.TypeError("an array");
        T items;
        items.reserve(r.Size());
        for (size_t i = 0, n = r.Size(); i < n; ++i) {
            E e{};
            r.EnterElement(i);
            Status st = ReadValue(r, e);
            r.Leave();
            if (!st) return st;
            items.push_back(std::move(e));
        }
        out = std::move(items);
    } else if constexpr (Record<T>) {
        if (r.kind() != Reader::Kind::Object) return r.TypeError("an object");
        ReadVisitor v{r};
        out.fields(v);
        return std::move(v.status);
    } else {
        static_assert(kDependentFalse<T>, "field type not supported by the JSON mapping");
    }
    return Status::Ok();
}

}  // namespace detail

template <Record R>
std::string ToJson(const R& record, int indent) {
    detail::Writer w;
    detail::WriteValue(w, nullptr, record);
    return w.Dump(indent);
}

template <Record R>
Status FromJson(std::string_view text, R& record) {
    detail::Reader r;
    if (Status st = r.Parse(text); !st) return st;
    R copy = record;
    Status st = detail::ReadValue(r, copy);
    if (st) record = std::move(copy);
    return st;
}

}  // namespace qv::json
