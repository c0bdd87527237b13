#pragma once

#include <platform/base/input/IVInputBackend.h>
#include <platform/base/input/VInputScript.h>

#include <cstddef>

// Plays an input script: queues the events of a frame before that frame's Update. Either call QueueEvents
// with the frame number just before VInputDeviceManagerPC::Update, or add the player as a back-end, which
// numbers the frames by the updates since start.
class VInputScriptPlayer : public IVInputBackend {
public:
    explicit VInputScriptPlayer(const VInputScript& script);

    // Queues, in file order, every event of the frames up to uiFrame that is not queued yet.
    void QueueEvents(unsigned int uiFrame) override;
    bool IsFinished() const { return m_next >= m_script.GetEntries().size(); }

private:
    VInputScript m_script;
    size_t m_next = 0;
};
