#pragma once
// A marker the scenes still carry; it does nothing.
#include "platform/engine/component.h"

class DontClearColor : public qv::Component {};
