#pragma once
// Marks an image that the battle screen's intro fade leaves alone.
#include "platform/engine/component.h"

class IgnoreThisImage : public qv::Component {};
