#pragma once

#include "settings/config/ConfigSection.h"

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/render/VVideo.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IDirect3D9;
class TiXmlElement;

namespace QL {

class SignalPortTable;
class SignalRegistry;

// The "Graphics" section of game.cfg: the user's display mode, fullscreen flag, refresh rate and the two quality
// levels, which index the levels of XMLData\qualityconfig.xml. Applies a choice to the engine: video mode,
// texture filtering, far clip plane, technique exclusions, multisampling flags, shadow mode and light cones.
class GraphicsConfig : public ConfigSection, public IVisCallbackHandler_cl {
public:
    struct DisplayMode {
        int width = 0;
        int height = 0;
        bool usable = false;
        // The rest of the engine's record of the first mode listed for this size.
        int refreshRate = 0;
        int bitsPerPixel = 0;
    };

    struct TextureQualityLevel {
        float maxAnisotropy = 1.0f;
        float textureLODBias = 0.0f;
    };

    struct FxQualityLevel {
        float farPlane = 0.0f;
        bool postEffects = false;
        int lightDetail = 0;
        int multiSampling = 0;
        int shadowMode = 0;
        float shadowRadius = 0.0f;
        float lightHeight = 0.0f;
        std::string excludeFallbacks;
    };

    static constexpr int kModeBufferSize = 500;
    static constexpr int kMinModeWidth = 800;
    static constexpr int kMinModeHeight = 600;
    static constexpr int kMaxUserLevel = 2;

    GraphicsConfig();
    ~GraphicsConfig() override;

    void Load(TiXmlElement* element) override;
    void Save(TiXmlElement* element) override;
    void SetDefaults() override;
    void OnEngineInit() override;
    void OnGameDeInit() override;
    std::string GetName() const override { return "Graphics"; }
    void OnGameInit() override;

    void SetResolution(int index);
    void SetTextureQuality(int level);
    void SetGraphicEffects(int level, bool switchPostProcessing);
    void ApplyGraphicEffects(bool switchPostProcessing);
    // The selected mode; with no mode listed (before OnEngineInit) a mode of 0 x 0.
    const DisplayMode& GetCurrentDisplayMode() const;

    bool IsFullscreen() const { return m_fullscreen; }
    int GetRefreshRate() const { return m_refreshRate; }
    int GetResolution() const { return m_resolution; }
    int GetTextureQuality() const { return m_textureQuality; }
    int GetGraphicEffects() const { return m_graphicEffects; }
    int GetTextureLevelCount() const { return static_cast<int>(m_textureLevels.size()); }
    int GetEffectsLevelCount() const { return static_cast<int>(m_effectsLevels.size()); }
    bool IsRestartRequired() const { return m_restartRequired; }
    bool IsQualityFileRead() const { return m_qualityFileRead; }
    const std::vector<DisplayMode>& GetDisplayModes() const { return m_displayModes; }
    const std::vector<TextureQualityLevel>& GetTextureLevels() const { return m_textureLevels; }
    const std::vector<FxQualityLevel>& GetEffectsLevels() const { return m_effectsLevels; }

    // Reads the levels once per run (the flag is set only when the file loads); levels are appended.
    void LoadQualityConfig();
    // Lists the modes of at least 800 x 600, one per size, sorted by width then height. With none, the
    // adapter's largest mode (800 x 600 when it reports none) is the one usable mode.
    void EnumerateDisplayModes();
    bool IsMultiSampleSupported(int level);

    // The loading-progress callback: once the quality file was read, the texture quality is applied again.
    void HandleEngineCallback(IVisCallbackDataObject_cl* data);
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override { HandleEngineCallback(data); }

    void OnApplyDisplaySetting();
    void OnRevertDisplaySetting();
    void OnToggleFullscreen();
    void OnRestartRequired();

private:
    struct UserValues {
        bool fullscreen = true;
        int refreshRate = 0;
        int resolution = 0;
        int textureQuality = 0;
        int graphicEffects = 0;
    };

    void ReadQualityLevels(TiXmlElement* root);
    bool IsNewDisplayMode(int width, int height) const;
    void StoreStartupVideoConfig() const;
    void ApplyVideoMode() const;
    void ApplyTextureQuality() const;
    UserValues GetValues() const;
    void SetValues(const UserValues& values);
    void Commit() { m_committed = GetValues(); }

    UserValues m_committed;
    bool m_fullscreen = true;
    int m_refreshRate = 0;
    int m_resolution = 0;
    int m_textureQuality = 0;
    int m_graphicEffects = 0;
    std::vector<DisplayMode> m_displayModes;
    std::vector<TextureQualityLevel> m_textureLevels;
    std::vector<FxQualityLevel> m_effectsLevels;
    std::string m_qualityFilePath = "XMLData\\qualityconfig.xml";
    bool m_qualityFileRead = false;
    std::map<int, std::string> m_multiSampleFlagNames = {{1, "MSAA"}, {2, "MSAA4"}};
    std::map<int, int> m_multiSampleCounts = {{0, 0}, {1, 2}, {2, 4}, {3, 8}};
    bool m_restartRequired = false;
    int m_usableModeCount = 0;
    std::array<VVideoMode, kModeBufferSize> m_modeBuffer{};
    IDirect3D9* m_d3d = nullptr;
    std::shared_ptr<SignalRegistry> m_registry;
    std::unique_ptr<SignalPortTable> m_ports;
};

} // namespace QL
