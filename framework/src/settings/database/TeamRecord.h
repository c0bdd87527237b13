#pragma once

#include <string>

namespace QL {

// One row of the game database's table TEAM; each field is named after its column.
struct TeamRecord {
    int ID = 0;
    std::string NAME;
};

} // namespace QL
