/*
 * Binds a signal table, a signal and an object for repeated firing; the shared pointer keeps the
 * table alive, while the object is a plain pointer that must outlive the calls.
 */
#include "Game/AI/Actions/SignalSender.h"

#include "game/signals/SignalRegistry.h"

#include <utility>

namespace QL {

SignalSender::SignalSender(std::shared_ptr<SignalRegistry> table, const SignalId& signal,
                           VisTypedEngineObject_cl* object)
    : m_table(std::move(table)), m_signal(signal), m_object(object) {}

bool SignalSender::Invoke() const {
    if (!m_table || !m_table->HasSignal(m_signal))
        return false;
    m_table->Fire<VisTypedEngineObject_cl*>(m_signal, m_object);
    return true;
}

} // namespace QL
