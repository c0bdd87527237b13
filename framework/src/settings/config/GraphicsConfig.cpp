/*
 * Holds the user's display and quality choices, bounds what it reads from XML and pushes the
 * choices into the engine. The quality file fills the level lists and the adapter fills the mode
 * list. The stored choices are indices into those lists, so Load and SetDefaults fill both first.
 * Setters change the live members and apply them at once, while m_committed keeps the last
 * accepted set for a revert. The signal ports are registered from OnEngineInit to OnGameDeInit.
 */
#include "settings/config/GraphicsConfig.h"

#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/config/EffectsManager.h"
#include "settings/config/ShadowManager.h"

#include <platform/base/XMLHelper.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/IDirect3D9.h>
#include <platform/core/render/VTechniqueConfig.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cstring>
#include <tinyxml.h>

namespace QL {

namespace {

// The element's text as one number; false for an absent, empty or non-numeric text.
bool ReadIntText(const TiXmlElement* element, int& value) {
    const char* text = element ? element->GetText() : nullptr;
    return text && *text && XMLHelper::StringToInts(text, &value, 1) == 1;
}

bool ReadFloatText(const TiXmlElement* element, float& value) {
    const char* text = element ? element->GetText() : nullptr;
    return text && *text && XMLHelper::StringToFloats(text, &value, 1) == 1;
}

// Yields 0 for an absent or non-numeric attribute, so a ShadowMode without "radius" still gives a
// valid level, whereas a missing child element makes ReadFxSetting reject the setting.
float AttributeNumber(const TiXmlElement* element, const char* name) {
    float value = 0.0f;
    const char* text = element->Attribute(name);
    if (!text || XMLHelper::StringToFloats(text, &value, 1) != 1)
        return 0.0f;
    return value;
}

// The "default" attribute, clamped to the levels read; nothing without levels or attribute.
void ApplyDefaultLevel(const TiXmlElement* element, int levels, int& level) {
    int value = 0;
    const char* text = element->Attribute("default");
    if (levels <= 0 || !text || XMLHelper::StringToInts(text, &value, 1) != 1)
        return;
    // With three levels, a default of 5 gives 2 and -1 gives 0.
    level = std::clamp(value, 0, levels - 1);
}

// Both child elements are required. On false the caller drops the whole setting, so the levels
// after it move down one index.
bool ReadTextureSetting(const TiXmlElement* setting, GraphicsConfig::TextureQualityLevel& level) {
    if (!ReadFloatText(setting->FirstChildElement("MaxAnisotropy"), level.maxAnisotropy) ||
        !ReadFloatText(setting->FirstChildElement("TextureLODBias"), level.textureLODBias))
        return false;
    level.maxAnisotropy = std::clamp(level.maxAnisotropy, 1.0f, 256.0f);
    level.textureLODBias = std::clamp(level.textureLODBias, -8.0f, 8.0f);
    return true;
}

bool ReadFxSetting(const TiXmlElement* setting, GraphicsConfig::FxQualityLevel& level) {
    const TiXmlElement* shadow = setting->FirstChildElement("ShadowMode");
    const TiXmlElement* exclude = setting->FirstChildElement("ExcludeFallbacks");
    int shadowMode = 0, postEffects = 0, lightDetail = 0, multiSampling = 0;
    // Each of these elements must hold a number, while ExcludeFallbacks need only exist. Reading
    // the mode through ReadIntText also proves shadow non-null for the attribute reads below.
    if (!ReadFloatText(setting->FirstChildElement("FarPlane"), level.farPlane) || !ReadIntText(shadow, shadowMode) ||
        !ReadIntText(setting->FirstChildElement("PostEffects"), postEffects) ||
        !ReadIntText(setting->FirstChildElement("LightDetail"), lightDetail) ||
        !ReadIntText(setting->FirstChildElement("MultiSampling"), multiSampling) || !exclude)
        return false;
    // A mode outside 0..4 leaves the level without shadows.
    level.shadowMode = shadowMode >= 0 && shadowMode <= 4 ? shadowMode : 0;
    level.shadowRadius = AttributeNumber(shadow, "radius");
    level.lightHeight = AttributeNumber(shadow, "lightZPos");
    level.postEffects = postEffects > 0;
    level.lightDetail = std::clamp(lightDetail, 0, 6);
    // An out-of-range value turns multisampling off instead of moving to the nearest bound: 4
    // stays 4, 5 becomes 0.
    level.multiSampling = multiSampling >= 1 && multiSampling <= 4 ? multiSampling : 0;
    // GetText returns null for an empty element, and a std::string must not be assigned from null.
    level.excludeFallbacks = exclude->GetText() ? exclude->GetText() : "";
    return true;
}

} // namespace

// The in-class initialisers supply the first committed set. Connecting fills this object's own
// port table; OnEngineInit hands that table to the registry.
GraphicsConfig::GraphicsConfig() : m_registry(SignalRegistry::GetInstance()), m_ports(new SignalPortTable()) {
    m_committed = GetValues();
    m_ports->Connect(Signals::ApplyDisplaySetting, &GraphicsConfig::OnApplyDisplaySetting, this);
    m_ports->Connect(Signals::RevertDisplaySetting, &GraphicsConfig::OnRevertDisplaySetting, this);
    m_ports->Connect(Signals::ToggleFullscreen, &GraphicsConfig::OnToggleFullscreen, this);
    m_ports->Connect(Signals::RestartRequired, &GraphicsConfig::OnRestartRequired, this);
    Vision::Callbacks.OnProgress.RegisterCallback(this);
}

GraphicsConfig::~GraphicsConfig() {
    Vision::Callbacks.OnProgress.DeregisterCallback(this);
    // Unregistering ports the registry does not hold is harmless.
    m_registry->UnregisterPorts(*m_ports);
}

// Order matters: LoadQualityConfig may set default levels that the element's values then override,
// and the mode list must exist before Resolution can be clamped to it. A null element keeps the
// current values but still stores the startup video settings and commits. The running video mode
// is not changed here; OnGameInit applies the choices.
void GraphicsConfig::Load(TiXmlElement* element) {
    if (Vision::Editor.IsInEditor())
        return;
    LoadQualityConfig();
    EnumerateDisplayModes();
    int value = 0;
    if (element) {
        // With ten modes a saved 15 becomes 9. The inner std::max keeps the upper bound from
        // falling below 0.
        if (ReadIntText(element->FirstChildElement("Resolution"), value))
            m_resolution = std::clamp(value, 0, std::max(static_cast<int>(m_displayModes.size()) - 1, 0));
        // Bounded by the fixed user range 0..2, not by the number of levels read;
        // ApplyTextureQuality ignores an index that has no level.
        if (ReadIntText(element->FirstChildElement("TextureQuality"), value))
            m_textureQuality = std::clamp(value, 0, kMaxUserLevel);
        if (ReadIntText(element->FirstChildElement("GraphicEffects"), value))
            m_graphicEffects = std::clamp(value, 0, kMaxUserLevel);
        const TiXmlElement* fullscreen = element->FirstChildElement("Fullscreen");
        const char* text = fullscreen ? fullscreen->GetText() : nullptr;
        // An absent or empty element means fullscreen; non-numeric text keeps the current flag.
        if (!text || !*text)
            m_fullscreen = true;
        else if (ReadIntText(fullscreen, value))
            m_fullscreen = value != 0;
        if (ReadIntText(element->FirstChildElement("RefreshRate"), value))
            m_refreshRate = value;
    }
    StoreStartupVideoConfig();
    Commit();
}

// Appends the live values without replacing existing children. Load takes the first element of
// each name, so the element passed in must not hold these yet.
void GraphicsConfig::Save(TiXmlElement* element) {
    if (!element)
        return;
    const auto add = [element](const char* name, const std::string& text) {
        TiXmlElement child(name);
        child.InsertEndChild(TiXmlText(text.c_str()));
        element->InsertEndChild(child);
    };
    add("Resolution", std::to_string(m_resolution));
    add("TextureQuality", std::to_string(m_textureQuality));
    add("GraphicEffects", std::to_string(m_graphicEffects));
    add("Fullscreen", m_fullscreen ? "1" : "0");
    add("RefreshRate", std::to_string(m_refreshRate));
}

// Assigns no values of its own: levels come from the quality file's defaults if it is first read
// here, otherwise the members stay as they are. Unlike Load, it also applies them at once.
void GraphicsConfig::SetDefaults() {
    if (Vision::Editor.IsInEditor())
        return;
    LoadQualityConfig();
    EnumerateDisplayModes();
    StoreStartupVideoConfig();
    ApplyVideoMode();
    ApplyTextureQuality();
    ApplyGraphicEffects(true);
    Commit();
}

// The GetInstance call is made for its effect: it brings the shadow manager into being, so that
// ApplyGraphicEffects finds it through HasInstance.
void GraphicsConfig::OnEngineInit() {
    m_registry->RegisterPorts(*m_ports);
    ShadowManager::GetInstance();
    // A section must be usable when game.cfg has no "Graphics" element and neither Load nor SetDefaults runs.
    LoadQualityConfig();
    EnumerateDisplayModes();
    // The quality file's defaults are the values a revert returns to until game.cfg gives others.
    Commit();
}

void GraphicsConfig::OnGameDeInit() {
    m_registry->UnregisterPorts(*m_ports);
    ShadowManager::DestroyInstance();
}

// Passing false leaves post-processing as it is and turns no multisampling flag on; a level with
// multisampling 0 still sets both flags to "false".
void GraphicsConfig::OnGameInit() {
    ApplyVideoMode();
    ApplyTextureQuality();
    ApplyGraphicEffects(false);
}

// An index that is out of range or names an unusable mode is ignored and the old choice stays. A
// new one takes effect at once but is uncommitted until OnApplyDisplaySetting, so a revert can
// undo it.
void GraphicsConfig::SetResolution(int index) {
    if (index == m_resolution)
        return;
    if (index < 0 || index >= static_cast<int>(m_displayModes.size()))
        return;
    if (!m_displayModes[static_cast<size_t>(index)].usable)
        return;
    m_resolution = index;
    ApplyVideoMode();
}

void GraphicsConfig::SetTextureQuality(int level) {
    if (level == m_textureQuality)
        return;
    m_textureQuality = level;
    ApplyTextureQuality();
}

void GraphicsConfig::SetGraphicEffects(int level, bool switchPostProcessing) {
    m_graphicEffects = level;
    ApplyGraphicEffects(switchPostProcessing);
}

// The reference points into m_displayModes and is valid until EnumerateDisplayModes rebuilds the
// list; the static kNone outlives the call for the empty case.
const GraphicsConfig::DisplayMode& GraphicsConfig::GetCurrentDisplayMode() const {
    static const DisplayMode kNone;
    if (m_displayModes.empty())
        return kNone;
    const int index = std::clamp(m_resolution, 0, static_cast<int>(m_displayModes.size()) - 1);
    return m_displayModes[static_cast<size_t>(index)];
}

void GraphicsConfig::LoadQualityConfig() {
    if (m_qualityFileRead)
        return;
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, m_qualityFilePath.c_str(), VisFile_cl::GetManager()))
        return;
    // Set before the root is checked, so a file with another root element counts as read and
    // yields no levels. A file that fails to load is tried again on the next call.
    m_qualityFileRead = true;
    if (TiXmlElement* root = document.RootElement(); root && std::strcmp(root->Value(), "root") == 0)
        ReadQualityLevels(root);
}

