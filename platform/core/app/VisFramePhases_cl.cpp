/*
 * Keeps one list of functions per frame phase and calls a phase's list in the order of
 * registration. The phases share one id counter, so Remove needs only the id and searches every
 * list. Run walks a copy and checks each entry against the live list before calling it.
 */
#include <platform/core/app/VisFramePhases_cl.h>

#include <algorithm>

namespace {
// Count is the length of m_phases, so it is refused like a value outside the enum; this test comes
// before the array is indexed.
bool IsValid(VisFramePhase ePhase) { return ePhase >= VisFramePhase::FrameStart && ePhase < VisFramePhase::Count; }
} // namespace

int VisFramePhases_cl::Add(VisFramePhase ePhase, Function function) {
    if (!IsValid(ePhase) || !function)
        return 0;
    const int iId = m_iNextId++;
    m_phases[static_cast<int>(ePhase)].push_back(Entry{iId, std::make_shared<Function>(std::move(function))});
    return iId;
}

void VisFramePhases_cl::Remove(int iId) {
    for (auto& entries : m_phases) {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [iId](const Entry& entry) { return entry.m_iId == iId; }),
            entries.end());
    }
}

void VisFramePhases_cl::Run(VisFramePhase ePhase) {
    if (!IsValid(ePhase))
        return;
    // A copy: functions may add, remove or run phases; each one stays alive while it runs.
    const std::vector<Entry> snapshot = m_phases[static_cast<int>(ePhase)];
    for (const Entry& entry : snapshot) {
        // Looks in the live list again: when A and B are registered and A removes B, B is still in
        // the copy but is not called.
        if (Contains(ePhase, entry.m_iId))
            (*entry.m_spFunction)();
    }
}

bool VisFramePhases_cl::IsEmpty(VisFramePhase ePhase) const {
    return !IsValid(ePhase) || m_phases[static_cast<int>(ePhase)].empty();
}

bool VisFramePhases_cl::Contains(VisFramePhase ePhase, int iId) const {
    const auto& entries = m_phases[static_cast<int>(ePhase)];
    return std::any_of(entries.begin(), entries.end(), [iId](const Entry& entry) { return entry.m_iId == iId; });
}

VisFramePhases_cl& Vision::GetFramePhases() {
    static VisFramePhases_cl* pPhases = new VisFramePhases_cl();
    return *pPhases;
}

namespace Vision {
VisFramePhases_cl& FramePhases = GetFramePhases();
} // namespace Vision
