/*
 * Hands a script's events to the input manager frame by frame, using a cursor that only moves
 * forward, so no event is queued twice.
 */
#include <platform/base/input/VInputScriptPlayer.h>

#include <platform/base/input/VInputDeviceManagerPC.h>

VInputScriptPlayer::VInputScriptPlayer(const VInputScript& script) : m_script(script) {}

void VInputScriptPlayer::QueueEvents(unsigned int uiFrame) {
    const std::vector<VInputScript::Entry>& entries = m_script.GetEntries();
    while (m_next < entries.size() && entries[m_next].uiFrame <= uiFrame)
        VInputDeviceManagerPC::QueueEvent(entries[m_next++].event);
}
