#pragma once

namespace QL {

// One row of the game database's table USERASSETS.
struct UserAssetRecord {
    int AssetID = 0;
};

} // namespace QL
