#pragma once

#include <platform/base/VModule.h>

namespace QL {

// The game's type modules. Their classes are found and created by name only while program entry (or the
// engine plug-in) has registered them with the engine.
extern VModule g_qlBaseModule;      // "QL Base Module": the entity and component bases
extern VModule g_qlAuxiliaryModule; // "QL Auxiliary Module": the engine-layer components and entities
extern VModule g_tlSerializeModule; // "TL Serialize": the game's own serialisable classes

} // namespace QL
