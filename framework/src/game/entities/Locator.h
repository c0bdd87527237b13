#pragma once

#include "game/entities/BaseEntity.h"

class VArchive;

namespace QL {

class GameEntity;

// What a locator marks.
enum LocatorType {
    STANDARD_LOCATOR = 0,
    EXIT_LOCATOR = 1,
    ENTRY_LOCATOR = 2,
};

// An invisible marker that level designers place to name a position and orientation ("start", where a character
// enters or leaves). Every locator enters the LocatorRegistry under its key while it is initialised.
class Locator : public BaseEntity {
    V_DECLARE_DYNCREATE(Locator)
    V_DECLARE_VARTABLE(Locator)

public:
    static constexpr int kArchiveVersion = 2;
    // The text fields, terminator included.
    static constexpr int kTextSize = 64;
    static constexpr const char* kDefaultModel = "Models\\Helper\\Marker3D.model";

    Locator();
    ~Locator() override;

    // The engine entity first, then version 2, type, target key, label, end marker.
    void Serialize(VArchive& ar) override;
    // The engine's; with a model sorting key 97 and lighting sampled at the box centre; hidden outside the
    // editor; then registered under its key.
    void InitFunction() override;
    // The engine's, then unregistered.
    void DeInitFunction() override;

    // Fire Teleport (the locator's position) / Align (its orientation) on the entity alone, when it has them.
    void TeleportEntity(GameEntity* entity) const;
    void AlignEntity(GameEntity* entity) const;

    int GetLocatorType() const { return m_iLocatorType; }
    void SetLocatorType(int type) { m_iLocatorType = type; }
    const char* GetTargetLocatorKey() const { return m_szTargetLocatorKey; }
    const char* GetLocatorLabel() const { return m_szLocatorLabel; }

private:
    int m_iLocatorType = STANDARD_LOCATOR;
    char m_szTargetLocatorKey[kTextSize] = {};
    char m_szLocatorLabel[kTextSize] = {};
};

} // namespace QL
