#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisAnimatedObject_cl.h>
#include <platform/core/animation/VisSurfaceTextureSet_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/physics/IVisPhysicsObject_cl.h>
#include <platform/core/render/VisShaderSet_cl.h>
#include <platform/core/scene/VisObject3D_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <string>

// The engine entity: a 3D object that Vision::Game creates, drives through the frame passes and frees.
//
// Lifetime. Every entity enters Vision::Game's scene list when it is constructed; that list holds no
// reference. An entity is reference counted like any VRefCounter, starting at 0: when a counted
// holder releases the last reference, the entity is freed. Free() de-initialises the entity at once
// and exactly once (DeInitFunction), takes it out of the frame passes and of SearchEntity, drops its
// physics object and unlinks its children (each gets ModSysNotifyFunctionParentDestroyed) and itself
// from its parent. Its memory is released only at the next safe point (the end of the frame, or
// VisGame_cl::FreeRemovedEntities), once no reference and no memory hold (VisEntityKeepAlive_cl: the
// frame passes, messages and signal fires of the entity) is left.
class VisBaseEntity_cl : public VisObject3D_cl, public VRefCounter, public VisAnimatedObject_cl {
    V_DECLARE_DYNCREATE(VisBaseEntity_cl)
    V_DECLARE_VARTABLE(VisBaseEntity_cl)

public:
    VisBaseEntity_cl();
    ~VisBaseEntity_cl() override;

    // Entity record: version, model file name, visible bitmask, then the 3D-object part (key,
    // position, orientation, components), end marker. See platform/FORMATS.md.
    void Serialize(VArchive& ar) override;

    // Called by Vision::Game.CreateEntity (when the template asks for it) and by the game's own
    // classes; empty by default.
    virtual void InitFunction();
    // Called once, by Free; empty by default.
    virtual void DeInitFunction();
    // Called by the think pass and the pre-think pass while the status is on (both on for a new
    // entity); empty by default.
    virtual void ThinkFunction();
    virtual void PreThinkFunction();

    void SetThinkFunctionStatus(bool bStatus) { m_bThinkFunction = bStatus; }
    bool GetThinkFunctionStatus() const { return m_bThinkFunction; }
    void SetPreThinkFunctionStatus(bool bStatus) { m_bPreThinkFunction = bStatus; }
    bool GetPreThinkFunctionStatus() const { return m_bPreThinkFunction; }

    void Free();
    bool IsFreed() const { return m_bFreed; }
    // Marked by VisGame_cl::RemoveEntity: skipped by the passes, freed by the next FreeRemovedEntities.
    bool IsRemoved() const { return m_bRemoved; }
    // Neither freed nor removed.
    bool IsAlive() const { return !m_bFreed && !m_bRemoved; }

    // The physics object (none by default); the entity holds a reference until it is freed or the slot
    // takes another object (none releases it). Entities with one get VIS_MSG_PHYSICS_UPDATE_BEGIN and
    // VIS_MSG_PHYSICS_UPDATE_FINISHED each frame.
    void SetPhysicsObject(IVisPhysicsObject_cl* pObject);
    IVisPhysicsObject_cl* GetPhysicsObject() const { return m_spPhysicsObject; }
    // Asks the application's physics module (without an application: the built-in one) for a new object
    // and puts it in the slot, replacing an old one. None, and the slot emptied, when the module makes none.
    IVisPhysicsObject_cl* CreatePhysicsObject(bool bStatic);

    // A bounding box in the entity's local space, in place of its model's (see VisPhysics_cl).
    void SetCustomBoundingBox(const VisBoundingBox_cl& box) { m_customBox = box; }
    const VisBoundingBox_cl& GetCustomBoundingBox() const { return m_customBox; }

