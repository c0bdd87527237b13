#pragma once

#include "game/support/SingletonGuard.h"

namespace QL {

// Loads the arena's fixed goal-net actors at the game set-up and releases them at the end of a game. It keeps no
// state between calls.
class TL_ClothManager : public Singleton<TL_ClothManager> {
    friend class Singleton<TL_ClothManager>;

    TL_ClothManager() = default;

public:
    static constexpr const char* kGoalNetFile = "ClothFiles//tore_brevanox.nxb";
    static constexpr const char* kLeftNet = "torleft_net";
    static constexpr const char* kRightNet = "torright_net";

    virtual ~TL_ClothManager() = default;
    TL_ClothManager(const TL_ClothManager&) = delete;
    TL_ClothManager& operator=(const TL_ClothManager&) = delete;

    // Instantiates the goal-net collection and puts the first shape of each net actor into the goal-net group.
    void LoadGoalNets();
    // Releases every scene actor named like a net actor, so a repeated load leaves nothing behind.
    void ReleaseGoalNets();
};

} // namespace QL
