// The game-state list (XMLData\gamestates.xml) the game manager reads at start-up.
#include "fuzz/GameFuzzSupport.h"

TL_FUZZ_TARGET(gamestates) {
    static const std::string folder = tlfuzz::MakeTempDir("gamestates");
    tlfuzz::GameScope game;
    tlfuzz::MountedFile file(folder, "XMLData/gamestates.xml", data, size);
    QL::GameManager::GetInstance()->LoadGameStates();
    return 0;
}
