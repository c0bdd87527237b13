#pragma once

#include "game/core/IGameLayerServices.h"

#include <string>
#include <vector>

namespace tltest {

// Records every game-layer call as one line of text ("collect (true, false)", "commit experience points",
// "commit credits", "selection reset", "get selected player") and answers GetSelectedPlayer with the entity set.
// It installs itself for its lifetime and puts back what was installed before.
class RecordingGameLayerServices : public QL::IGameLayerServices {
public:
    RecordingGameLayerServices() : m_previous(Get()) { Install(this); }
    ~RecordingGameLayerServices() override { Install(m_previous); }
    RecordingGameLayerServices(const RecordingGameLayerServices&) = delete;
    RecordingGameLayerServices& operator=(const RecordingGameLayerServices&) = delete;

    void CollectGameStatistics(bool resetAttributes, bool emit) override {
        m_calls.push_back(std::string("collect (") + (resetAttributes ? "true" : "false") + ", " +
                          (emit ? "true" : "false") + ")");
    }
    void CommitExperiencePoints() override { m_calls.push_back("commit experience points"); }
    void CommitCredits() override { m_calls.push_back("commit credits"); }
    void SelectionReset() override { m_calls.push_back("selection reset"); }
    QL::GameEntity* GetSelectedPlayer() override {
        m_calls.push_back("get selected player");
        return m_selectedPlayer;
    }

    std::vector<std::string> m_calls;
    QL::GameEntity* m_selectedPlayer = nullptr;

private:
    QL::IGameLayerServices* m_previous;
};

} // namespace tltest
