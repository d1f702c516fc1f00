#include "platform/anim/anim_data.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

#ifndef QV_DATA_ROOT
#define QV_DATA_ROOT "data"
#endif

namespace qv {
namespace {

using Json = nlohmann::json;
using Table = std::map<std::string, std::unique_ptr<SkeletonData>, std::less<>>;

struct State {
    // The table in use, owned by the last element of all; null until a load succeeds.
    Table* table = nullptr;
    // Replaced tables are kept: components and track entries point into them.
    std::vector<std::unique_ptr<Table>> all;
    // Kept apart from the tables, so a reload neither drops these skeletons nor lists them in
    // SkeletonNames.
    std::map<std::string, std::unique_ptr<SkeletonData>, std::less<>> defaults;
    std::string path;
    bool triedDefault = false;
};
State& S() {
    static State* s = new State;  // outlives every component, even at exit
    return *s;
}

void EnsureLoaded() {
    State& s = S();
    if (s.table || s.triedDefault) return;
    // Set before loading, so a missing or broken file is tried and logged once and not at every
    // lookup.
    s.triedDefault = true;
    AnimData::LoadTable(AnimData::DefaultTablePath());
}

struct RawSkeleton {
    // Points into the parsed document, which must stay alive until the last Resolve is done.
    const Json* j = nullptr;
    std::string base;
};

// Reads one skeleton's own entries over what its base gave; problems are warned and skipped.
void ReadOwn(const std::string& origin, const std::string& name, const Json& j,
             std::map<std::string, AnimationData, std::less<>>& anims, std::map<std::string, Vector2, std::less<>>& bones,
             std::vector<std::string>& skins) {
    const std::string where = origin + ": skeleton '" + name + "'";
    if (auto it = j.find("animations"); it != j.end()) {
        if (!it->is_object()) {
            Log::Warning(where + ": \"animations\" is not an object");
        } else {
            for (auto& [an, aj] : it->items()) {
                // A rejected entry is skipped before anything is stored, so an inherited animation
                // of the same name stays in force.
                if (!aj.is_object() || !aj.contains("duration") || !aj["duration"].is_number() ||
                    aj["duration"].get<double>() < 0) {
                    Log::Warning(where + ": animation '" + an + "' needs a duration of 0 or more; skipped");
                    continue;
                }
                AnimationData a;
                a.name = an;
                a.duration = aj["duration"].get<float>();
                if (auto l = aj.find("loop"); l != aj.end() && l->is_boolean()) a.loop = l->get<bool>();
                if (auto ev = aj.find("events"); ev != aj.end()) {
                    if (!ev->is_array()) {
                        Log::Warning(where + ": events of '" + an + "' are not a list");
                    } else {
                        for (auto& e : *ev) {
                            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                                !e["time"].is_number()) {
                                Log::Warning(where + ": an event of '" + an + "' needs a name and a time; skipped");
                                continue;
                            }
                            AnimEvent x;
                            x.name = e["name"].get<std::string>();
                            x.time = e["time"].get<float>();
                            if (x.time < 0 || x.time > a.duration) {
                                Log::Warning(where + ": event '" + x.name + "' of '" + an + "' lies outside the animation; clamped");
                                // With a duration of 0.5, an event at 0.7 moves to 0.5 and one at
                                // -0.1 to 0. AnimationState would never reach an event before 0,
                                // nor one past the end of a loop.
                                x.time = std::clamp(x.time, 0.f, a.duration);
                            }
                            if (auto v = e.find("int"); v != e.end() && v->is_number()) x.intValue = v->get<int>();
                            if (auto v = e.find("float"); v != e.end() && v->is_number()) x.floatValue = v->get<float>();
                            if (auto v = e.find("string"); v != e.end() && v->is_string()) x.stringValue = v->get<std::string>();
                            a.events.push_back(std::move(x));
                        }
                        // AnimationState stops scanning at the first event beyond its time window,
                        // so the order matters. The stable sort keeps events with equal times in
                        // file order.
                        std::stable_sort(a.events.begin(), a.events.end(),
                                         [](const AnimEvent& p, const AnimEvent& q) { return p.time < q.time; });
                    }
                }
                // Replaces an inherited animation whole, without merging: if the base's version
                // has events and this one lists none, the result has none.
                anims[an] = std::move(a);
            }
        }
    }
    if (auto it = j.find("bones"); it != j.end()) {
        if (!it->is_object()) {
            Log::Warning(where + ": \"bones\" is not an object");
        } else {
            for (auto& [bn, bj] : it->items()) {
                if (!bj.is_array() || bj.size() != 2 || !bj[0].is_number() || !bj[1].is_number()) {
                    Log::Warning(where + ": bone '" + bn + "' needs [x, y]; skipped");
                    continue;
                }
                bones[bn] = Vector2{bj[0].get<float>(), bj[1].get<float>()};
            }
        }
    }
    if (auto it = j.find("skins"); it != j.end()) {
        if (!it->is_array()) {
            Log::Warning(where + ": \"skins\" is not a list");
        } else {
            // Skins add to the inherited ones: a base with [a, b] and an own list of [b, c] give
            // [a, b, c].
            for (auto& sj : *it)
                if (sj.is_string() && std::find(skins.begin(), skins.end(), sj.get<std::string>()) == skins.end())
                    skins.push_back(sj.get<std::string>());
        }
    }
}

// Builds skeleton `name` with its base chain applied first.
void Resolve(const std::string& origin, const std::string& name, const std::map<std::string, RawSkeleton>& raw,
             Table& out, std::set<std::string>& visiting) {
    // A base shared by several skeletons is built once, by whichever needs it first.
    if (out.count(name)) return;
    auto it = raw.find(name);
    if (it == raw.end()) return;
    auto d = std::make_unique<SkeletonData>();
    d->name = name;
    std::map<std::string, AnimationData, std::less<>> anims;
    std::map<std::string, Vector2, std::less<>> bones;
    std::vector<std::string> skins;
    const std::string& base = it->second.base;
    if (!base.empty()) {
        // If A is based on B and B on A, resolving A marks A and goes to B, which finds A marked
        // and is built from its own entries alone. A then takes B's data and adds its own.
        if (visiting.count(base)) {
            Log::Warning(origin + ": skeleton '" + name + "' has a circular base '" + base + "'; base ignored");
        } else if (!raw.count(base)) {
            Log::Warning(origin + ": skeleton '" + name + "' names an unknown base '" + base + "'");
        } else {
            visiting.insert(name);
            Resolve(origin, base, raw, out, visiting);
            visiting.erase(name);
            if (auto b = out.find(base); b != out.end()) {
                // These are copies, so the overrides read next leave the base skeleton as it is.
                anims = b->second->animations();
                bones = b->second->bones();
                skins = b->second->skins();
            }
        }
    }
    ReadOwn(origin, name, *it->second.j, anims, bones, skins);
    d->Assign(std::move(anims), std::move(bones), std::move(skins));
    out[name] = std::move(d);
}

}  // namespace

