/*
 * Joins a placed engine entity to its blueprint, components, tags, attributes and a signal hub of
 * its own. InitFunction enters it in the world, has it set up and fires EnterGame; DeInitFunction
 * undoes these steps in reverse. Engine callbacks are turned into signals, and a handler is
 * connected to a signal of the same key whichever of the two arrives first. Until InitFunction has
 * run, m_bInitialised and m_bSetUp hold back blueprint changes and the Linked signal. Tag and key
 * changes are passed to the entity registry, which keeps its own copies.
 */
#include "game/entities/GameEntity.h"

#include "game/attributes/AttributeTypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/EntityRegistry.h"
#include "game/entities/IEntityComponent.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <boost/regex.hpp>

#include <algorithm>
#include <cstring>
#include <deque>
#include <sstream>

namespace QL {

V_IMPLEMENT_DYNCREATE(GameEntity, BaseEntity, &g_qlBaseModule)
V_IMPLEMENT_VARTABLE(GameEntity, "GameEntity")

namespace {

// Both the name under which the variable is declared and the one compared in MessageFunction; the
// two must agree for an edit to take effect.
constexpr const char* kBlueprintVariable = "blueprint";
// The overlay is drawn closer than this, fully opaque up to kOverlayOpaqueDistance.
constexpr float kOverlayDistance = 1000.0f;
constexpr float kOverlayOpaqueDistance = 500.0f;
// A tag is at least its int32 length.
constexpr size_t kMinTagSize = 4;
// An object reference is at least its uint32 tag.
constexpr size_t kMinReferenceSize = 4;

// Walks from the type itself up through its base classes and compares names, so it also accepts a
// type whose class name matches while its type id does not.
bool IsNamedInChain(const VType* type, const char* name) {
    for (; type; type = type->GetBaseClass()) {
        if (std::strcmp(type->GetClassName(), name) == 0)
            return true;
    }
    return false;
}

// Keeps the memory of the entities of one walk until it ends.
class MemoryHolds {
public:
    MemoryHolds() = default;
    // A copy would release each hold a second time.
    MemoryHolds(const MemoryHolds&) = delete;
    MemoryHolds& operator=(const MemoryHolds&) = delete;
    ~MemoryHolds() {
        for (VisBaseEntity_cl* entity : m_entities)
            entity->RemoveMemoryHold();
    }
    // An entity may be added more than once; each call takes one hold and stores one entry, so the
    // destructor gives back exactly as many as were taken.
    void Add(VisBaseEntity_cl* entity) {
        entity->AddMemoryHold();
        m_entities.push_back(entity);
    }

private:
    std::vector<VisBaseEntity_cl*> m_entities;
};

// Compiles a script-supplied pattern; an invalid one is no pattern.
bool CompilePattern(const std::string& pattern, boost::regex& expression) {
    // An empty pattern counts as no pattern, so the child searches return nothing for it and do
    // not look for children with an empty key.
    if (pattern.empty())
        return false;
    try {
        expression.assign(pattern, boost::regex::perl);
        return true;
    } catch (const boost::regex_error&) {
        return false;
    }
}

// The whole key has to match, not a part of it: "door" does not match "door_1", while "door.*"
// does.
bool KeyMatches(const GameEntity& entity, const boost::regex& expression) {
    try {
        return boost::regex_match(entity.GetObjectKey(), expression);
    } catch (const std::runtime_error&) {
        // A pattern too complex to match in the engine's limits matches nothing.
        return false;
    }
}

} // namespace

// Declares the signals every game entity offers. The template argument is the type of the value
// sent along: an engine object for PressButton, VirtualHit and Touch, a vector for Teleport and
// Align, nothing for the others.
GameEntity::GameEntity() : m_signals(std::make_shared<SignalRegistry>()), m_ports(std::make_shared<SignalPortTable>()) {
    m_szBlueprintName[0] = '\0';

    m_signals->AddSignal<void>(Signals::EnterGame);
    m_signals->AddSignal<void>(Signals::LeaveGame);
    m_signals->AddSignal<void>(Signals::EnterLimbo);
    m_signals->AddSignal<void>(Signals::LeaveLimbo);
    m_signals->AddSignal<void>(Signals::Think);
    m_signals->AddSignal<void>(Signals::Interaction);
    m_signals->AddSignal<VisTypedEngineObject_cl*>(Signals::PressButton);
    m_signals->AddSignal<void>(Signals::PreThink);
    m_signals->AddSignal<void>(Signals::PhysicsUpdateBegin);
    m_signals->AddSignal<void>(Signals::PhysicsUpdateFinished);
    m_signals->AddSignal<VisTypedEngineObject_cl*>(Signals::VirtualHit);
    m_signals->AddSignal<VisTypedEngineObject_cl*>(Signals::Touch);
    m_signals->AddSignal<void>(Signals::Linked);
    m_signals->AddSignal<void>(Signals::Unlinked);
    m_signals->AddSignal<VisVector_cl>(Signals::Teleport);
    m_signals->AddSignal<VisVector_cl>(Signals::Align);
    m_signals->AddSignal<void>(Signals::Moved);

    // Through the virtual slots, so subclasses can change what limbo means.
    m_ports->Connect<GameEntity>(Signals::EnterLimbo, &GameEntity::Deactivate, this);
    m_ports->Connect<GameEntity>(Signals::LeaveLimbo, &GameEntity::Activate, this);
    // Comes last, when the signals and the two limbo handlers are all in their tables.
    m_signals->RegisterPorts(*m_ports);
}

// Clears up what DeInitFunction would have, but fires no signal and does not touch the components.
GameEntity::~GameEntity() {
    // An entity destroyed without DeInitFunction must not leave handlers on global signals or a pointer in
    // the registry (an entity entered there by a tag change alone never de-initialises).
    if (m_globalSignals)
        m_globalSignals->UnregisterPorts(*m_ports);
    // Asking first keeps a late destruction from creating the world manager anew.
    if (WorldManager::HasInstance())
        WorldManager::GetInstance()->RemoveEntity(this);
    m_ports->Clear();
    m_signals->Clear();
}

void GameEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
    // The size includes the terminating zero, so the longest name is one character shorter, the
    // same limit that SetBlueprint checks.
    pVarList->Add(VisVariable_cl::String(kBlueprintVariable, "Blueprint type", "", kBlueprintNameSize,
                                         &GameEntity::m_szBlueprintName, VisVariable_cl::kDisplayHintString));
}

