/*
 * Turns device control values into trigger readings. The Map operations fill slots of a table
 * whose size is fixed at construction, and GetTriggerState reads a trigger's slots through
 * ReadMapping and keeps the strongest value. Hits come from comparing a control's previous and
 * current value, and the manager's update serial records in which update a single hit was used up.
 * Slots keep plain pointers to the devices, so a device must outlive its mappings.
 */
#include <platform/base/input/VInputMap.h>

#include <platform/base/input/IVInputDevice.h>
#include <platform/base/input/VInputDeviceManagerPC.h>

#include <cmath>

namespace {

// Strictly above: a value equal to the threshold counts as up.
bool IsDown(float fValue) { return fValue > IVInputDevice::kDownThreshold; }

// Compares just two samples, so a change undone between them gives no edge. The current value is
// read with dead zone 0, which leaves the decision to the down threshold alone.
bool HasEdge(const IVInputDevice& device, int iControl, int iHitType) {
    const bool bWasDown = IsDown(device.GetPreviousControlValue(iControl));
    const bool bIsDown = IsDown(device.GetControlValue(iControl, 0.f));
    switch (iHitType) {
    case VInputMap::SINGLE_HIT_ON_PRESS:
        return !bWasDown && bIsDown;
    case VInputMap::SINGLE_HIT_ON_RELEASE:
        return bWasDown && !bIsDown;
    case VInputMap::SINGLE_HIT_ON_BOTH:
        return bWasDown != bIsDown;
    default:
        return false;
    }
}

// Relies on the hit types being consecutive, 1 to 3. The 0 of a default Mapping is refused.
bool IsKnownHitType(int iHitType) {
    return iHitType >= VInputMap::SINGLE_HIT_ON_PRESS && iHitType <= VInputMap::SINGLE_HIT_ON_BOTH;
}

} // namespace

// Compares the binding only. ullConsumedSerial is left out because it is reading state: the same
// binding stays equal after its hit was used up.
bool VInputMap::Mapping::SameMapping(const Mapping& other) const {
    return eKind == other.eKind && pDevice == other.pDevice && iControl == other.iControl &&
           iSecondControl == other.iSecondControl && fDeadZone == other.fDeadZone && iHitType == other.iHitType;
}

// Negative counts become 0 before they are multiplied. The table is sized from the two count
// members, so these must stay declared before m_mappings.
VInputMap::VInputMap(int iNumTriggers, int iNumAlternatives)
    : m_iNumTriggers(iNumTriggers < 0 ? 0 : iNumTriggers),
      m_iNumAlternatives(iNumAlternatives < 0 ? 0 : iNumAlternatives),
      m_mappings(size_t(m_iNumTriggers) * size_t(m_iNumAlternatives)) {}

int VInputMap::MapInputDeviceControlValue(int iTrigger, int iAlternative, IVInputDevice& device, int iControl,
                                          float fDeadZone, int* pResult) {
    Mapping mapping;
    mapping.eKind = MAPPING_VALUE;
    mapping.pDevice = &device;
    mapping.iControl = iControl;
    mapping.fDeadZone = fDeadZone;
    return Map(iTrigger, iAlternative, mapping, pResult);
}

// The first control pulls towards negative and the second towards positive, so two equally strong
// halves cancel to 0.
int VInputMap::MapInputDeviceControlAxis(int iTrigger, int iAlternative, IVInputDevice& device, int iFirstControl,
                                         int iSecondControl, float fDeadZone, int* pResult) {
    Mapping mapping;
    mapping.eKind = MAPPING_AXIS;
    mapping.pDevice = &device;
    mapping.iControl = iFirstControl;
    mapping.iSecondControl = iSecondControl;
    mapping.fDeadZone = fDeadZone;
    return Map(iTrigger, iAlternative, mapping, pResult);
}

int VInputMap::MapInputDeviceControlValueSingleHit(int iTrigger, int iAlternative, IVInputDevice& device, int iControl,
                                                   int iHitType, int* pResult) {
    Mapping mapping;
    mapping.eKind = MAPPING_SINGLE_HIT;
    mapping.pDevice = &device;
    mapping.iControl = iControl;
    mapping.iHitType = iHitType;
    return Map(iTrigger, iAlternative, mapping, pResult);
}

int VInputMap::MapInputDeviceControlValueSingleHitPerFrame(int iTrigger, int iAlternative, IVInputDevice& device,
                                                           int iControl, int iHitType, int* pResult) {
    Mapping mapping;
    mapping.eKind = MAPPING_SINGLE_HIT_PER_FRAME;
    mapping.pDevice = &device;
    mapping.iControl = iControl;
    mapping.iHitType = iHitType;
    return Map(iTrigger, iAlternative, mapping, pResult);
}

// A default Mapping is what marks a slot as free, so alternative -1 can pick it again.
void VInputMap::UnmapInput(int iTrigger, int iAlternative) {
    if (Mapping* pSlot = Slot(iTrigger, iAlternative))
        *pSlot = Mapping();
}

