#include "Game/ScriptTypes.h"

#include "game/entities/GameEntity.h"

#include <platform/engineplugin/VLuaHelpers.h>

namespace QL {

namespace {
const luaL_Reg kGameEntityMethods[] = {{nullptr, nullptr}};
} // namespace

void ScriptTypes::CreateWrapperClasses(lua_State* L) {
    LUA_CreateWrapperClass(L, "GameEntity", GameEntity::GetClassTypeId(), kGameEntityMethods);
}

} // namespace QL
