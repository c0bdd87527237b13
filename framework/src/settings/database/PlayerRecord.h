#pragma once

#include <string>

namespace QL {

// One row of the game database's table PLAYER; each field is named after its column.
struct PlayerRecord {
    int ID = 0;
    std::string NAME;
    std::string FORENAME;
    std::string NICKNAME;
    int NUMBER = 0;
    int AGE = 0;
    std::string CITY;
    std::string COUNTRY;
    int TEAM_ID = 0;
    std::string POSITION;
    // The condition values stay text, as stored.
    std::string f_ConditionBase;
    std::string f_CurrentCondition;
};

} // namespace QL