    // The model in one call: the mesh and the model file name together (the model's file name, "" for none),
    // so HasModel, GetModelFileName and the entity record follow the mesh. Setting the current model again
    // does nothing; the animation configuration stays as it is.
    void SetModel(VisModel_cl* pModel);
    // Loads through the model cache, then sets the model; the file name stays the one given. A file that does
    // not load leaves no mesh and gives false.
    bool SetModel(const char* szFileName);
    void SetModelFileName(const char* szFileName) { m_modelFileName = szFileName ? szFileName : ""; }
    const char* GetModelFileName() const { return m_modelFileName.c_str(); }
    bool HasModel() const { return !m_modelFileName.empty(); }
    void SetPrimarySortingKey(int iKey) { m_iPrimarySortingKey = iKey; }
    int GetPrimarySortingKey() const { return m_iPrimarySortingKey; }
    void SetVisibleBitmask(unsigned int uiMask) { m_uiVisibleBitmask = uiMask; }
    unsigned int GetVisibleBitmask() const { return m_uiVisibleBitmask; }
    // Render settings, kept for the renderer: the model's scaling per axis, the distance beyond which the
    // entity is not drawn (0: no limit) and where lighting is sampled, relative to the entity's position.
    void SetScaling(const VisVector_cl& scaling) { m_scaling = scaling; }
    const VisVector_cl& GetScaling() const { return m_scaling; }
    void SetFarClipDistance(float fDistance) { m_fFarClipDistance = fDistance; }
    float GetFarClipDistance() const { return m_fFarClipDistance; }
    // The precision of traces against the entity; recorded only.
    void SetTraceAccuracy(int iAccuracy) { m_iTraceAccuracy = iAccuracy; }
    int GetTraceAccuracy() const { return m_iTraceAccuracy; }
    void SetCastShadows(bool bStatus) { m_bCastShadows = bStatus; }
    bool GetCastShadows() const { return m_bCastShadows; }
    void SetMaxShadowVolumeDistance(float fDistance) { m_fMaxShadowVolumeDistance = fDistance; }
    float GetMaxShadowVolumeDistance() const { return m_fMaxShadowVolumeDistance; }
    void SetRelativeLightGridSamplePos(const VisVector_cl& position) { m_lightGridSamplePos = position; }
    const VisVector_cl& GetRelativeLightGridSamplePos() const { return m_lightGridSamplePos; }

    // Which lights light the entity: a light whose influence mask shares a bit with it. All bits by default.
    void SetLightInfluenceBitMask(unsigned int uiMask) { m_uiLightInfluenceBitMask = uiMask; }
    unsigned int GetLightInfluenceBitMask() const { return m_uiLightInfluenceBitMask; }

    // A shader set drawn in place of the model's (none: the model's own).
    void SetCustomShaderSet(VisShaderSet_cl* pShaderSet) { m_spCustomShaderSet = pShaderSet; }
    VisShaderSet_cl* GetCustomShaderSet() const { return m_spCustomShaderSet; }
    // The custom set, else the model's; none without either.
    VisShaderSet_cl* GetActiveShaderSet() const;

    // The entity's own surface textures, drawn in place of its model's: a new set with one entry per surface of
    // the current model, each starting with the surface's base texture, kept (counted) by the entity.
    VisSurfaceTextureSet_cl* CreateCustomTextureSet();
    void SetCustomTextureSet(VisSurfaceTextureSet_cl* pSet) { m_spCustomTextureSet = pSet; }
    VisSurfaceTextureSet_cl* GetCustomTextureSet() const { return m_spCustomTextureSet; }

    // The model's box scaled, turned and moved like the entity, as an axis-parallel box; an invalid box without a
    // model.
    VisBoundingBox_cl GetWorldBoundingBox() const;
    // The visibility of the last rendered frame (VisVisibilityPass_cl); false until a frame was rendered with the
    // entity.
    bool WasVisibleLastFrame() const { return m_bWasVisibleLastFrame; }

    // Memory holds (see VisEntityKeepAlive_cl).
    void AddMemoryHold() { ++m_iMemoryHolds; }
    void RemoveMemoryHold() { --m_iMemoryHolds; }
    int GetMemoryHoldCount() const { return m_iMemoryHolds; }

    // The placement the animation layer uses for world-space bones.
    VisVector_cl GetAnimatedObjectPosition() const override { return GetPosition(); }
    VisMatrix3x3_cl GetAnimatedObjectRotation() const override { return GetRotationMatrix(); }
    VisVector_cl GetAnimatedObjectScaling() const override { return m_scaling; }

protected:
    // The last reference went away: the entity is freed.
    void DeleteThis() override;

private:
    friend class VisGame_cl;
    friend class VisVisibilityPass_cl;

    std::string m_modelFileName;
    unsigned int m_uiVisibleBitmask = 0xFFFFFFFFu;
    int m_iPrimarySortingKey = 0;
    VisVector_cl m_scaling{1.0f, 1.0f, 1.0f};
    float m_fFarClipDistance = 0.0f;
    bool m_bCastShadows = false;
    float m_fMaxShadowVolumeDistance = 0.0f;
    int m_iTraceAccuracy = 0;
    VisVector_cl m_lightGridSamplePos{0.0f, 0.0f, 0.0f};
    VisBoundingBox_cl m_customBox;
    unsigned int m_uiLightInfluenceBitMask = 0xFFFFFFFFu;
    VSmartPtr<VisShaderSet_cl> m_spCustomShaderSet;
    VSmartPtr<VisSurfaceTextureSet_cl> m_spCustomTextureSet;
    bool m_bWasVisibleLastFrame = false;
    VSmartPtr<IVisPhysicsObject_cl> m_spPhysicsObject;
    bool m_bThinkFunction = true;
    bool m_bPreThinkFunction = true;
    bool m_bRemoved = false;
    bool m_bFreed = false;
    int m_iMemoryHolds = 0;
};