// Null is no game entity. The type id is tested first, and the slower comparison by class name
// runs only when that fails.
bool IsGameEntity(const VTypedObject* object) {
    if (!object)
        return false;
    return object->IsOfType(GameEntity::GetClassTypeId()) || IsNamedInChain(object->GetTypeId(), "GameEntity");
}

// ---- life cycle ----

void GameEntity::InitFunction() {
    // May be called repeatedly, for instance by the deserialization callback after an earlier
    // start; only the first call since construction or the last DeInitFunction has an effect.
    if (m_bInitialised)
        return;
    m_bInitialised = 1;
    BaseEntity::InitFunction();
    WorldManager::GetInstance()->AddEntity(this);
    // The set-up runs before EnterGame so that components added by it can hear that signal.
    GameManager::GetInstance()->SetupEntity(this);
    Fire<void>(Signals::EnterGame);
    // Read after EnterGame, so a handler that put the entity into limbo, or an inactive state
    // loaded from an archive, keeps both think calls off.
    SetThinkFunctionStatus(!m_bInactive);
    SetPreThinkFunctionStatus(!m_bInactive);
    // Has to be true before the pending link is delivered, because OnLinked would otherwise only
    // mark it as pending again.
    m_bSetUp = true;
    if (m_bPendingLinked) {
        OnLinked();
        m_bPendingLinked = 0;
    }
    // The entity's handlers join the global signals last, after its own EnterGame and any delayed
    // Linked. The registry is remembered so that DeInitFunction and the destructor can leave it
    // again.
    m_globalSignals = SignalRegistry::GetInstance();
    m_globalSignals->RegisterPorts(*m_ports);
}

void GameEntity::DeInitFunction() {
    if (!m_bInitialised)
        return;
    m_bInitialised = 0;
    m_bSetUp = false;
    // Leaving the global signals first means no global signal reaches a handler while the entity
    // is being taken apart.
    if (m_globalSignals)
        m_globalSignals->UnregisterPorts(*m_ports);
    // Fired while the components are still attached, so they can react to it before they are
    // removed.
    Fire<void>(Signals::LeaveGame);
    RemoveAllComponents();
    // Entities freed after the world manager at shutdown must not create it again.
    if (WorldManager::HasInstance())
        WorldManager::GetInstance()->RemoveEntity(this);
    BaseEntity::DeInitFunction();
}

