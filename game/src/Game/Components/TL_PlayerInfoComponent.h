#pragma once

#include "game/entities/IEntityComponent.h"

#include <map>
#include <string>

class VArchive;

namespace QL {

class GameTimer;

// Gives a character the typed attributes its blueprint lists: every property of the component's node becomes an
// entity attribute on attachment, typed by its name's prefix ("i_" int, "f_" float, "s_" string, none: a string
// under the whole name). On request it shows the character's team above it for a while.
class TL_PlayerInfoComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_PlayerInfoComponent)

public:
    // Game time the team label stays after a toggle, and the label's height above the floor.
    static constexpr float kLabelSeconds = 15.0f;
    static constexpr float kLabelHeight = 10.0f;

    TL_PlayerInfoComponent();
    ~TL_PlayerInfoComponent() override;

    // The engine component's data, a version byte (1) and the end marker; loading checks neither. The properties
    // are not saved.
    void Serialize(VArchive& ar) override;
    void SetupFromBlueprint(const Blueprint& properties) override;
    // Adds the attributes in name order; one the entity has already keeps its value.
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnThink();
    // Above 0 shows the label for kLabelSeconds from now; 0 and below hide it.
    void OnToggleDebugDisplay(int value);

    const std::map<std::string, std::string>& GetProperties() const { return m_properties; }
    bool IsDebugDisplayOn() const { return m_debugDisplay; }
    // The clock's record of the running label, or none.
    GameTimer* GetLabelTimer() const;

private:
    void AddAttribute(const std::string& name, const std::string& value);
    void RemoveLabelTimer();

    std::map<std::string, std::string> m_properties;
    bool m_debugDisplay = false;
    // The record is the clock's: it is found again by id, so a clock destroyed first leaves nothing dangling.
    int m_labelTimerId = 0;
};

} // namespace QL
