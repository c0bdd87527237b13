#pragma once

#include "game/support/SingletonGuard.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>

#include <map>

class VBlobShadow;
class VShadowContext;
class VisBaseEntity_cl;

namespace QL {

// Puts the game into one of five shadow modes: 0 none, 1 blob shadows under the players, 2 the renderer's own
// (fake) shadows, 3 a depth shadow map, 4 a variance shadow map.
class ShadowManager : public Singleton<ShadowManager> {
    friend class Singleton<ShadowManager>;

public:
    static constexpr int kBlobShadowRenderHook = 2048;
    static constexpr float kMaxShadowDistance = 1000000.0f;
    static constexpr int kShadowMapSize = 1024;
    static constexpr const char* kShaderLibrary = "shaders\\Shadow.ShaderLib";

    // Every mode first resets the shadows; any mode outside 1..4 then adds nothing.
    void SetShadowMode(int mode, float radius, float lightHeight);
    int GetShadowMode() const { return m_shadowMode; }

    VShadowContext* GetShadowContext() const;
    const VisVector_cl& GetShadowColor() const { return m_shadowColor; }
    // The latest blob shadow made for each entity (older ones stay on their entities).
    const std::map<VisBaseEntity_cl*, VSmartPtr<VBlobShadow>>& GetBlobShadows() const { return m_blobShadows; }

protected:
    ShadowManager();
    virtual ~ShadowManager();

private:
    void ResetShadows();
    void EnableBlobShadows();
    void EnableRendererShadows();
    void EnableShadowMap(float radius, float lightHeight);
    void EnableVarianceShadowMap(float radius, float lightHeight);
    void SetUpShadowContext(VShadowContext* context, float radius, float lightHeight);

    VSmartPtr<VShadowContext> m_shadowContext;
    VisVector_cl m_shadowColor{0.3f, 0.3f, 0.3f, 1.0f};
    int m_shadowMode = 0;
    std::map<VisBaseEntity_cl*, VSmartPtr<VBlobShadow>> m_blobShadows;
};

} // namespace QL
