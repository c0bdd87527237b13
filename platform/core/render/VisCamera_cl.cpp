#include <platform/core/render/VisCamera_cl.h>

#include <platform/core/render/VisContextCamera_cl.h>

VisContextCamera_cl* VisCamera_cl::GetMainCamera() {
    // The reference taken here is never given back.
    static VisContextCamera_cl* pMain = [] {
        auto* pCamera = new VisContextCamera_cl();
        pCamera->AddRef();
        return pCamera;
    }();
    return pMain;
}

namespace Vision {
VisContextCamera_cl& Camera = *VisCamera_cl::GetMainCamera();
} // namespace Vision
