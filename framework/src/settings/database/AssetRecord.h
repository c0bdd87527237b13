#pragma once

#include <string>

namespace QL {

// One row of the game database's table ASSETS; each field but `owned` is named after its column. The
// records are shared, not copied: the shop and the profile manager hold pointers into the manager's map.
struct AssetRecord {
    int ID = 0;
    std::string Name;
    std::string Desc;
    std::string Type;
    std::string ResourcePath;
    std::string GUIImg;
    std::string GUIImgMouseOver;
    std::string BrandImage;
    std::string ModifierType;
    std::string Color;
    int ModifierValue = 0;
    int Credits = 0;
    // Run-time state: false after loading, set by the shop from the profile.
    bool owned = false;
    bool Default = false;
    bool Achievement = false;
};

} // namespace QL
