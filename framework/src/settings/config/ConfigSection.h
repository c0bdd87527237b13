#pragma once

#include <string>

class TiXmlElement;

namespace QL {

// One option section of game.cfg. The manager knows only these operations; the keys inside the section's
// element are the section's own business. A section must hold usable values after its constructor and
// OnEngineInit alone: when game.cfg has no element for it, neither Load nor SetDefaults runs.
class ConfigSection {
public:
    virtual ~ConfigSection() = default;
    // The section's element of game.cfg, when the file was read.
    virtual void Load(TiXmlElement* element) = 0;
    // A freshly created, empty element of the section's name; the section adds its children.
    virtual void Save(TiXmlElement* element) = 0;
    // When game.cfg could not be read.
    virtual void SetDefaults() = 0;
    // When the engine has initialised, before the file is read.
    virtual void OnEngineInit() = 0;
    // At GameDeInit, after the file was written.
    virtual void OnGameDeInit() = 0;
    // The key in the manager and the element name in the file.
    virtual std::string GetName() const = 0;
    virtual void OnGameInit() = 0;
};

} // namespace QL
