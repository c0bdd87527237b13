#pragma once

namespace QL {

// A pointer to an object owned by a manager singleton, usable only while the manager that owned the object at
// the handle's creation still exists. Every manager instance carries a process-wide serial number (never 0), so a
// handle taken from a destroyed manager reads as gone even after a new one has been created. The owner must offer
// HasInstance (which creates nothing), GetInstance and GetSerial.
template <class T, class Owner> class CheckedHandle {
public:
    CheckedHandle() = default;
    explicit CheckedHandle(T* object)
        : m_pObject(object), m_uiSerial(object && Owner::HasInstance() ? Owner::GetInstance()->GetSerial() : 0) {}

    // None once the owning manager is gone.
    T* Get() const {
        if (!m_pObject || !Owner::HasInstance() || Owner::GetInstance()->GetSerial() != m_uiSerial)
            return nullptr;
        return m_pObject;
    }
    bool IsGone() const { return Get() == nullptr; }
    void Reset() {
        m_pObject = nullptr;
        m_uiSerial = 0;
    }

private:
    T* m_pObject = nullptr;
    unsigned int m_uiSerial = 0;
};

} // namespace QL
