#pragma once

#include <platform/core/app/IVisPlugin_cl.h>

namespace QL {

// The executable as an engine plug-in, for the scene editor: its initialisation registers "TL Serialize" and
// "QL Auxiliary Module" and starts the plug-in host; its de-initialisation undoes both. Both are idempotent.
// The stand-alone game never initialises it.
class TL_vPlugin : public IVisPlugin_cl {
public:
    TL_vPlugin() = default;
    ~TL_vPlugin() override = default;
    TL_vPlugin(const TL_vPlugin&) = delete;
    TL_vPlugin& operator=(const TL_vPlugin&) = delete;

    void InitEnginePlugin() override;
    void DeInitEnginePlugin() override;
    const char* GetPluginName() override;

    bool IsInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

// The one plug-in object; "TL Serialize" names it.
extern TL_vPlugin g_tlvPlugin;

} // namespace QL

// The plug-in loader's entry points; both return the plug-in object.
extern "C" IVisPlugin_cl* GetEnginePlugin();
extern "C" IVisPlugin_cl* GetEnginePlugin_TL_vPlugin();
