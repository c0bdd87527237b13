#include "Game/TL_Modules.h"

#include "Game/TL_vPlugin.h"

namespace QL {

// Constant-initialised (the plug-in object's address is a constant), so type records built by static
// initialisers of any file can point at them.
VModule g_tlSerializeModule("TL Serialize", "Quillon Games", "Contains Throwline serialization info", &g_tlvPlugin);
VModule g_tlActionsModule("TL Actions", "Quillon Games", "Contains Throwline actions");

} // namespace QL
