/*
 * Hands the delayed destruction to the engine once, so no per-frame countdown is needed.
 */
#include "core/util/auto_destroy.h"

#include "platform/engine/game_object.h"

void AutoDestroy::Start() { qv::Destroy(gameObject(), destroyTime); }
