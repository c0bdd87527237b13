/*
 * Starts a player's rule counters at zero under a fixed set of names; later values come in through
 * SetCounter.
 */
#include "Game/Components/TL_WatchComponent.h"

#include "game/core/Modules.h"

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_WatchComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

// Counters are found by exact spelling: writing "kept balls" for "keeped balls" in SetCounter
// would create another counter.
const char* const kCounterNames[] = {"out of bounds",    "inside zone",  "player goals",
                                     "player goalshots", "keeped balls", "throw off target"};

} // namespace

TL_WatchComponent::TL_WatchComponent() {
    for (const char* name : kCounterNames)
        m_counters[name] = 0.f;
}

TL_WatchComponent::~TL_WatchComponent() = default;

void TL_WatchComponent::SetupFromBlueprint(const Blueprint&) {}

void TL_WatchComponent::OnAttached() {}

void TL_WatchComponent::OnDetached() {}

} // namespace QL
