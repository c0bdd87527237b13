#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>

#include <string>

enum VisLightSourceType_e { VIS_LIGHT_POINT, VIS_LIGHT_SPOTLIGHT, VIS_LIGHT_DIRECTED };

// A light of the loaded scene. Vision::World owns it until the world is emptied.
class VisLightSource_cl {
public:
    VisLightSource_cl() = default;
    VisLightSource_cl(const VisLightSource_cl&) = delete;
    VisLightSource_cl& operator=(const VisLightSource_cl&) = delete;

    void SetObjectKey(const char* szKey) { m_key = szKey ? szKey : ""; }
    const char* GetObjectKey() const { return m_key.c_str(); }
    void SetType(VisLightSourceType_e eType) { m_eType = eType; }
    VisLightSourceType_e GetType() const { return m_eType; }
    void SetPosition(const VisVector_cl& position) { m_position = position; }
    const VisVector_cl& GetPosition() const { return m_position; }
    // The way the light shines (spot and directional lights), as given.
    void SetDirection(const VisVector_cl& direction) { m_direction = direction; }
    const VisVector_cl& GetDirection() const { return m_direction; }
    void SetColor(const VColorRef& color) { m_color = color; }
    const VColorRef& GetColor() const { return m_color; }
    void SetMultiplier(float fIntensity) { m_fIntensity = fIntensity; }
    float GetMultiplier() const { return m_fIntensity; }
    // The reach of point and spot lights in centimetres.
    void SetRadius(float fRadius) { m_fRadius = fRadius; }
    float GetRadius() const { return m_fRadius; }
    // The full cone angle of a spot light in degrees.
    void SetProjectionAngle(float fAngle) { m_fAngle = fAngle; }
    float GetProjectionAngle() const { return m_fAngle; }
    void SetCastShadows(bool bShadows) { m_bShadows = bShadows; }
    bool GetCastShadows() const { return m_bShadows; }

private:
    std::string m_key;
    VisLightSourceType_e m_eType = VIS_LIGHT_POINT;
    VisVector_cl m_position;
    VisVector_cl m_direction{0.0f, 0.0f, -1.0f};
    VColorRef m_color;
    float m_fIntensity = 1.0f;
    float m_fRadius = 1000.0f;
    float m_fAngle = 45.0f;
    bool m_bShadows = false;
};
