#pragma once

#include <vector>

class IVInputDevice;

// Triggers fed by device controls: each (trigger, alternative) slot holds at most one mapping, and a
// trigger reads the value of largest magnitude among its alternatives.
class VInputMap {
public:
    enum MappingKind {
        MAPPING_NONE,
        MAPPING_VALUE,                // the control's value above the dead zone
        MAPPING_AXIS,                 // value(second) - value(first), each half with the dead zone
        MAPPING_SINGLE_HIT,           // 1 for the first reading in the frame of an edge
        MAPPING_SINGLE_HIT_PER_FRAME, // 1 for every reading in the frame of an edge
    };

    enum SingleHitType {
        SINGLE_HIT_ON_PRESS = 1,
        SINGLE_HIT_ON_RELEASE = 2,
        SINGLE_HIT_ON_BOTH = 3,
    };

    struct Mapping {
        MappingKind eKind = MAPPING_NONE;
        IVInputDevice* pDevice = nullptr;
        int iControl = 0;
        int iSecondControl = 0;
        float fDeadZone = 0.f;
        int iHitType = 0;
        // The update in which a single hit of this slot was used up.
        unsigned long long ullConsumedSerial = 0;

        bool SameMapping(const Mapping& other) const;
    };

    VInputMap(int iNumTriggers, int iNumAlternatives);
    virtual ~VInputMap() = default;

    int GetNumTriggers() const { return m_iNumTriggers; }
    int GetNumAlternatives() const { return m_iNumAlternatives; }

    // Each Map operation takes alternative -1 as "the lowest free one" and replaces the mapping at an
    // explicit alternative. The result is the alternative used, or -1 when nothing was mapped (no free
    // alternative, trigger or alternative out of range, unknown hit type); pResult gets the same value.
    int MapInputDeviceControlValue(int iTrigger, int iAlternative, IVInputDevice& device, int iControl, float fDeadZone,
                                   int* pResult = nullptr);
    int MapInputDeviceControlAxis(int iTrigger, int iAlternative, IVInputDevice& device, int iFirstControl,
                                  int iSecondControl, float fDeadZone, int* pResult = nullptr);
    int MapInputDeviceControlValueSingleHit(int iTrigger, int iAlternative, IVInputDevice& device, int iControl,
                                            int iHitType, int* pResult = nullptr);
    int MapInputDeviceControlValueSingleHitPerFrame(int iTrigger, int iAlternative, IVInputDevice& device, int iControl,
                                                    int iHitType, int* pResult = nullptr);

    // Out-of-range arguments do nothing.
    void UnmapInput(int iTrigger, int iAlternative);

    // The mapping in a slot; null for an empty slot or out-of-range arguments.
    const Mapping* GetMapping(int iTrigger, int iAlternative) const;

    // The alternative value of largest magnitude, with its sign; 0 for an unmapped or out-of-range trigger.
    // Uses up the single hits of all the trigger's alternatives for this frame.
    virtual float GetTriggerState(int iTrigger);

private:
    int Map(int iTrigger, int iAlternative, const Mapping& mapping, int* pResult);
    Mapping* Slot(int iTrigger, int iAlternative);
    float ReadMapping(Mapping& mapping, unsigned long long ullSerial) const;

    int m_iNumTriggers;
    int m_iNumAlternatives;
    std::vector<Mapping> m_mappings; // trigger-major
};
