#pragma once

#include "game/attributes/AttributeContainer.h"
#include "game/entities/BaseEntity.h"
#include "game/signals/SignalEntry.h"
#include "game/signals/SignalId.h"
#include "game/signals/SignalPort.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/SignalTypeCode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

class IVObjectComponent;
class VArchive;
class VTypedObject;

namespace QL {

class SignalPortTable;

// The game's entity: set up from a blueprint, with lower-case tags, typed attributes and an entity-local
// signal hub. The hub is the entity's own signal registry (signals provided on the entity, by the entity and
// its components) and port table (handlers listening on the entity); components hand theirs over when they
// are attached, and the hub connects every handler to every signal of the same name.
class GameEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(GameEntity)
    V_DECLARE_VARTABLE(GameEntity)

public:
    static constexpr int kArchiveVersion = 4;
    // The blueprint-name buffer, terminator included.
    static constexpr int kBlueprintNameSize = 256;

    GameEntity();
    ~GameEntity() override;

    // Version 4: blueprint name, attributes, parent, tags, inactive flag, then the engine entity.
    void Serialize(VArchive& ar) override;

    // 10003 and 10004 fire PhysicsUpdateBegin and PhysicsUpdateFinished; 11001 naming the "blueprint" variable
    // sets an initialised entity up again. Every message then goes to the engine.
    void MessageFunction(int iID, intptr_t iParamA, intptr_t iParamB) override;
    // An entity component gets OnAttached after the engine attached it, OnDetached before it is detached.
    bool AddComponent(IVObjectComponent* pComponent) override;
    bool RemoveComponent(IVObjectComponent* pComponent) override;

    // Once: registers with the world manager, is set up from its blueprint, fires EnterGame, thinks unless
    // inactive, fires a pending Linked and connects its handlers to the global signals.
    void InitFunction() override;
    // Only when initialised: the reverse, components removed.
    void DeInitFunction() override;
    // Fire Think / PreThink on the entity only.
    void ThinkFunction() override;
    void PreThinkFunction() override;

    // Frees the entity when the flag is set and it has no parent, then fires Unlinked.
    virtual void OnUnlinked(bool bFreeWhenOrphan);
    // Leave / enter limbo: thinking and pre-thinking on / off.
    virtual void Activate();
    virtual void Deactivate();

    // The parent moved or turned: unless the ignore-parent-transform flag is set, the entity sits at P + R*L
    // with rotation R*M (M from the local orientation).
    void ModSysNotifyFunctionParentAltered(int iFlags) override;
    // The engine linked the entity under a parent.
    void ModSysNotifyFunctionOnConnect() override;
    // Fires Linked once the entity has been set up; before that it is kept pending for InitFunction.
    void OnLinked();
    // A registered entity is found under its new key, and no longer under the old one.
    void OnObjectKeyChanged(const char* szOldKey) override;

    // Identity and set-up.
    const char* GetBlueprintName() const { return m_szBlueprintName; }
    // Takes the name (at most 255 characters; a longer one is reported and refused), clears the attributes,
    // removes all components and sets the entity up again.
    void SetBlueprint(const std::string& name);
    void SetNumericId(int id) { m_iNumericId = id; }
    int GetNumericId() const { return m_iNumericId; }
    bool IsInitialised() const { return m_bInitialised != 0; }
    bool IsInactive() const { return m_bInactive; }

    // The hub. Provide and Listen connect to every entry or port of the same name on the entity (skipping
    // connected ones); Unprovide and Unlisten take out that very entry or port and disconnect it.
    void Provide(const SignalEntryPtr& entry);
    void Unprovide(const SignalEntryPtr& entry);
    void Listen(const SignalPortPtr& port);
    void Unlisten(const SignalPortPtr& port);
    // The entity's own registry holds a signal of the id's name.
    bool HasSignal(const SignalId& id) const;
    const std::shared_ptr<SignalRegistry>& GetSignalRegistry() const { return m_signals; }
    const std::shared_ptr<SignalPortTable>& GetPortTable() const { return m_ports; }

    // Fires the signal on the entity when it has it, then, with the flag, breadth first on its descendants
    // that are game entities (a child of another class hides its subtree). Children are read as each entity
    // is taken from the queue. Fire<void>, Fire<std::string> and Fire<GenericSignalData*> take the argument
    // types that travel as queries and texts; Broadcast<T> the others. Both forms accept every type.
    template <class T, std::enable_if_t<std::is_void_v<T>, int> = 0>
    void Fire(const SignalId& id, bool broadcast = false) {
        WalkEntities(broadcast, [&id](GameEntity& entity) {
            if (entity.HasSignal(id))
                entity.m_signals->Fire<void>(id);
        });
    }
    template <class T, std::enable_if_t<!std::is_void_v<T>, int> = 0>
    void Fire(const SignalId& id, SignalNonDeducedT<T> argument, bool broadcast = false) {
        WalkEntities(broadcast, [&id, &argument](GameEntity& entity) {
            if (entity.HasSignal(id))
                entity.m_signals->Fire<T>(id, argument);
        });
    }
    template <class T, std::enable_if_t<!std::is_void_v<T>, int> = 0>
    void Broadcast(const SignalId& id, SignalNonDeducedT<T> argument, bool recursive = false) {
        Fire<T>(id, argument, recursive);
    }

