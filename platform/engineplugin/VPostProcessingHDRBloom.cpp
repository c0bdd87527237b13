/*
 * Gives each bloom post-processor its own render context, created along with it.
 */
#include <platform/engineplugin/VPostProcessingHDRBloom.h>

VPostProcessingHDRBloom::VPostProcessingHDRBloom() : m_spRenderContext(new VisRenderContext_cl()) {}
