#pragma once
#include "core/context.h"
