#pragma once

class VisCallback_cl;

namespace QL {

class SignalRegistry;

// Fires the global signal that stands for one of the engine's frame and lifetime callbacks
// (scene-update begin and finished, engine initialised and de-initialising). Returns false for any other
// callback, which the caller maps itself.
bool FireEngineCallbackSignal(SignalRegistry& registry, const VisCallback_cl* sender);

} // namespace QL
