#include "battle/unit.h"
#include "platform/engine/log.h"
