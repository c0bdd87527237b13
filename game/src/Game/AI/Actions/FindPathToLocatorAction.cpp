/*
 * Starts as a path-finding task for the AI, and on Cancel skips the walk by broadcasting Relocate
 * with the character as its argument.
 */
#include "Game/AI/Actions/FindPathToLocatorAction.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(FindPathToLocatorAction, AIAction, &g_tlSerializeModule)

FindPathToLocatorAction::FindPathToLocatorAction(GameEntity* character, const std::string& locatorKey)
    : AIAction(character, Signals::FindPathToLocatorTask), m_locatorKey(locatorKey) {}

void FindPathToLocatorAction::Cancel(ActionQueue&) {
    GameEntity* character = GetCharacter();
    const WorldManager* world = WorldManager::GetInstance();
    // Looked up by key at cancel time, so a locator that no longer exists just leaves the
    // character where it is.
    GameEntity* locator = world->FindEntity(m_locatorKey);
    if (!locator)
        return;
    if (locator->HasTag("Teleporter") && locator->HasAttribute(Attributes::Target)) {
        // A teleporter whose target is gone relocates nothing.
        if (GameEntity* destination = world->FindEntity(locator->GetStringAttribute(Attributes::Target)))
            destination->Broadcast<VisTypedEngineObject_cl*>(Signals::Relocate, character);
        // Returns even without a destination, so a teleporter with a target attribute never
        // receives Relocate itself.
        return;
    }
    locator->Broadcast<VisTypedEngineObject_cl*>(Signals::Relocate, character);
}

} // namespace QL
