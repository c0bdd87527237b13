#pragma once

#include "game/attributes/AttributeContainer.h"

#include <platform/core/scene/VisTypedEngineObject_cl.h>

class VArchive;

namespace QL {

// The query object of the type-7 signals: the asker creates one, fires the signal with a pointer to it, each
// handler sets the named typed values it answers, and the asker reads them back. A value no handler set reads
// as missing (AttributeContainer::Contains is false).
class GenericSignalData : public VisTypedEngineObject_cl, public AttributeContainer {
    V_DECLARE_DYNCREATE(GenericSignalData)

public:
    GenericSignalData() = default;
    ~GenericSignalData() override = default;
};

// An object reference of class GenericSignalData or derived; another class reads as none (and fails the archive).
VArchive& operator>>(VArchive& ar, GenericSignalData*& data);

} // namespace QL