void SkeletonData::Assign(std::map<std::string, AnimationData, std::less<>> animations,
                          std::map<std::string, Vector2, std::less<>> bones, std::vector<std::string> skins) {
    animations_ = std::move(animations);
    bones_ = std::move(bones);
    skins_ = std::move(skins);
}

const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    if (auto it = animations_.find(animationName); it != animations_.end()) return &it->second;
    if (!isDefault || animationName.empty()) return nullptr;
    auto it = defaults_.find(animationName);
    if (it == defaults_.end()) {
        AnimationData a;
        a.name = std::string(animationName);
        a.duration = AnimData::kDefaultDuration;
        // The made-up animation is kept, so later calls with this name return the same pointer.
        // The pair builds its key before its value, so a.name is copied before a is moved from.
        it = defaults_.emplace(a.name, std::move(a)).first;
    }
    return &it->second;
}

const Vector2* SkeletonData::FindBone(std::string_view boneName) const {
    auto it = bones_.find(boneName);
    return it == bones_.end() ? nullptr : &it->second;
}

bool SkeletonData::HasSkin(std::string_view skinName) const {
    if (skins_.empty()) return true;
    return std::find(skins_.begin(), skins_.end(), skinName) != skins_.end();
}

bool AnimData::LoadTableFromString(const std::string& text, const std::string& origin) {
    // The false argument makes a syntax error come back as a discarded value instead of an
    // exception.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("anim: " + origin + " is not valid JSON; animation table unchanged");
        return false;
    }
    if (!j.is_object()) {
        Log::Error("anim: " + origin + " must hold an object of skeletons; animation table unchanged");
        return false;
    }
    std::map<std::string, RawSkeleton> raw;
    for (auto& [name, sj] : j.items()) {
        if (!name.empty() && name[0] == '_') continue;
        if (!sj.is_object()) {
            Log::Warning("anim: " + origin + ": skeleton '" + name + "' is not an object; skipped");
            continue;
        }
        RawSkeleton r;
        // Refers to the element inside j, not to a copy.
        r.j = &sj;
        if (auto b = sj.find("base"); b != sj.end() && b->is_string()) r.base = b->get<std::string>();
        raw[name] = r;
    }
    auto table = std::make_unique<Table>();
    // Names come in sorted order, so a skeleton may be reached before its base; Resolve then
    // builds the base first.
    for (auto& [name, r] : raw) {
        std::set<std::string> visiting;
        Resolve(origin, name, raw, *table, visiting);
    }
    State& s = S();
    s.triedDefault = true;
    // Taken before the move below; moving the unique_ptr does not move the table, so the pointer
    // holds.
    s.table = table.get();
    s.all.push_back(std::move(table));
    // For a table loaded from text this is the label passed in, "<text>" by default.
    s.path = origin;
    return true;
}

bool AnimData::LoadTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("anim: cannot read the animation table " + path);
        // After this, lookups no longer load the default table by themselves; without an earlier
        // table they find nothing until some load succeeds.
        S().triedDefault = true;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadTableFromString(ss.str(), path);
}

std::string AnimData::DefaultTablePath() { return std::string(QV_DATA_ROOT) + "/anim/skeletons.json"; }

const std::string& AnimData::TablePath() { return S().path; }

const SkeletonData* AnimData::FindSkeleton(std::string_view name) {
    EnsureLoaded();
    State& s = S();
    if (!s.table) return nullptr;
    auto it = s.table->find(name);
    return it == s.table->end() ? nullptr : it->second.get();
}

const SkeletonData* AnimData::GetSkeleton(std::string_view name) {
    if (auto* d = FindSkeleton(name)) return d;
    State& s = S();
    auto it = s.defaults.find(name);
    if (it == s.defaults.end()) {
        // std::to_string gives "1.000000" for 1.0, and the first four characters make it "1.00".
        Log::Warning("anim: unknown skeleton '" + std::string(name) + "'; its animations last " +
                     std::to_string(kDefaultDuration).substr(0, 4) + " s");
        auto d = std::make_unique<SkeletonData>();
        d->name = std::string(name);
        d->isDefault = true;
        it = s.defaults.emplace(d->name, std::move(d)).first;
    }
    return it->second.get();
}

std::vector<std::string> AnimData::SkeletonNames() {
    EnsureLoaded();
    std::vector<std::string> r;
    // The names come out sorted; with no table the list is empty.
    if (auto* t = S().table)
        for (auto& [n, d] : *t) r.push_back(n);
    return r;
}

}  // namespace qv