// Document order gives the index: the first valid Setting is level 0, the next level 1. Groups of
// the same name add to one list, and elements with other names are skipped.
void GraphicsConfig::ReadQualityLevels(TiXmlElement* root) {
    for (TiXmlElement* group = root->FirstChildElement(); group; group = group->NextSiblingElement()) {
        const bool texture = std::strcmp(group->Value(), "TextureQuality") == 0;
        const bool effects = std::strcmp(group->Value(), "FXQuality") == 0;
        if (!texture && !effects)
            continue;
        for (TiXmlElement* setting = group->FirstChildElement("Setting"); setting;
             setting = setting->NextSiblingElement("Setting")) {
            if (texture) {
                TextureQualityLevel level;
                if (ReadTextureSetting(setting, level))
                    m_textureLevels.push_back(level);
            } else {
                FxQualityLevel level;
                if (ReadFxSetting(setting, level))
                    m_effectsLevels.push_back(std::move(level));
            }
        }
        // Must follow the loop above, because the default is clamped to the number of levels read
        // so far.
        if (texture)
            ApplyDefaultLevel(group, GetTextureLevelCount(), m_textureQuality);
        else
            ApplyDefaultLevel(group, GetEffectsLevelCount(), m_graphicEffects);
    }
}

void GraphicsConfig::EnumerateDisplayModes() {
    m_displayModes.clear();
    m_usableModeCount = 0;
    // The clamp keeps the loops inside the buffer: a negative result counts as no modes, one above
    // 500 as 500.
    const int count = std::clamp(
        VVideo::EnumAdapterModes(0, VVideo::GetDefaultBPP(), m_modeBuffer.data(), kModeBufferSize), 0, kModeBufferSize);
    for (int i = 0; i < count; ++i) {
        const VVideoMode& record = m_modeBuffer[static_cast<size_t>(i)];
        // The first record of a size wins: 1920 x 1080 at 60 Hz followed by the same size at 144
        // Hz gives one entry with 60.
        if (record.m_iXRes < kMinModeWidth || record.m_iYRes < kMinModeHeight ||
            !IsNewDisplayMode(record.m_iXRes, record.m_iYRes))
            continue;
        m_displayModes.push_back({record.m_iXRes, record.m_iYRes, true, record.m_iRefreshRate, record.m_iBPP});
        ++m_usableModeCount;
    }
    if (m_displayModes.empty()) {
        // The game needs one mode to apply; the adapter's largest serves, else the smallest the game supports.
        DisplayMode fallback{kMinModeWidth, kMinModeHeight, true, 0, VVideo::GetDefaultBPP()};
        bool found = false;
        for (int i = 0; i < count; ++i) {
            const VVideoMode& record = m_modeBuffer[static_cast<size_t>(i)];
            if (record.m_iXRes < 1 || record.m_iYRes < 1)
                continue;
            // The first valid record must replace the preset 800 x 600 whatever its size, hence
            // the found flag; without it a reported 640 x 480 would lose to the preset. After that
            // width decides, then height: 720 x 400 beats 640 x 480.
            if (!found || record.m_iXRes > fallback.width ||
                (record.m_iXRes == fallback.width && record.m_iYRes > fallback.height)) {
                fallback = {record.m_iXRes, record.m_iYRes, true, record.m_iRefreshRate, record.m_iBPP};
                found = true;
            }
        }
        m_displayModes.push_back(fallback);
        m_usableModeCount = 1;
    }
    std::stable_sort(m_displayModes.begin(), m_displayModes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
}

bool GraphicsConfig::IsNewDisplayMode(int width, int height) const {
    return std::none_of(m_displayModes.begin(), m_displayModes.end(),
                        [=](const DisplayMode& mode) { return mode.width == width && mode.height == height; });
}

void GraphicsConfig::StoreStartupVideoConfig() const {
    auto* app = dynamic_cast<VisionApp_cl*>(Vision::GetApplication());
    if (!app || m_displayModes.empty())
        return;
    const DisplayMode& mode = GetCurrentDisplayMode();
    VisionApp_cl::VideoConfig& config = app->GetVideoConfig();
    config.m_iXRes = mode.width;
    config.m_iYRes = mode.height;
    config.m_bFullscreen = m_fullscreen;
    // Windowed mode gets 0, while the chosen rate stays in m_refreshRate for a later switch to
    // fullscreen.
    config.m_iRefreshRate = m_fullscreen ? m_refreshRate : 0;
}

void GraphicsConfig::ApplyVideoMode() const {
    if (m_displayModes.empty())
        return;
    const DisplayMode& mode = GetCurrentDisplayMode();
    Vision::Video.ChangeScreenResolution(mode.width, mode.height, m_fullscreen, m_fullscreen ? m_refreshRate : 0);
}

// With three levels, quality 2 passes 0 to SetTextureQuality and quality 0 passes 2. An index
// without a level, as when the quality file was not read, leaves the renderer unchanged.
void GraphicsConfig::ApplyTextureQuality() const {
    if (m_textureQuality < 0 || m_textureQuality >= GetTextureLevelCount())
        return;
    const TextureQualityLevel& level = m_textureLevels[static_cast<size_t>(m_textureQuality)];
    VisRenderer_cl::SetMaxAnisotropy(level.maxAnisotropy);
    VisRenderer_cl::SetTextureLODBias(level.textureLODBias);
    // Levels run from low to high; the highest draws textures at full size, each lower one at half the size.
    VisRenderer_cl::SetTextureQuality(GetTextureLevelCount() - 1 - m_textureQuality);
}

void GraphicsConfig::ApplyGraphicEffects(bool switchPostProcessing) {
    if (m_graphicEffects < 0 || m_graphicEffects >= GetEffectsLevelCount())
        return;
    const FxQualityLevel level = m_effectsLevels[static_cast<size_t>(m_graphicEffects)];
    if (switchPostProcessing)
        EffectsManager::GetInstance()->EnablePostProcessing(level.postEffects);
    VStrDictionary& dictionary = Vision::Game.GetStringDictionary();
    if (level.multiSampling == 0) {
        dictionary.Set("MSAA", "false");
        dictionary.Set("MSAA4", "false");
    }
    if (switchPostProcessing && level.postEffects) {
        // Steps 1 and 2 are the ones with a flag name, so 3 and 4 are capped at 2. If the device
        // lacks four-sample support, step 1 (two samples) is tried and sets "MSAA"; if that fails
        // too, no flag is turned on.
        int samples = std::min(level.multiSampling, 2);
        while (samples != 0 && !IsMultiSampleSupported(samples))
            --samples;
        if (samples > 0)
            dictionary.Set(m_multiSampleFlagNames[samples].c_str(), "true");
    }
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    float nearPlane = 0.0f, farPlane = 0.0f;
    // The near plane is read so that it can be passed back unchanged; the far plane comes from the
    // level.
    context->GetClipPlanes(nearPlane, farPlane);
    context->SetClipPlanes(nearPlane, level.farPlane);
    VTechniqueConfig::GetGlobalConfig().SetExclusionTags(level.excludeFallbacks.c_str());
    // The shadow manager lives from the engine's start to the game's end.
    if (ShadowManager::HasInstance())
        ShadowManager::GetInstance()->SetShadowMode(level.shadowMode, level.shadowRadius, level.lightHeight);
    EffectsManager* effects = EffectsManager::GetInstance();
    // ReadFxSetting limits the detail to 0..6, so values 2..6 become volumetric levels 0..4.
    if (level.lightDetail == 0)
        effects->HideLightCones();
    else if (level.lightDetail == 1)
        effects->ShowStaticLightCones();
    else
        effects->ShowVolumetricLightCones(level.lightDetail - 2);
}

// Takes a step, not a sample count: m_multiSampleCounts turns steps 1, 2 and 3 into 2, 4 and 8
// samples, which equal the Direct3D enumeration values and so can be cast. The test is for a
// 16-bit floating-point format, and its windowed argument is the inverse of m_fullscreen, so the
// answer can differ after a toggle.
bool GraphicsConfig::IsMultiSampleSupported(int level) {
    if (!m_d3d)
        m_d3d = VVideo::GetD3DInstance();
    auto it = m_multiSampleCounts.find(level);
    if (!m_d3d || it == m_multiSampleCounts.end())
        return false;
    return m_d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_A16B16G16R16F, !m_fullscreen,
                                             static_cast<D3DMULTISAMPLE_TYPE>(it->second), nullptr) == D3D_OK;
}

