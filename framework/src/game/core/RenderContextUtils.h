#pragma once

class VisRenderContext_cl;

namespace QL {

// The context the scene is drawn through: the HDR-bloom post-processor's while the current
// post-processing effect is activated and has one, else the engine's main context.
VisRenderContext_cl* GetSceneRenderContext();

// The current effect's HDR-bloom context, activated or not; none without an effect or a bloom stage.
VisRenderContext_cl* GetBloomRenderContext();

} // namespace QL
