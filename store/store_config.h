#pragma once
// The store catalogue, a designer-set component the context refers to. Starts billing.
#include "platform/engine/component.h"

class StoreConfig : public qv::Component {
public:
    // Starts the billing service; prices then arrive as host messages.
    void InitStore();
};
