#include "store/store_config.h"

#include "platform/host/host.h"
#include "platform/host/host_names.h"

using namespace qv;

// The host layer stands for the phone's side on every build (the desktop host is its
// sandbox), so billing is started everywhere.
void StoreConfig::InitStore() { Host::Get().CallStatic(host::kBillingClass, host::kStartService); }