    // Hierarchy (the engine's module-system links).
    void AttachChild(GameEntity* child);
    void DetachFromParentEntity();
    GameEntity* GetParentEntity() const;
    // The topmost game entity above, or the entity itself.
    GameEntity* GetRootEntity();
    // None outside the child list and for a child that is not a game entity.
    GameEntity* GetChildEntityAt(int index) const;
    // Children whose whole key matches the regular expression (Perl syntax); none for an empty or invalid
    // pattern.
    GameEntity* GetChildEntity(const std::string& pattern) const;
    std::vector<GameEntity*> GetChildEntities(const std::string& pattern) const;
    std::vector<GameEntity*> GetAllChildEntities() const;
    std::vector<GameEntity*> GetChildEntitiesWithTag(const std::string& tag) const;
    GameEntity* FindChildWithTag(const std::string& tag) const;
    void SetIgnoreParentTransform(bool ignore) { m_bIgnoreParentTransform = ignore ? 1 : 0; }
    bool GetIgnoreParentTransform() const { return m_bIgnoreParentTransform != 0; }
    // The centre of the physics bounding box in world space, else the position.
    VisVector_cl GetCenterPosition() const;

    // Tags, lower case ("C" locale: ASCII letters only). Every change re-indexes the entity in the world
    // manager's registry.
    bool HasTag(const std::string& tag) const;
    void AddTag(const std::string& tag);
    void RemoveTag(const std::string& tag);
    // The lower-cased tags, plus "id:<n>" when the numeric id is set.
    void SetTags(const std::set<std::string>& tags);
    void ClearTags();
    const std::set<std::string>& GetTags() const { return m_tags; }
    static std::string LowerTag(const std::string& tag);

    // Attributes.
    bool HasAttribute(AttributeId id) const;
    // Appends copies of all records, in name order.
    void GetAttributes(std::vector<AttributeRecord>& list) const;
    void ClearAttributes();
    bool GetBoolAttribute(AttributeId id) const;
    int GetIntAttribute(AttributeId id) const;
    float GetFloatAttribute(AttributeId id) const;
    std::string GetStringAttribute(AttributeId id) const;
    void SetBoolAttribute(AttributeId id, bool value);
    void SetIntAttribute(AttributeId id, int value);
    void SetFloatAttribute(AttributeId id, float value);
    void SetStringAttribute(AttributeId id, const std::string& value);
    // Only when the entity has no attribute of that name.
    void AddBoolAttribute(AttributeId id, bool value);
    void AddIntAttribute(AttributeId id, int value);
    void AddFloatAttribute(AttributeId id, float value);
    void AddStringAttribute(AttributeId id, const std::string& value);
    // By name: a new name is registered with the operation's type code first; the id then carries the
    // registered code.
    void AddBoolAttributeByName(const std::string& name, bool value);
    void AddFloatAttributeByName(const std::string& name, float value);
    void AddIntAttributeByName(const std::string& name, int value);
    void AddStringAttributeByName(const std::string& name, const std::string& value);
    void SetBoolAttributeByName(const std::string& name, bool value);
    void SetFloatAttributeByName(const std::string& name, float value);
    void SetIntAttributeByName(const std::string& name, int value);
    void SetStringAttributeByName(const std::string& name, const std::string& value);

    // The attributes as text at the entity's position, fading out between 500 and 1000 units from the main
    // camera.
    void DrawAttributeOverlay() const;

private:
    // Calls `fire` on the entity and, with the flag, on its game-entity descendants, breadth first. Every
    // entity queued keeps its memory until the walk ends, so handlers may free entities of the tree.
    void WalkEntities(bool recursive, const std::function<void(GameEntity&)>& fire);
    void Reindex();
    void LoadFromArchive(VArchive& ar);
    void SaveToArchive(VArchive& ar);

    char m_szBlueprintName[kBlueprintNameSize];
    unsigned char m_bInitialised = 0;
    bool m_bInactive = false;
    unsigned char m_bPendingLinked = 0;
    unsigned char m_bIgnoreParentTransform = 0;
    AttributeContainer m_attributes;
    std::shared_ptr<SignalRegistry> m_signals;
    std::shared_ptr<SignalPortTable> m_ports;
    std::set<std::string> m_tags;
    int m_iNumericId = -1;
    // InitFunction has set the entity up, so a link fires Linked at once.
    bool m_bSetUp = false;
    // The global registry the ports were connected to, kept so they can be disconnected from it.
    std::shared_ptr<SignalRegistry> m_globalSignals;
};

// True for an object of the GameEntity record, or whose record or a base record is named "GameEntity".
bool IsGameEntity(const VTypedObject* object);

// An object reference of class GameEntity or derived; another class reads as none (and fails the archive).
VArchive& operator>>(VArchive& ar, GameEntity*& entity);
// A uint32 count, then that many references.
VArchive& operator>>(VArchive& ar, std::vector<GameEntity*>& entities);

} // namespace QL
