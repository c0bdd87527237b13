#pragma once

class VisContextCamera_cl;

// The engine's cameras.
class VisCamera_cl {
public:
    // The camera of the main render context. It exists for the whole run and is never freed, so
    // holders may keep it in a VSmartPtr.
    static VisContextCamera_cl* GetMainCamera();
};

namespace Vision {
// The main camera, the same object as VisCamera_cl::GetMainCamera().
extern VisContextCamera_cl& Camera;
} // namespace Vision
