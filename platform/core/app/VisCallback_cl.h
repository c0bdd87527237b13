#pragma once

#include <cstdint>
#include <vector>

class IVisCallbackHandler_cl;
class IVisCallbackDataObject_cl;

// One engine callback: an ordered list of handlers, triggered synchronously on the main thread.
// Triggering is re-entrant. A handler deregistered while a trigger runs is not called afterwards by
// it; one registered while it runs is not called by it.
class VisCallback_cl {
public:
    VisCallback_cl() = default;
    VisCallback_cl(const VisCallback_cl&) = delete;
    VisCallback_cl& operator=(const VisCallback_cl&) = delete;
    ~VisCallback_cl();

    // A second registration of the same handler changes nothing.
    void RegisterCallback(IVisCallbackHandler_cl* pHandler);
    // Deregistering a handler that is not registered does nothing.
    void DeregisterCallback(IVisCallbackHandler_cl* pHandler);

    // Without data the handlers still get a record naming this callback; a record without a sender
    // is given this one.
    void TriggerCallbacks(IVisCallbackDataObject_cl* pData = nullptr);

    bool IsRegistered(const IVisCallbackHandler_cl* pHandler) const;
    int GetCallbackCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        IVisCallbackHandler_cl* m_pHandler;
        int m_iSortKey;
        std::uint64_t m_uiSerial;
    };

    bool HasSerial(std::uint64_t uiSerial) const;

    std::vector<Entry> m_entries;
    std::uint64_t m_uiNextSerial = 1;
};
