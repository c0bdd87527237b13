/*
 * Carries the locator's editor variables, its save and load, and its stay in the LocatorRegistry.
 * Initialisation sets up how the marker is drawn and ends by registering it; de-initialisation or
 * destruction takes it out again, so the registry keeps no pointer to a destroyed locator. The
 * archive holds the type and both texts behind a version number, and saving and loading must keep
 * the same order. Teleporting and aligning hand the marker's placement to an entity as signals.
 */
#include "game/entities/Locator.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/entities/LocatorRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>

#include <cstring>

namespace QL {

V_IMPLEMENT_DYNCREATE(Locator, BaseEntity, &g_tlSerializeModule)
V_IMPLEMENT_VARTABLE(Locator, "Locator")

namespace {
// Drawn after the scene's ordinary entities.
constexpr int kLocatorSortingKey = 97;
} // namespace

void Locator::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
    pVarList->SetDefaultModel(kDefaultModel);
    // The names stand in the order of the LocatorType values, because the field holds the index of
    // the chosen name, 0 to 2.
    pVarList->Add(VisVariable_cl::Enum("locatorType", "Locator Type.", "STANDARD_LOCATOR",
                                       "STANDARD_LOCATOR,EXIT_LOCATOR,ENTRY_LOCATOR", &Locator::m_iLocatorType));
    pVarList->Add(VisVariable_cl::String("targetLocatorKey", "Key of the target spawn locator.", "", kTextSize,
                                         &Locator::m_szTargetLocatorKey));
    pVarList->Add(
        VisVariable_cl::String("locatorLabel", "On Screen Locator Label", "", kTextSize, &Locator::m_szLocatorLabel));
}

Locator::Locator() = default;

Locator::~Locator() {
    // A locator destroyed without de-initialisation (a failed load) leaves no dangling entry.
    while (LocatorRegistry::Unregister(this)) {
    }
}

void Locator::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        // The reference keeps the model alive while the entity holds none.
        VSmartPtr<VisModel_cl> model = GetMesh();
        SetMesh(nullptr);
        SetMesh(model);
        VisBaseEntity_cl::Serialize(ar);
        ar << static_cast<int32_t>(kArchiveVersion) << static_cast<int32_t>(m_iLocatorType);
        ar.WriteStringBinary(m_szTargetLocatorKey);
        ar.WriteStringBinary(m_szLocatorLabel);
        ar << VArchive::kEndMarker;
        return;
    }

    VisBaseEntity_cl::Serialize(ar);
    int32_t version = 0;
    ar >> version;
    // Below version 2 the type and both texts are not read, so the fields keep the values they
    // had.
    if (version >= 2) {
        int32_t type = STANDARD_LOCATOR;
        char targetKey[kTextSize] = {};
        char label[kTextSize] = {};
        ar >> type;
        // A save game is outside input: a text that does not fit fails the load instead of the field.
        const bool textsFit =
            ar.ReadStringBinary(targetKey, kTextSize) >= 0 && ar.ReadStringBinary(label, kTextSize) >= 0;
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, textsFit,
                             "Locator '%s': a stored text is longer than %d bytes or cut off; the load fails.",
                             GetObjectKey(), kTextSize - 1))
            return;
        if (ar.IsError())
            return;
        // The fields change after every read has succeeded, so a failed load leaves all three as
        // they were.
        m_iLocatorType = type;
        std::memcpy(m_szTargetLocatorKey, targetKey, sizeof(targetKey));
        std::memcpy(m_szLocatorLabel, label, sizeof(label));
    }
    int32_t marker = 0;
    ar >> marker;
}

void Locator::InitFunction() {
    VisBaseEntity_cl::InitFunction();
    if (HasModel() || GetMesh()) {
        SetPrimarySortingKey(kLocatorSortingKey);
        VisBoundingBox_cl box;
        // The sampling point is the middle of the box: corners (-10, 0, 0) and (10, 0, 40) give
        // (0, 0, 20). Without a box it is left unchanged.
        if (VisPhysics_cl::GetEntityBoundingBox(this, box))
            SetRelativeLightGridSamplePos((box.GetMin() + box.GetMax()) * 0.5f);
    }
    if (!Vision::Editor.IsInEditor())
        SetVisibleBitmask(0);
    // The key is read once, here; an object key changed later does not move the entry.
    LocatorRegistry::Register(this, GetObjectKey());
}

void Locator::DeInitFunction() {
    VisBaseEntity_cl::DeInitFunction();
    // The entry is found by pointer, so this works even if the object key has changed since
    // registration.
    LocatorRegistry::Unregister(this);
}

// A null entity, or one without the signal, is left alone.
void Locator::TeleportEntity(GameEntity* entity) const {
    if (entity && entity->HasSignal(Signals::Teleport))
        entity->Broadcast<VisVector_cl>(Signals::Teleport, GetPosition());
}

void Locator::AlignEntity(GameEntity* entity) const {
    if (entity && entity->HasSignal(Signals::Align))
        entity->Broadcast<VisVector_cl>(Signals::Align, GetOrientation());
}

} // namespace QL
