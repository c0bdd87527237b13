#pragma once

#include <platform/base/VModule.h>

namespace QL {

// The game's type modules. Their classes are found and created by name only while program entry (or the
// engine plug-in) has registered them with the engine.
extern VModule g_qlBaseModule;      // "QL Base Module": the entity and component bases
extern VModule g_qlAuxiliaryModule; // "QL Auxiliary Module": the engine-layer components and entities
// "TL Serialize": the game's own serialisable classes. The game defines it beside its plug-in object, which the
// module names as its plug-in.
extern VModule g_tlSerializeModule;

} // namespace QL
