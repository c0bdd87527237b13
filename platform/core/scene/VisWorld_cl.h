#pragma once

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/render/VColorRef.h>
#include <platform/core/scene/VisLightSource_cl.h>
#include <platform/core/scene/VisStaticMeshInstance_cl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VisBaseEntity_cl;

// The world of the loaded scene file (Vision::World): its static objects and lights in load order,
// the linear depth fog, the scene file's name and the entities the file created. Pointers to static
// objects and lights stay valid until the world is emptied.
class VisWorld_cl {
public:
    VisWorld_cl() = default;
    VisWorld_cl(const VisWorld_cl&) = delete;
    VisWorld_cl& operator=(const VisWorld_cl&) = delete;

    // Linear depth fog: off by default; start and end are distances in centimetres.
    void SetEnableLinearDepthFog(bool bEnable) { m_bFogEnabled = bEnable; }
    bool IsLinearDepthFogEnabled() const { return m_bFogEnabled; }
    void SetLinearDepthFogParameters(float fStart, float fEnd, const VColorRef& color);
    float GetLinearDepthFogStart() const { return m_fFogStart; }
    float GetLinearDepthFogEnd() const { return m_fFogEnd; }
    const VColorRef& GetLinearDepthFogColor() const { return m_fogColor; }

    int GetStaticMeshInstanceCount() const { return static_cast<int>(m_statics.size()); }
    // None for an index outside 0 .. count - 1.
    VisStaticMeshInstance_cl* GetStaticMeshInstance(int iIndex) const;
    // The first in load order whose key matches without regard to case; none for a null key.
    VisStaticMeshInstance_cl* SearchStaticMeshInstance(const char* szKey) const;
    // The first in load order with this unique id; none for 0.
    VisStaticMeshInstance_cl* FindStaticMeshInstance(uint64_t uiID) const;

    // The models of the static objects (static-mesh resources), each once, in first-load order; kept until the
    // world is emptied.
    int GetStaticMeshResourceCount() const { return static_cast<int>(m_staticMeshes.size()); }
    VisModel_cl* GetStaticMeshResource(int iIndex) const;
    void AddStaticMeshResource(VisModel_cl* pModel);

    int GetLightSourceCount() const { return static_cast<int>(m_lights.size()); }
    VisLightSource_cl* GetLightSource(int iIndex) const;
    // The first in load order whose key matches without regard to case; none for a null key.
    VisLightSource_cl* SearchLightSource(const char* szKey) const;

    // The scene file as it was named to the loader; "" when none is loaded.
    const char* GetSceneFileName() const { return m_sceneFileName.c_str(); }

    // The entities the scene file created that are still alive, in creation order.
    std::vector<VisBaseEntity_cl*> GetSceneEntities() const;

    // Frees the scene file's entities that are still alive (last created first, each de-initialised
    // through Free), drops the static objects and lights, turns the fog off and resets it, and clears
    // the scene file name. Entities created by code are left alone. Triggers no callbacks.
    void Empty();

    // Grows with every emptying and every static object added (so with every load): a physics back-end compares
    // it to find out that its static bodies no longer stand for the world's objects.
    uint64_t GetChangeCount() const { return m_uiChangeCount; }

    // For the scene loader.
    void SetSceneFileName(const char* szFileName) { m_sceneFileName = szFileName ? szFileName : ""; }
    VisStaticMeshInstance_cl* AddStaticMeshInstance(std::unique_ptr<VisStaticMeshInstance_cl> spInstance);
    VisLightSource_cl* AddLightSource(std::unique_ptr<VisLightSource_cl> spLight);
    void AddSceneEntity(VisBaseEntity_cl* pEntity);

private:
    // The creation number tells a live entity from a later one at the same address.
    struct SceneEntity {
        VisBaseEntity_cl* m_pEntity;
        uint64_t m_uiCreationNumber;
    };

    std::vector<std::unique_ptr<VisStaticMeshInstance_cl>> m_statics;
    std::vector<std::unique_ptr<VisLightSource_cl>> m_lights;
    std::vector<VSmartPtr<VisModel_cl>> m_staticMeshes;
    std::vector<SceneEntity> m_sceneEntities;
    std::string m_sceneFileName;
    uint64_t m_uiChangeCount = 0;
    bool m_bFogEnabled = false;
    float m_fFogStart = 0.0f;
    float m_fFogEnd = 0.0f;
    VColorRef m_fogColor{0, 0, 0};
};

namespace Vision {
VisWorld_cl& GetWorld();
extern VisWorld_cl& World;

// With a file: loads it into the world through a VisSceneLoader_cl (see there). Without one (null or
// ""): empties the world (VisWorld_cl::Empty) and returns true.
bool LoadWorld(const char* szFileName = nullptr);
} // namespace Vision
