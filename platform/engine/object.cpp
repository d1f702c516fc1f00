/*
 * Gives each object a fresh id and life record, which the destructor clears for every Ref.
 */
#include "platform/engine/object.h"

namespace qv {
namespace {
uint64_t g_nextId = 1;
}
Object::Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})), id_(g_nextId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { life_->ptr = nullptr; }
}  // namespace qv
