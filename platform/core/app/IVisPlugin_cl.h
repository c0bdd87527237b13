#pragma once

// An engine plug-in linked into the program. The plug-in manager initialises it when it is loaded and
// de-initialises it when it is unloaded.
class IVisPlugin_cl {
public:
    virtual ~IVisPlugin_cl() = default;

    virtual void InitEnginePlugin() = 0;
    virtual void DeInitEnginePlugin() = 0;
    virtual const char* GetPluginName() = 0;
};
