#pragma once
// A text outline drawn all around the glyphs; the intro sets its colour back at once
// rather than fading it.
#include "platform/ui/graphic.h"

class CircleOutline : public qv::Outline {};
