#pragma once

#include "game/signals/SignalId.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/SignalTypeCode.h"

#include <string>

namespace QL {

// A static identifier of a global signal: its construction also declares the signal in the global registry with
// argument type T.
template <class T> class GlobalSignalId : public SignalId {
public:
    explicit GlobalSignalId(const std::string& name) : SignalId(name, SignalTypeCode<T>::kValue) {
        DeclareGlobalSignal<T>(*this);
    }
};

} // namespace QL
