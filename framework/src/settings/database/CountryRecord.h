#pragma once

#include <string>

namespace QL {

// One row of the game database's table COUNTRIES; each field is named after its column (spelled so).
struct CountryRecord {
    int ID = 0;
    std::string COUNTRYS;
};

} // namespace QL
