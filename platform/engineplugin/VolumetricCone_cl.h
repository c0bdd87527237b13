#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>
#include <platform/core/scene/VisVisibilityObject_cl.h>

#include <string>

// A volumetric light cone of the scene (element "lightcone"): drawn while it is enabled and its visibility
// object is active, at the global detail step.
class VolumetricCone_cl {
public:
    // 0 (coarsest) to 4.
    static int g_globalDetail;

    VolumetricCone_cl() = default;
    VolumetricCone_cl(const VolumetricCone_cl&) = delete;
    VolumetricCone_cl& operator=(const VolumetricCone_cl&) = delete;

    void SetKey(const std::string& key) { m_key = key; }
    const std::string& GetKey() const { return m_key; }
    void SetPosition(const VisVector_cl& position) { m_position = position; }
    const VisVector_cl& GetPosition() const { return m_position; }
    // Normalised when set; a zero vector keeps the old direction.
    void SetDirection(const VisVector_cl& direction);
    const VisVector_cl& GetDirection() const { return m_direction; }
    // Opening angle in degrees and length in centimetres.
    void SetAngle(float fAngle) { m_fAngle = fAngle; }
    float GetAngle() const { return m_fAngle; }
    void SetLength(float fLength) { m_fLength = fLength; }
    float GetLength() const { return m_fLength; }
    void SetColor(const VColorRef& color) { m_color = color; }
    const VColorRef& GetColor() const { return m_color; }

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsEnabled() const { return m_bEnabled; }
    VisVisibilityObject_cl* GetVisibilityObject() { return &m_visibility; }
    const VisVisibilityObject_cl* GetVisibilityObject() const { return &m_visibility; }
    bool IsDrawn() const { return m_bEnabled && m_visibility.IsActive(); }

private:
    std::string m_key;
    VisVector_cl m_position;
    VisVector_cl m_direction{0.0f, 0.0f, -1.0f};
    float m_fAngle = 30.0f;
    float m_fLength = 1000.0f;
    VColorRef m_color{255, 255, 255};
    bool m_bEnabled = true;
    VisVisibilityObject_cl m_visibility;
};