// Replaces the base version, which would switch thinking off; here the call keeps coming until
// Deactivate or a status change stops it.
void GameEntity::ThinkFunction() { Fire<void>(Signals::Think); }

void GameEntity::PreThinkFunction() { Fire<void>(Signals::PreThink); }

// Translates three engine messages; every message, translated or not, still goes on to the base
// class at the end.
void GameEntity::MessageFunction(int iID, intptr_t iParamA, intptr_t iParamB) {
    switch (iID) {
    case VIS_MSG_PHYSICS_UPDATE_BEGIN:
        Fire<void>(Signals::PhysicsUpdateBegin);
        break;
    case VIS_MSG_PHYSICS_UPDATE_FINISHED:
        Fire<void>(Signals::PhysicsUpdateFinished);
        break;
    case VIS_MSG_VARIABLE_CHANGED:
        // Before InitFunction the set-up runs there anyway; running it here would set up (and re-index) an
        // entity that is not registered yet.
        if (m_bInitialised && iParamA && std::strcmp(reinterpret_cast<const char*>(iParamA), kBlueprintVariable) == 0)
            GameManager::GetInstance()->SetupEntity(this);
        break;
    default:
        break;
    }
    BaseEntity::MessageFunction(iID, iParamA, iParamB);
}

// OnAttached is called only once the base class has accepted the component. Components that do not
// implement IEntityComponent are added without that call.
bool GameEntity::AddComponent(IVObjectComponent* pComponent) {
    if (!BaseEntity::AddComponent(pComponent))
        return false;
    if (auto* entityComponent = dynamic_cast<IEntityComponent*>(pComponent))
        entityComponent->OnAttached();
    return true;
}

bool GameEntity::RemoveComponent(IVObjectComponent* pComponent) {
    if (auto* entityComponent = dynamic_cast<IEntityComponent*>(pComponent)) {
        // OnDetached has to run before the base call, while the component still has its owner. A
        // component owned by another entity, or by none, is not told anything.
        if (entityComponent->IVObjectComponent::GetOwner() == this)
            entityComponent->OnDetached();
    }
    return BaseEntity::RemoveComponent(pComponent);
}

void GameEntity::OnUnlinked(bool bFreeWhenOrphan) {
    // Free may end the entity while this method is still running; the keep-alive lets Unlinked be
    // fired on it afterwards.
    VisEntityKeepAlive_cl keepAlive(this);
    if (bFreeWhenOrphan && !GetParent())
        Free();
    Fire<void>(Signals::Unlinked);
}

void GameEntity::Activate() {
    // The flag is kept beside the engine's think status because InitFunction applies it later and
    // the archive stores it.
    m_bInactive = false;
    SetThinkFunctionStatus(true);
    SetPreThinkFunctionStatus(true);
}

void GameEntity::Deactivate() {
    m_bInactive = true;
    SetThinkFunctionStatus(false);
    SetPreThinkFunctionStatus(false);
}

// Recomputes the world transform from the parent's and the local one; changes other than moving or
// rotating are ignored. With the parent at (100, 0, 0), turned so that its x axis points along y,
// a local position of (10, 0, 0) becomes (100, 10, 0).
void GameEntity::ModSysNotifyFunctionParentAltered(int iFlags) {
    if ((iFlags & (VIS_MODSYSFLAG_PARENT_MOVED | VIS_MODSYSFLAG_PARENT_ROTATED)) == 0)
        return;
    if (m_bIgnoreParentTransform)
        return;
    const VisObject3D_cl* parent = GetParent();
    if (!parent)
        return;
    const VisVector_cl parentPosition = parent->GetPosition();
    const VisMatrix3x3_cl parentRotation = parent->GetRotationMatrix();
    const VisVector_cl localPosition = GetLocalPosition();
    const VisMatrix3x3_cl localRotation = VisMath_cl::EulerToMatrix(GetLocalOrientation());
    SetPosition(parentPosition + parentRotation * localPosition);
    SetRotationMatrix(parentRotation * localRotation);
}

void GameEntity::ModSysNotifyFunctionOnConnect() { OnLinked(); }

void GameEntity::OnLinked() {
    // Every entity provides Linked; what decides is whether its components are there to hear it.
    if (m_bSetUp)
        Fire<void>(Signals::Linked);
    else
        m_bPendingLinked = 1;
}

// ---- identity ----

