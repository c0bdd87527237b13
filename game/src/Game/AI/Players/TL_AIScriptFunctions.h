#pragma once

#include <lua.hpp>

namespace QL {

constexpr int kAIScriptMethodCount = 54;

// The methods of the script class "TL_AIBaseComponent", in their registration order, then the terminator. Each
// takes the component as argument 1.
extern const luaL_Reg kAIScriptMethods[kAIScriptMethodCount + 1];

} // namespace QL
