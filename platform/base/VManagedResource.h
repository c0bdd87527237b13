#pragma once

// The engine's managed resources share one clock: the frame loop sets it to the engine's current time, and
// resources note it as their last use.
class VManagedResource {
public:
    static float g_fGlobalTime;
};
