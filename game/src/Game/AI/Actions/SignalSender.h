#pragma once

#include "game/signals/SignalId.h"

#include <platform/base/VRefCounter.h>

#include <memory>

class VisTypedEngineObject_cl;

namespace QL {

class SignalRegistry;

// Fires one object signal on an entity's signal table.
class SignalSender : public VRefCounter {
public:
    SignalSender(std::shared_ptr<SignalRegistry> table, const SignalId& signal, VisTypedEngineObject_cl* object);

    // Fires the signal with the object when the table has it; false, with nothing fired, otherwise.
    bool Invoke() const;

private:
    std::shared_ptr<SignalRegistry> m_table;
    SignalId m_signal;
    VisTypedEngineObject_cl* m_object;
};

typedef VSmartPtr<SignalSender> SignalSenderPtr;

} // namespace QL
