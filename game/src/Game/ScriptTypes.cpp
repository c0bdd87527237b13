/*
 * Registers two native classes with a Lua state, each under its script name with its type id and
 * method table.
 */
#include "Game/ScriptTypes.h"

#include "Game/AI/Players/TL_AIBaseComponent.h"
#include "Game/AI/Players/TL_AIScriptFunctions.h"

#include "game/entities/GameEntity.h"

#include <platform/engineplugin/VLuaHelpers.h>

namespace QL {

namespace {
// The null pair only ends the list, so this table adds no methods.
const luaL_Reg kGameEntityMethods[] = {{nullptr, nullptr}};
} // namespace

void ScriptTypes::CreateWrapperClasses(lua_State* L) {
    LUA_CreateWrapperClass(L, "GameEntity", GameEntity::GetClassTypeId(), kGameEntityMethods);
    LUA_CreateWrapperClass(L, "TL_AIBaseComponent", TL_AIBaseComponent::GetClassTypeId(), kAIScriptMethods);
}

} // namespace QL
