#pragma once

#include <platform/base/VRefCounter.h>

#include <string>

// Sequence types for VisAnimSequenceSetCollection_cl::GetSequence.
enum VisModelAnimType_e { VIS_MODELANIM_UNKNOWN = 0, VIS_MODELANIM_SKELETAL = 2 };

// A named animation sequence of a sequence set; the length is in seconds.
class VisAnimSequence_cl : public VRefCounter {
public:
    VisAnimSequence_cl(std::string name, VisModelAnimType_e type) : m_name(std::move(name)), m_eType(type) {}

    const char* GetName() const { return m_name.c_str(); }
    VisModelAnimType_e GetType() const { return m_eType; }
    float GetLength() const { return m_fLength; }
    void SetLength(float length) { m_fLength = length; }

private:
    std::string m_name;
    VisModelAnimType_e m_eType;
    float m_fLength = 0.0f;
};