// No method resizes the table, so the pointer stays usable, but mapping or unmapping this slot
// later changes what it points to.
const VInputMap::Mapping* VInputMap::GetMapping(int iTrigger, int iAlternative) const {
    if (iTrigger < 0 || iTrigger >= m_iNumTriggers || iAlternative < 0 || iAlternative >= m_iNumAlternatives)
        return nullptr;
    const Mapping& mapping = m_mappings[size_t(iTrigger) * size_t(m_iNumAlternatives) + size_t(iAlternative)];
    return mapping.eKind == MAPPING_NONE ? nullptr : &mapping;
}

float VInputMap::GetTriggerState(int iTrigger) {
    if (iTrigger < 0 || iTrigger >= m_iNumTriggers)
        return 0.f;
    const unsigned long long ullSerial = VInputDeviceManagerPC::GetUpdateSerial();
    float fBest = 0.f;
    for (int iAlternative = 0; iAlternative < m_iNumAlternatives; ++iAlternative) {
        Mapping& mapping = *Slot(iTrigger, iAlternative);
        const float fValue = ReadMapping(mapping, ullSerial);
        // On equal magnitude the lower alternative wins: -0.5 in alternative 0 and 0.5 in
        // alternative 1 give -0.5.
        if (std::fabs(fValue) > std::fabs(fBest))
            fBest = fValue;
    }
    // Stamps all single hits of the trigger, not just the winning one. Two bound keys pressed in
    // the same frame therefore give one hit, not a second one at the next reading.
    for (int iAlternative = 0; iAlternative < m_iNumAlternatives; ++iAlternative) {
        Mapping& mapping = *Slot(iTrigger, iAlternative);
        if (mapping.eKind == MAPPING_SINGLE_HIT)
            mapping.ullConsumedSerial = ullSerial;
    }
    return fBest;
}

int VInputMap::Map(int iTrigger, int iAlternative, const Mapping& mapping, int* pResult) {
    int iUsed = -1;
    const bool bHitKind = mapping.eKind == MAPPING_SINGLE_HIT || mapping.eKind == MAPPING_SINGLE_HIT_PER_FRAME;
    // The hit type matters only for the two hit kinds; value and axis mappings leave it at 0 and
    // must not be refused for that.
    if (iTrigger >= 0 && iTrigger < m_iNumTriggers && (!bHitKind || IsKnownHitType(mapping.iHitType))) {
        if (iAlternative == -1) {
            for (int i = 0; i < m_iNumAlternatives && iUsed < 0; ++i) {
                if (Slot(iTrigger, i)->eKind == MAPPING_NONE)
                    iUsed = i;
            }
        } else if (iAlternative >= 0 && iAlternative < m_iNumAlternatives) {
            iUsed = iAlternative;
        }
    }
    if (iUsed >= 0) {
        Mapping& slot = *Slot(iTrigger, iUsed);
        // The copy brings a consumed serial of 0, so the stamp has to follow it.
        slot = mapping;
        // An edge seen before the mapping existed is not delivered: rebinding in the middle of a frame
        // (a profile change applies the bindings again) must not repeat a hit already handled.
        slot.ullConsumedSerial = VInputDeviceManagerPC::GetUpdateSerial();
    }
    if (pResult)
        *pResult = iUsed;
    return iUsed;
}

VInputMap::Mapping* VInputMap::Slot(int iTrigger, int iAlternative) {
    if (iTrigger < 0 || iTrigger >= m_iNumTriggers || iAlternative < 0 || iAlternative >= m_iNumAlternatives)
        return nullptr;
    // Trigger-major index: with 2 alternatives per trigger, trigger 3 and alternative 1 give 3 * 2
    // + 1 = 7.
    return &m_mappings[size_t(iTrigger) * size_t(m_iNumAlternatives) + size_t(iAlternative)];
}

float VInputMap::ReadMapping(Mapping& mapping, unsigned long long ullSerial) const {
    if (!mapping.pDevice)
        return 0.f;
    const IVInputDevice& device = *mapping.pDevice;
    switch (mapping.eKind) {
    case MAPPING_VALUE:
        return device.GetControlValue(mapping.iControl, mapping.fDeadZone);
    case MAPPING_AXIS:
        // The dead zone is applied to each half before the subtraction, not to the difference.
        return device.GetControlValue(mapping.iSecondControl, mapping.fDeadZone) -
               device.GetControlValue(mapping.iControl, mapping.fDeadZone);
    case MAPPING_SINGLE_HIT:
        // A used-up hit needs no clearing: the next Update changes the serial, and the stamp no
        // longer matches.
        if (mapping.ullConsumedSerial == ullSerial)
            return 0.f;
        return HasEdge(device, mapping.iControl, mapping.iHitType) ? 1.f : 0.f;
    // Ignores the consumed serial, so repeated readings within one update all return the hit.
    case MAPPING_SINGLE_HIT_PER_FRAME:
        return HasEdge(device, mapping.iControl, mapping.iHitType) ? 1.f : 0.f;
    case MAPPING_NONE:
        break;
    }
    return 0.f;
}