void GameEntity::SetBlueprint(const std::string& name) {
    // A name that does not fit is reported and refused before anything changes, so the entity
    // keeps its old blueprint, attributes and components. It is not cut short, since a shortened
    // name could be that of another blueprint.
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, name.size() < static_cast<size_t>(kBlueprintNameSize),
                         "GameEntity: the blueprint name \"%.64s...\" of entity with key \"%s\" is longer than %d "
                         "characters",
                         name.c_str(), GetObjectKey(), kBlueprintNameSize - 1))
        return;
    std::memcpy(m_szBlueprintName, name.c_str(), name.size() + 1);
    // Attributes and components of the old blueprint go before the new set-up. Left in place, an
    // old attribute would win over a new default, because the Add...Attribute methods do not
    // overwrite.
    ClearAttributes();
    RemoveAllComponents();
    GameManager::GetInstance()->SetupEntity(this);
}

// ---- the hub ----

void GameEntity::Provide(const SignalEntryPtr& entry) {
    if (!entry)
        return;
    m_signals->Insert(entry);
    const SignalPortTable::Range ports = m_ports->GetRange(entry->GetKey());
    for (auto it = ports.first; it != ports.second; ++it) {
        // A pair may be connected already; without this test the handler could be attached twice
        // to one signal.
        if (!entry->IsConnected(it->second))
            entry->Connect(it->second);
    }
}

void GameEntity::Unprovide(const SignalEntryPtr& entry) {
    if (!entry)
        return;
    m_signals->Remove(entry);
    // Taking the entry out of the registry does not by itself end its connections, so each handler
    // of this entity is disconnected here. Handlers connected from elsewhere are left alone.
    const SignalPortTable::Range ports = m_ports->GetRange(entry->GetKey());
    for (auto it = ports.first; it != ports.second; ++it) {
        if (entry->IsConnected(it->second))
            entry->Disconnect(it->second);
    }
}

void GameEntity::Listen(const SignalPortPtr& port) {
    if (!port)
        return;
    m_ports->Insert(port);
    const SignalRegistry::Range entries = m_signals->GetRange(port->GetKey());
    for (auto it = entries.first; it != entries.second; ++it) {
        if (!it->second->IsConnected(port))
            it->second->Connect(port);
    }
}

void GameEntity::Unlisten(const SignalPortPtr& port) {
    if (!port)
        return;
    m_ports->Remove(port);
    // The port has left the table, but signals may still hold it; each one under its key lets go
    // of it here.
    const SignalRegistry::Range entries = m_signals->GetRange(port->GetKey());
    for (auto it = entries.first; it != entries.second; ++it) {
        if (it->second->IsConnected(port))
            it->second->Disconnect(port);
    }
}

bool GameEntity::HasSignal(const SignalId& id) const { return m_signals->HasSignal(id); }

// Calls fire for this entity and, if recursive, for its descendants level by level: with children
// A and B and a child C below A the order is this, A, B, C. A child that is not a GameEntity is
// skipped together with everything below it.
void GameEntity::WalkEntities(bool recursive, const std::function<void(GameEntity&)>& fire) {
    if (!recursive) {
        VisEntityKeepAlive_cl keepAlive(this);
        fire(*this);
        return;
    }
    // A handler may free entities that are still waiting in the queue; the holds keep their memory
    // until the walk is over.
    MemoryHolds holds;
    std::deque<GameEntity*> queue;
    holds.Add(this);
    queue.push_back(this);
    while (!queue.empty()) {
        GameEntity* entity = queue.front();
        queue.pop_front();
        fire(*entity);
        // Read now, after the entity's handlers ran.
        for (int i = 0; i < entity->GetChildCount(); ++i) {
            if (auto* child = dynamic_cast<GameEntity*>(entity->GetChild(i))) {
                holds.Add(child);
                queue.push_back(child);
            }
        }
    }
}

// ---- hierarchy ----

void GameEntity::AttachChild(GameEntity* child) {
    if (child)
        child->ModSysConnect(this);
}

void GameEntity::DetachFromParentEntity() { ModSysDisConnect(); }

// None without a parent, and also when the parent is an engine entity of another class.
GameEntity* GameEntity::GetParentEntity() const { return dynamic_cast<GameEntity*>(GetParent()); }

GameEntity* GameEntity::GetRootEntity() {
    // Climbs only through game entities, so the result may itself have an engine parent of another
    // class. An entity without a game parent is its own root.
    GameEntity* root = this;
    while (GameEntity* parent = root->GetParentEntity())
        root = parent;
    return root;
}

