#pragma once

#include <platform/core/render/VColorRef.h>
#include <platform/core/scene/IVObjectComponent.h>

// A blob shadow under its owner: a soft disc of the radius, projected from the height above the owner's
// position, in the colour (with opacity). It is not archived: the game makes new ones after a load.
class VBlobShadow : public IVObjectComponent {
    V_DECLARE_DYNCREATE(VBlobShadow)

public:
    VBlobShadow();
    ~VBlobShadow() override;

    void SetColor(const VColorRef& color) { m_color = color; }
    const VColorRef& GetColor() const { return m_color; }
    void SetRadius(float fRadius) { m_fRadius = fRadius; }
    float GetRadius() const { return m_fRadius; }
    void SetHeight(float fHeight) { m_fHeight = fHeight; }
    float GetHeight() const { return m_fHeight; }

private:
    VColorRef m_color{0, 0, 0, 255};
    float m_fRadius = 0.0f;
    float m_fHeight = 0.0f;
};
