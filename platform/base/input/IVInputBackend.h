#pragma once

// A source of input events beside injection: the SDL back-end of a windowed run, or an input script.
// VInputDeviceManagerPC calls it; each call may queue events with VInputDeviceManagerPC::QueueEvent.
class IVInputBackend {
public:
    // A back-end leaves the manager's list when it goes.
    virtual ~IVInputBackend();

    // Called at the start of every Update, before the queue is applied. uiFrame counts the updates
    // since start (or since the last reset), from 0.
    virtual void QueueEvents(unsigned int uiFrame) = 0;
    // Called by the first Init after the back-end was added (or when it is added after Init).
    virtual void OnInit() {}
    // Rescan for pads that are connected but not yet in a slot.
    virtual void RescanPads() {}
};
