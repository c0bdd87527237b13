#pragma once

#include <functional>
#include <map>
#include <string>

namespace QL {

class GameState;

// The game-state classes by class name. Each state class's Register function adds its creation function here;
// the game-state table (gamestates.xml) asks for new states by class name.
class GameStateFactory {
public:
    // Gives a new state, or none; the caller takes the first reference.
    typedef std::function<GameState*()> CreateFunction;
    typedef std::map<std::string, CreateFunction> CreateFunctionMap;

    GameStateFactory();
    virtual ~GameStateFactory();
    GameStateFactory(const GameStateFactory&) = delete;
    GameStateFactory& operator=(const GameStateFactory&) = delete;

    // Adds the function under the class name unless the name is present already (then false, nothing changes).
    bool AddStateClass(const std::string& className, CreateFunction create);
    bool HasStateClass(const std::string& className) const;
    // A new state of the class; none for an unknown class name.
    GameState* CreateState(const std::string& className) const;

    const CreateFunctionMap& GetStateClasses() const { return m_createFunctions; }

private:
    CreateFunctionMap m_createFunctions;
};

} // namespace QL
