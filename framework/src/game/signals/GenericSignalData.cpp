/*
 * Gives GenericSignalData its runtime type in the base module and reads pointers to such objects
 * from an archive.
 */
#include "game/signals/GenericSignalData.h"

#include "game/core/Modules.h"

#include <platform/base/VArchive.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(GenericSignalData, VisTypedEngineObject_cl, &g_qlBaseModule)

VArchive& operator>>(VArchive& ar, GenericSignalData*& data) {
    data = ar.ReadObject<GenericSignalData>();
    return ar;
}

} // namespace QL
