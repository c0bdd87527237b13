#include "game/core/Modules.h"

namespace QL {

// Constant-initialised, so type records built by static initialisers of any file can point at them.
VModule g_qlBaseModule("QL Base Module", "Quillon Games", "provides the QL base classes");
VModule g_qlAuxiliaryModule("QL Auxiliary Module", "Quillon Games", "provides the QL auxiliary classes");

} // namespace QL
