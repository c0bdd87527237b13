#pragma once

#include <functional>
#include <memory>
#include <vector>

// The phases of a frame that later layers fill (see VisionApp_cl::Run for where each one runs).
enum class VisFramePhase {
    FrameStart,    // before scene-update-begin: typed console lines
    PreThink,      // entity pre-think
    BeforePhysics, // message 10003 to the entities
    Physics,       // the physics step
    AfterPhysics,  // message 10004 to the entities
    Think,         // entity think
    Animation,     // animation update
    FreeRemoved,   // entities removed during the frame are freed
    Count
};

// The functions registered per frame phase, run in registration order. Running a phase is
// re-entrant; a function removed while its phase runs is not called afterwards in that run, one
// added is not called by it.
class VisFramePhases_cl {
public:
    using Function = std::function<void()>;

    VisFramePhases_cl() = default;
    VisFramePhases_cl(const VisFramePhases_cl&) = delete;
    VisFramePhases_cl& operator=(const VisFramePhases_cl&) = delete;

    // Returns an id for Remove; never 0.
    int Add(VisFramePhase ePhase, Function function);
    void Remove(int iId);
    void Run(VisFramePhase ePhase);
    bool IsEmpty(VisFramePhase ePhase) const;

private:
    struct Entry {
        int m_iId;
        std::shared_ptr<Function> m_spFunction;
    };

    bool Contains(VisFramePhase ePhase, int iId) const;

    std::vector<Entry> m_phases[static_cast<int>(VisFramePhase::Count)];
    int m_iNextId = 1;
};

namespace Vision {
VisFramePhases_cl& GetFramePhases();
extern VisFramePhases_cl& FramePhases;
} // namespace Vision
