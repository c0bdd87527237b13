#pragma once

struct lua_State;

namespace QL {

// The game's script wrapper classes, shared by the application and the plug-in host.
class ScriptTypes {
public:
    // The wrapper classes of the game's native classes that exist: GameEntity (its methods come with the
    // scripting bindings), then TL_AIBaseComponent with the AI script functions.
    static void CreateWrapperClasses(lua_State* L);
};

} // namespace QL