// The index counts all engine children, so a valid one can still give none. Callers that loop up
// to GetChildCount have to test each result.
GameEntity* GameEntity::GetChildEntityAt(int index) const { return dynamic_cast<GameEntity*>(GetChild(index)); }

GameEntity* GameEntity::GetChildEntity(const std::string& pattern) const {
    boost::regex expression;
    if (!CompilePattern(pattern, expression))
        return nullptr;
    // Looks at direct children only and returns the first match in the engine's child order.
    for (int i = 0; i < GetChildCount(); ++i) {
        GameEntity* child = GetChildEntityAt(i);
        if (child && KeyMatches(*child, expression))
            return child;
    }
    return nullptr;
}

std::vector<GameEntity*> GameEntity::GetChildEntities(const std::string& pattern) const {
    std::vector<GameEntity*> children;
    boost::regex expression;
    if (!CompilePattern(pattern, expression))
        return children;
    for (int i = 0; i < GetChildCount(); ++i) {
        GameEntity* child = GetChildEntityAt(i);
        if (child && KeyMatches(*child, expression))
            children.push_back(child);
    }
    return children;
}

std::vector<GameEntity*> GameEntity::GetAllChildEntities() const {
    std::vector<GameEntity*> children;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GameEntity* child = GetChildEntityAt(i))
            children.push_back(child);
    }
    return children;
}

std::vector<GameEntity*> GameEntity::GetChildEntitiesWithTag(const std::string& tag) const {
    std::vector<GameEntity*> children;
    // HasTag lowers the tag on each call, so any letter case will do here.
    for (GameEntity* child : GetAllChildEntities()) {
        if (child->HasTag(tag))
            children.push_back(child);
    }
    return children;
}

GameEntity* GameEntity::FindChildWithTag(const std::string& tag) const {
    for (GameEntity* child : GetAllChildEntities()) {
        if (child->HasTag(tag))
            return child;
    }
    return nullptr;
}

// The box centre is relative to the entity, so it is rotated before the position is added. Without
// a bounding box the position itself serves as the centre.
VisVector_cl GameEntity::GetCenterPosition() const {
    VisBoundingBox_cl box;
    if (!VisPhysics_cl::GetEntityBoundingBox(this, box))
        return GetPosition();
    return GetPosition() + GetRotationMatrix() * box.GetCenter();
}

// ---- tags ----