void GraphicsConfig::HandleEngineCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks.OnProgress)
        return;
    if (m_qualityFileRead)
        ApplyTextureQuality();
}

GraphicsConfig::UserValues GraphicsConfig::GetValues() const {
    // The order must match the members of UserValues; two swapped ints would still compile.
    return {m_fullscreen, m_refreshRate, m_resolution, m_textureQuality, m_graphicEffects};
}

void GraphicsConfig::SetValues(const UserValues& values) {
    m_fullscreen = values.fullscreen;
    m_refreshRate = values.refreshRate;
    m_resolution = values.resolution;
    m_textureQuality = values.textureQuality;
    m_graphicEffects = values.graphicEffects;
}

void GraphicsConfig::OnApplyDisplaySetting() { Commit(); }

// The committed values go back first because the Apply methods read the members. The earlier copy
// tells which quality levels changed, so an unchanged one is not applied again.
void GraphicsConfig::OnRevertDisplaySetting() {
    const UserValues before = GetValues();
    SetValues(m_committed);
    if (m_resolution != before.resolution)
        ApplyVideoMode();
    if (m_textureQuality != before.textureQuality)
        ApplyTextureQuality();
    if (m_graphicEffects != before.graphicEffects)
        ApplyGraphicEffects(true);
}

void GraphicsConfig::OnToggleFullscreen() {
    m_fullscreen = !m_fullscreen;
    ApplyVideoMode();
}

void GraphicsConfig::OnRestartRequired() { m_restartRequired = true; }

} // namespace QL
