#pragma once

#include "Game/AI/Players/TL_AIKeeperComponent.h"
#include "Game/AI/Players/TL_AIPlayerComponent.h"

#include "game/entities/GameEntity.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/engineplugin/VLuaHelpers.h>

#include <gtest/gtest.h>

#include <lua.hpp>

namespace aitest {

// Whether the object's proxy answers the AI method GetAIEntityID with a function.
inline bool ProxyHasAIMethods(lua_State* L, VisTypedEngineObject_cl* object) {
    LUA_CreateObjectProxy(L, object);
    lua_getfield(L, -1, "GetAIEntityID");
    const bool function = lua_isfunction(L, -1);
    lua_pop(L, 2);
    return function;
}

// The "TL_AIBaseComponent" script class serves the keeper's and the field player's components, not a plain entity.
inline void ExpectAIWrapperClass(lua_State* L) {
    VSmartPtr<QL::TL_AIKeeperComponent> keeper = new QL::TL_AIKeeperComponent();
    VSmartPtr<QL::TL_AIPlayerComponent> player = new QL::TL_AIPlayerComponent();
    EXPECT_TRUE(ProxyHasAIMethods(L, keeper));
    EXPECT_TRUE(ProxyHasAIMethods(L, player));
    QL::GameEntity* entity = new QL::GameEntity();
    EXPECT_FALSE(ProxyHasAIMethods(L, entity));
    entity->Free();
    Vision::Game.FreeRemovedEntities();
}

} // namespace aitest