std::string GameEntity::LowerTag(const std::string& tag) {
    std::string lower = tag;
    for (char& c : lower) {
        // Only the letters A to Z are changed, independent of the locale: "Enemy_A" becomes
        // "enemy_a", and bytes outside that range stay as they are.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool GameEntity::HasTag(const std::string& tag) const { return m_tags.count(LowerTag(tag)) != 0; }

void GameEntity::AddTag(const std::string& tag) {
    m_tags.insert(LowerTag(tag));
    // The registry holds its own tag pairs, so it has to be refreshed after each change. This also
    // registers an entity that was not registered yet.
    Reindex();
}

void GameEntity::RemoveTag(const std::string& tag) {
    m_tags.erase(LowerTag(tag));
    Reindex();
}

void GameEntity::SetTags(const std::set<std::string>& tags) {
    m_tags.clear();
    for (const std::string& tag : tags)
        m_tags.insert(LowerTag(tag));
    // The id tag is derived from the entity and not part of the given set, so it is put back after
    // the clearing: id 7 gives "id:7", and -1 gives none.
    if (m_iNumericId != -1)
        m_tags.insert(FormatString("id:%d", m_iNumericId));
    Reindex();
}

// Unlike SetTags, this does not put the id tag back.
void GameEntity::ClearTags() {
    m_tags.clear();
    Reindex();
}

void GameEntity::OnObjectKeyChanged(const char* /*szOldKey*/) {
    if (!WorldManager::HasInstance())
        return;
    EntityRegistry* registry = WorldManager::GetInstance()->GetEntityRegistry();
    // Reindex would register an unknown entity, and a mere key change must not do that. For a
    // registered one it is needed, because the registry still finds it under its copy of the old
    // key.
    if (registry->Contains(this))
        registry->Reindex(this);
}

void GameEntity::Reindex() {
    if (WorldManager::HasInstance())
        WorldManager::GetInstance()->GetEntityRegistry()->Reindex(this);
}

// ---- attributes ----

bool GameEntity::HasAttribute(AttributeId id) const { return m_attributes.Contains(id); }

void GameEntity::GetAttributes(std::vector<AttributeRecord>& list) const { m_attributes.GetAll(list); }

void GameEntity::ClearAttributes() { m_attributes.Clear(); }

bool GameEntity::GetBoolAttribute(AttributeId id) const { return m_attributes.GetBool(id); }

int GameEntity::GetIntAttribute(AttributeId id) const { return m_attributes.GetInt(id); }

float GameEntity::GetFloatAttribute(AttributeId id) const { return m_attributes.GetFloat(id); }

std::string GameEntity::GetStringAttribute(AttributeId id) const { return m_attributes.GetString(id); }

void GameEntity::SetBoolAttribute(AttributeId id, bool value) { m_attributes.SetBool(id, value); }

void GameEntity::SetIntAttribute(AttributeId id, int value) { m_attributes.SetInt(id, value); }

void GameEntity::SetFloatAttribute(AttributeId id, float value) { m_attributes.SetFloat(id, value); }

void GameEntity::SetStringAttribute(AttributeId id, const std::string& value) { m_attributes.SetString(id, value); }

void GameEntity::AddBoolAttribute(AttributeId id, bool value) {
    // Contains looks at the id alone, so an existing value is kept even when it has another type.
    // The other Add...Attribute methods work alike, while the Set...Attribute methods write
    // without asking.
    if (!m_attributes.Contains(id))
        m_attributes.SetBool(id, value);
}

void GameEntity::AddIntAttribute(AttributeId id, int value) {
    if (!m_attributes.Contains(id))
        m_attributes.SetInt(id, value);
}

void GameEntity::AddFloatAttribute(AttributeId id, float value) {
    if (!m_attributes.Contains(id))
        m_attributes.SetFloat(id, value);
}

void GameEntity::AddStringAttribute(AttributeId id, const std::string& value) {
    if (!m_attributes.Contains(id))
        m_attributes.SetString(id, value);
}

void GameEntity::AddBoolAttributeByName(const std::string& name, bool value) {
    // The type is registered under the name in each of the ByName methods before the value is
    // stored, even if the value is then not added because one exists.
    AttributeTypeRegistry::Register(name, kAttributeBool);
    AddBoolAttribute(AttributeId::FromName(name), value);
}

void GameEntity::AddFloatAttributeByName(const std::string& name, float value) {
    AttributeTypeRegistry::Register(name, kAttributeFloat);
    AddFloatAttribute(AttributeId::FromName(name), value);
}

void GameEntity::AddIntAttributeByName(const std::string& name, int value) {
    AttributeTypeRegistry::Register(name, kAttributeInt);
    AddIntAttribute(AttributeId::FromName(name), value);
}

void GameEntity::AddStringAttributeByName(const std::string& name, const std::string& value) {
    AttributeTypeRegistry::Register(name, kAttributeString);
    AddStringAttribute(AttributeId::FromName(name), value);
}

void GameEntity::SetBoolAttributeByName(const std::string& name, bool value) {
    AttributeTypeRegistry::Register(name, kAttributeBool);
    SetBoolAttribute(AttributeId::FromName(name), value);
}

void GameEntity::SetFloatAttributeByName(const std::string& name, float value) {
    AttributeTypeRegistry::Register(name, kAttributeFloat);
    SetFloatAttribute(AttributeId::FromName(name), value);
}

void GameEntity::SetIntAttributeByName(const std::string& name, int value) {
    AttributeTypeRegistry::Register(name, kAttributeInt);
    SetIntAttribute(AttributeId::FromName(name), value);
}

void GameEntity::SetStringAttributeByName(const std::string& name, const std::string& value) {
    AttributeTypeRegistry::Register(name, kAttributeString);
    SetStringAttribute(AttributeId::FromName(name), value);
}

void GameEntity::DrawAttributeOverlay() const {
    const VisContextCamera_cl* camera = VisCamera_cl::GetMainCamera();
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    if (!camera || !context)
        return;
    const float distance = camera->GetPosition().GetDistance(GetPosition());
    // Written as a negated comparison so that a distance that is not a number also ends here.
    if (!(distance < kOverlayDistance))
        return;

    std::vector<AttributeRecord> records;
    m_attributes.GetAll(records);
    std::ostringstream text;
    for (const AttributeRecord& record : records) {
        text << record.GetName() << ": ";
        switch (record.GetType()) {
        case kAttributeBool:
            text << (record.GetBool() ? 1 : 0);
            break;
        case kAttributeInt:
            text << record.GetInt();
            break;
        case kAttributeFloat:
            text << record.GetFloat();
            break;
        case kAttributeString:
            text << record.GetString();
            break;
        // A record of any other type shows its name with nothing behind it.
        default:
            break;
        }
        text << "\n";
    }

    const float alpha =
        std::clamp((kOverlayDistance - distance) / (kOverlayDistance - kOverlayOpaqueDistance), 0.0f, 1.0f);
    const VColorRef color(255, 255, 255, static_cast<unsigned char>(alpha * 255.0f));
    context->GetRenderInterface()->DrawText3D(GetPosition(), text.str().c_str(), color);
}

// ---- archive ----

void GameEntity::Serialize(VArchive& ar) {
    if (ar.IsLoading())
        LoadFromArchive(ar);
    else
        SaveToArchive(ar);
}

// The order of the fields is the format: LoadFromArchive reads them in the same sequence. A new
// field needs a higher version number and a matching version test there, or older archives would
// be read out of step.
void GameEntity::SaveToArchive(VArchive& ar) {
    ar << static_cast<int32_t>(kArchiveVersion);
    ar.WriteStringBinary(m_szBlueprintName);
    m_attributes.Serialize(ar);
    ar << static_cast<VTypedObject*>(GetParent());
    ar << static_cast<uint32_t>(m_tags.size());
    for (const std::string& tag : m_tags)
        ar << tag;
    // The loader expects this field from version 4 on.
    ar << m_bInactive;
    BaseEntity::Serialize(ar);
    ar << VArchive::kEndMarker;
}

void GameEntity::LoadFromArchive(VArchive& ar) {
    int32_t version = 0;
    ar >> version;

    // Read into a local buffer, so a failed read leaves the present name untouched.
    char name[kBlueprintNameSize];
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, ar.ReadStringBinary(name, kBlueprintNameSize) >= 0,
                         "GameEntity: the blueprint name in archive \"%s\" cannot be read: %s", ar.GetName(),
                         ar.GetErrorText()))
        return;
    std::memcpy(m_szBlueprintName, name, sizeof(name));

    m_attributes.Serialize(ar);

    // Fields are read only if the archive's version has them. A version 2 archive goes from the
    // parent straight to the base class data, and the tags and the inactive flag keep the values
    // they had.
    if (version >= 2) {
        VisBaseEntity_cl* parent = nullptr;
        ar >> parent;
        // A parent of another class is read but not attached here. If a connect notification comes
        // before the set-up, OnLinked holds it back and InitFunction fires Linked later.
        if (auto* parentEntity = dynamic_cast<GameEntity*>(parent))
            parentEntity->AttachChild(this);
    }
    if (version >= 3) {
        uint32_t count = 0;
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, ar.ReadCount(count, kMinTagSize),
                             "GameEntity: the tags in archive \"%s\" cannot be read: %s", ar.GetName(),
                             ar.GetErrorText()))
            return;
        // Stops at the first archive error, and the test after the read keeps a tag that was not
        // read properly out of the set.
        for (uint32_t i = 0; i < count && !ar.IsError(); ++i) {
            std::string tag;
            ar >> tag;
            if (!ar.IsError())
                m_tags.insert(tag);
        }
    }
    if (version >= 4)
        ar >> m_bInactive;

    BaseEntity::Serialize(ar);
    int32_t marker = 0;
    ar >> marker;
}

VArchive& operator>>(VArchive& ar, GameEntity*& entity) {
    entity = ar.ReadObject<GameEntity>();
    return ar;
}

VArchive& operator>>(VArchive& ar, std::vector<GameEntity*>& entities) {
    uint32_t count = 0;
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, ar.ReadCount(count, kMinReferenceSize),
                         "GameEntity: the entity list in archive \"%s\" cannot be read: %s", ar.GetName(),
                         ar.GetErrorText())) {
        // On failure the caller gets an empty list and not its former content.
        entities.clear();
        return ar;
    }
    // The list takes the stored length and each reference fills its own slot, so the order of the
    // saved list is kept and a slot may hold none.
    entities.resize(count);
    for (GameEntity*& entity : entities)
        ar >> entity;
    return ar;
}

} // namespace QL
