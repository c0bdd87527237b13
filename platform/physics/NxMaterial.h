#pragma once

#include <platform/core/math/VisVector_cl.h>

// The description of a new material of the scene (NxScene::createMaterial). Contacts combine two materials
// by averaging (the SDK's default combine mode, the only one the layer has); friction uses the dynamic
// coefficient. The anisotropic coefficients and their direction are kept as given (0 = anisotropy off).
struct NxMaterialDesc {
    float restitution = 0.0f;
    float staticFriction = 0.5f;
    float dynamicFriction = 0.5f;
    float staticFrictionV = 0.0f;
    float dynamicFrictionV = 0.0f;
    VisVector_cl dirOfAnisotropy{1.0f, 0.0f, 0.0f};
    unsigned int flags = 0;
};

// A material of the scene's table. A change takes effect on the next contact.
class NxMaterial {
public:
    NxMaterial(int index, const NxMaterialDesc& desc) : m_index(index), m_desc(desc) {}

    int getMaterialIndex() const { return m_index; }

    float getRestitution() const { return m_desc.restitution; }
    void setRestitution(float restitution) { m_desc.restitution = restitution; }
    float getStaticFriction() const { return m_desc.staticFriction; }
    void setStaticFriction(float friction) { m_desc.staticFriction = friction; }
    float getDynamicFriction() const { return m_desc.dynamicFriction; }
    void setDynamicFriction(float friction) { m_desc.dynamicFriction = friction; }
    const NxMaterialDesc& getDesc() const { return m_desc; }

private:
    int m_index;
    NxMaterialDesc m_desc;
};
