/*
 * Carries an entity from its registration with Vision::Game to its release, and keeps its model,
 * physics object and bounds consistent on the way. Free shuts the entity down, whether called
 * directly, by the game or through DeleteThis, but leaves the deletion to the game's safe point.
 * Physics objects are changed through SetPhysicsObject, which also maintains their pointer back to
 * the entity. The world box is computed from the mesh on each call.
 */
#include <platform/core/scene/VisBaseEntity_cl.h>

#include <platform/base/VArchive.h>
#include <platform/base/VModule.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/physics/VisionPhysicsModule_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cmath>

V_IMPLEMENT_DYNCREATE(VisBaseEntity_cl, VisObject3D_cl, &g_vBaseModule)
V_IMPLEMENT_VARTABLE(VisBaseEntity_cl, "VisBaseEntity_cl")

namespace {
constexpr int32_t kEntityVersion = 1;
constexpr size_t kMaxModelFileNameLength = 4096;
} // namespace

void VisBaseEntity_cl::BuildVarList(VisVariableList_cl*) { VisVariable_cl::ClearActiveCategory(); }

// Runs before the constructors of derived classes, so the game may do no more here than store the
// pointer.
VisBaseEntity_cl::VisBaseEntity_cl() { Vision::Game.OnEntityCreated(this); }

// Leaves both of the game's lists, so an entity deleted without Free leaves no stale entry behind.
VisBaseEntity_cl::~VisBaseEntity_cl() { Vision::Game.OnEntityDestroyed(this); }

void VisBaseEntity_cl::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        ar << kEntityVersion << m_modelFileName << static_cast<uint32_t>(m_uiVisibleBitmask);
        VisObject3D_cl::Serialize(ar);
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t iVersion = 0, iMarker = 0;
    std::string modelFileName;
    uint32_t uiVisible = 0;
    ar >> iVersion;
    ar.ReadStringBinary(modelFileName, kMaxModelFileNameLength);
    ar >> uiVisible;
    // After a read error the old name and bitmask stay. On success only the file name is restored
    // here; this method does not load the mesh.
    if (!ar.IsError()) {
        m_modelFileName = modelFileName;
        m_uiVisibleBitmask = uiVisible;
    }
    VisObject3D_cl::Serialize(ar);
    ar >> iMarker;
}

void VisBaseEntity_cl::SetModel(VisModel_cl* pModel) {
    // After a failed load the mesh is null but the name is set. Setting no model must then go on
    // and clear the name, hence the second condition.
    if (pModel == GetMesh() && (pModel || m_modelFileName.empty()))
        return;
    SetMesh(pModel);
    m_modelFileName = pModel ? pModel->GetFilename() : "";
}

bool VisBaseEntity_cl::SetModel(const char* szFileName) {
    // Copied first, because the argument may come from GetModelFileName and point into the string
    // that SetModel overwrites.
    const std::string fileName = szFileName ? szFileName : "";
    VisModel_cl* pModel = fileName.empty() ? nullptr : VisModelManager_cl::GlobalManager().LoadModel(fileName.c_str());
    SetModel(pModel);
    // The name asked for, as the data names it, whether or not it loaded.
    m_modelFileName = fileName;
    return pModel != nullptr;
}

void VisBaseEntity_cl::InitFunction() {}
void VisBaseEntity_cl::DeInitFunction() {}
void VisBaseEntity_cl::ThinkFunction() {}
void VisBaseEntity_cl::PreThinkFunction() {}

void VisBaseEntity_cl::Free() {
    if (m_bFreed)
        return;
    // Set before the calls below, so a Free that comes back through one of them returns at once
    // and the entity no longer counts as alive.
    m_bFreed = true;
    // Keeps the memory if DeInitFunction or another call below reaches a safe point while this
    // method still uses the entity.
    VisEntityKeepAlive_cl keepAlive(this);
    Vision::Game.OnEntityFreed(this);
    DeInitFunction();
    SetPhysicsObject(nullptr);
    NotifyChildrenParentDestroyed();
    UnlinkSilently();
}

// Does not delete: the entity waits in the game's freed list, so a pass or message that is using
// it can finish.
void VisBaseEntity_cl::DeleteThis() { Free(); }

void VisBaseEntity_cl::SetPhysicsObject(IVisPhysicsObject_cl* pObject) {
    if (pObject == m_spPhysicsObject.GetPtr())
        return;
    // Held across the swap: the old object may hold the last reference to the new one.
    VSmartPtr<IVisPhysicsObject_cl> spOld = m_spPhysicsObject;
    m_spPhysicsObject = pObject;
    // Others may still hold the old object, so it must forget this entity.
    if (spOld)
        spOld->SetOwnerEntity(nullptr);
    if (pObject)
        pObject->SetOwnerEntity(this);
}

IVisPhysicsObject_cl* VisBaseEntity_cl::CreatePhysicsObject(bool bStatic) {
    IVisApp_cl* pApp = Vision::GetApplication();
    IVisPhysicsModule_cl* pModule = pApp ? pApp->GetPhysicsModule() : VisionPhysicsModule_cl::GetBuiltInModule();
    VSmartPtr<IVisPhysicsObject_cl> spObject = pModule ? pModule->CreatePhysicsObject(this, bStatic) : nullptr;
    SetPhysicsObject(spObject);
    return m_spPhysicsObject;
}

VisShaderSet_cl* VisBaseEntity_cl::GetActiveShaderSet() const {
    if (m_spCustomShaderSet)
        return m_spCustomShaderSet;
    return GetMesh() ? GetMesh()->GetShaderSet() : nullptr;
}

VisSurfaceTextureSet_cl* VisBaseEntity_cl::CreateCustomTextureSet() {
    m_spCustomTextureSet = new VisSurfaceTextureSet_cl(GetMesh());
    return m_spCustomTextureSet;
}

VisBoundingBox_cl VisBaseEntity_cl::GetWorldBoundingBox() const {
    const VisModel_cl* pModel = GetMesh();
    if (!pModel || !pModel->GetBoundingBox().IsValid())
        return VisBoundingBox_cl();
    const VisBoundingBox_cl& local = pModel->GetBoundingBox();
    VisVector_cl centre = local.GetCenter();
    VisVector_cl half = (local.m_vMax - local.m_vMin) * 0.5f;
    // A model box from (-1, 0, 0) to (3, 2, 2) has centre (1, 1, 1) and half extents (2, 1, 1).
    // Scaling (-2, 1, 1) makes them (-2, 1, 1) and (4, 1, 1); the absolute value keeps a mirrored
    // box from turning inside out.
    for (int i = 0; i < 3; ++i) {
        centre[i] *= m_scaling[i];
        half[i] = std::fabs(half[i] * m_scaling[i]);
    }
    const VisMatrix3x3_cl rotation = GetRotationMatrix();
    const VisVector_cl worldCentre = GetPosition() + rotation * centre;
    // Each world axis collects |R(row, col)| of the local half extents.
    VisVector_cl reach(0.0f, 0.0f, 0.0f);
    // Half extents (2, 1, 1) turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1, about 2.12,
    // along both x and y, and still 1 along z.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            reach[row] += std::fabs(rotation(row, column)) * half[column];
    return VisBoundingBox_cl(worldCentre - reach, worldCentre + reach);
}
