#pragma once
// A scene marker of the menu; it carries no behaviour.
#include "platform/engine/component.h"

class SelectSceneModel : public qv::Component {};
