/*
 * Turns an animation_config document into layers, states and sequences. Load reads all layers
 * before the first state, because ReadAnimation looks up each animation's layer by name in the
 * finished list. States and animations that lack a required attribute are skipped without a
 * report, while a missing root element is reported and fails the load. Key event names also go
 * into the engine's shared event-name list, which the destructor resets.
 */
#include "game/animation/AnimationConfigManager.h"

#include "game/core/DataPaths.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/XMLHelper.h>
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/app/VisFile_cl.h>

#include <tinyxml.h>

namespace QL {

namespace {

// The loop ends at the first difference or with the shorter text, so the last line must check that
// both have ended: "one" against "one-shot" stops at index 3 with "-" left over and gives false.
// Only the letters A to Z are folded.
bool EqualsNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return i == a.size() && !b[i];
}

// Case does not matter here, and every other text, the empty one included, means looping.
int ParseType(const std::string& type) {
    if (EqualsNoCase(type, "one-shot"))
        return AnimationSequence::kOneShot;
    if (EqualsNoCase(type, "persistent"))
        return AnimationSequence::kPersistent;
    return AnimationSequence::kLooping;
}

// The attribute's text, or "" when absent.
std::string Attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? std::string(value) : std::string();
}

// When two layers share a name, the first in file order is found. The result is a plain pointer
// that the list keeps alive.
AnimationLayer* FindLayer(const AnimationLayerList& layers, const std::string& name) {
    for (const VSmartPtr<AnimationLayer>& layer : layers) {
        if (layer->GetName() == name)
            return layer;
    }
    return nullptr;
}

// Adds one animation to the state, or nothing when a required attribute is empty or the layer is
// unknown. Of two animations with the same name in one state, the first is kept.
void ReadAnimation(TiXmlElement* element, AnimationState& state, const AnimationLayerList& layers) {
    const std::string name = Attribute(element, "name");
    const std::string sequenceName = Attribute(element, "sequence");
    const std::string layerName = Attribute(element, "layer");
    if (name.empty() || state.FindSequence(name) || sequenceName.empty() || layerName.empty())
        return;
    AnimationLayer* layer = FindLayer(layers, layerName);
    if (!layer)
        return;
    // The values set from here on are the defaults for the optional attributes.
    std::string type = "looping";
    XMLHelper::Exchange_String(element, "type", type, false);
    float speed = 1.0f;
    float blendTime = 0.0f;
    bool randomStart = false;
    int count = 1;
    XMLHelper::Exchange_Float(element, "speed", speed, false);
    XMLHelper::Exchange_Float(element, "blendtime", blendTime, false);
    XMLHelper::Exchange_Bool(element, "randomStart", randomStart, false);
    XMLHelper::Exchange_Int(element, "count", count, false);

    // This reference keeps the new sequence alive until the state's map takes its own in
    // AddSequence.
    VSmartPtr<AnimationSequence> sequence =
        new AnimationSequence(name, sequenceName, &state, layer, ParseType(type), blendTime, speed, randomStart);
    for (TiXmlElement* event = element->FirstChildElement("key_event"); event;
         event = event->NextSiblingElement("key_event")) {
        const std::string eventName = Attribute(event, "name");
        if (eventName.empty())
            continue;
        float time = -1.0f;
        XMLHelper::Exchange_Float(event, "time", time, false);
        sequence->AddKeyEvent(eventName, time);
        Vision::Animations.GetEventNameList().AddUniqueString(eventName.c_str());
    }
    state.AddSequence(sequence);
}

} // namespace

AnimationConfigManager::AnimationConfigManager() = default;

AnimationConfigManager::~AnimationConfigManager() { Vision::Animations.GetEventNameList().Reset(); }

std::string AnimationConfigManager::ReplaceExtension(const std::string& name, const std::string& extension) {
    // The separator is needed to tell a dot in the file name from one in a folder. With "xml",
    // "anim\v1.2\player" becomes "anim\v1.2\player.xml" and "player.cfg" becomes "player.xml",
    // while ".cfg" keeps its leading dot and becomes ".cfg.xml".
    const size_t separator = name.find_last_of("\\/");
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = name.find_last_of('.');
    std::string result = name;
    if (dot != std::string::npos && dot > nameStart)
        result.erase(dot);
    return result + "." + extension;
}

std::string AnimationConfigManager::GetConfigPath(const std::string& configName) {
    return MakeBasePath(nullptr, ReplaceExtension(configName, "xml").c_str());
}

bool AnimationConfigManager::Load(const std::string& configName, AnimationStateMap& states,
                                  AnimationLayerList& layers) {
    // Emptied before any check, so a failed load leaves no entries of an earlier configuration
    // behind.
    states.clear();
    layers.clear();
    if (configName.empty())
        return false;
    const std::string path = GetConfigPath(configName);
    TiXmlDocument document;
    const bool loaded = XMLHelper::LoadDocument(document, path.c_str(), Vision::File.GetManager());
    // Null both when the document did not load and when it has no such element, so one check
    // covers both cases.
    TiXmlElement* root = loaded ? document.FirstChildElement("animation_config") : nullptr;
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, root != nullptr,
                         "AnimationConfigManager: the animation configuration '%s' could not be read from '%s'",
                         configName.c_str(), path.c_str()))
        return false;

    for (TiXmlElement* element = root->FirstChildElement("layer"); element;
         element = element->NextSiblingElement("layer")) {
        float weight = 1.0f;
        XMLHelper::Exchange_Float(element, "weight", weight, false);
        // `layers.empty()` is evaluated before the new layer is added, so it is true for the first
        // layer alone: three layers get true, false, false.
        layers.push_back(
            new AnimationLayer(Attribute(element, "name"), Attribute(element, "mask"), weight, layers.empty()));
    }

    for (TiXmlElement* element = root->FirstChildElement("state"); element;
         element = element->NextSiblingElement("state")) {
        const std::string name = Attribute(element, "name");
        const std::string defaultSequence = Attribute(element, "default");
        if (name.empty() || defaultSequence.empty())
            continue;
        VSmartPtr<AnimationState> state = new AnimationState(name, defaultSequence, Attribute(element, "file"));
        for (TiXmlElement* animation = element->FirstChildElement("animation"); animation;
             animation = animation->NextSiblingElement("animation"))
            ReadAnimation(animation, *state, layers);
        // A later state with the same name replaces the earlier one, unlike animations within a
        // state.
        states[name] = state;
    }
    return true;
}

} // namespace QL
