/*
 * Keeps a sorted handler list and calls it synchronously. Each registration is stored on both
 * sides, as an entry here and as a back link in the handler's m_registeredWith, so whichever
 * object dies first can remove itself from the other. Triggering walks a copy and checks serials,
 * which lets handlers change the list meanwhile.
 */
#include <platform/core/app/VisCallback_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>

#include <algorithm>
#include <utility>

VisCallback_cl::~VisCallback_cl() {
    for (const Entry& entry : m_entries) {
        auto& links = entry.m_pHandler->m_registeredWith;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
}

void VisCallback_cl::RegisterCallback(IVisCallbackHandler_cl* pHandler) {
    if (!pHandler || IsRegistered(pHandler))
        return;
    const int iSortKey = pHandler->GetCallbackSortingKey(this);
    // Inserting before the first larger key puts a new handler behind its equals: with keys 0, 5,
    // 5, 9 another 5 lands just before the 9. The key is asked for once, so a later change in the
    // handler does not move its entry.
    auto pos = std::find_if(m_entries.begin(), m_entries.end(),
                            [iSortKey](const Entry& entry) { return entry.m_iSortKey > iSortKey; });
    m_entries.insert(pos, Entry{pHandler, iSortKey, m_uiNextSerial++});
    pHandler->m_registeredWith.push_back(this);
}

void VisCallback_cl::DeregisterCallback(IVisCallbackHandler_cl* pHandler) {
    auto pos = std::find_if(m_entries.begin(), m_entries.end(),
                            [pHandler](const Entry& entry) { return entry.m_pHandler == pHandler; });
    if (pos == m_entries.end())
        return;
    m_entries.erase(pos);
    auto& links = pHandler->m_registeredWith;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

void VisCallback_cl::TriggerCallbacks(IVisCallbackDataObject_cl* pData) {
    if (m_entries.empty())
        return;
    IVisCallbackDataObject_cl ownData(this);
    if (!pData)
        pData = &ownData;
    else if (!pData->m_pSender)
        pData->m_pSender = this;

    // Handlers may register, deregister or trigger again while we run, so walk a snapshot and call
    // an entry only while its registration (identified by serial) still stands.
    std::vector<std::pair<IVisCallbackHandler_cl*, std::uint64_t>> snapshot;
    snapshot.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        snapshot.emplace_back(entry.m_pHandler, entry.m_uiSerial);
    for (const auto& [pHandler, uiSerial] : snapshot) {
        // A handler that deregisters and registers again during the run has a new serial, so its
        // old snapshot entry fails here. The test comes before the pointer is used, because the
        // handler may be destroyed by then.
        if (HasSerial(uiSerial))
            pHandler->OnHandleCallback(pData);
    }
}

bool VisCallback_cl::IsRegistered(const IVisCallbackHandler_cl* pHandler) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [pHandler](const Entry& entry) { return entry.m_pHandler == pHandler; });
}

bool VisCallback_cl::HasSerial(std::uint64_t uiSerial) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [uiSerial](const Entry& entry) { return entry.m_uiSerial == uiSerial; });
}
