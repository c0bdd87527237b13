#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/VisObject3D_cl.h>

// The camera of a render context: a placed 3D object that looks along its direction (the first column
// of its rotation matrix), with a horizontal field of view in degrees (90 unless set).
class VisContextCamera_cl : public VisObject3D_cl, public VRefCounter {
    V_DECLARE_DYNCREATE(VisContextCamera_cl)

public:
    VisContextCamera_cl() = default;

    void SetFOV(float fDegrees) { m_fFOV = fDegrees; }
    float GetFOV() const { return m_fFOV; }

private:
    float m_fFOV = 90.0f;
};
