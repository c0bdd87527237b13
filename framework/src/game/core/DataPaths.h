#pragma once

#include <string>

namespace QL {

// The data folders of the XML files and of the scripts; constants, so they exist before any code runs.
inline constexpr const char kXmlDataFolder[] = "XMLData";
inline constexpr const char kScriptsFolder[] = "Scripts";

// The data path of an XML file below "XMLData": "XMLData", then the folder part and the file part, each only
// when given and not empty, each after a "\" unless it begins with one. (nullptr, "i18n.xml") gives
// "XMLData\i18n.xml".
std::string MakeBasePath(const char* folder, const char* file);

// The data path of a script below "Scripts": like MakeBasePath, but a "\" always comes before a given part, so
// (nullptr, "\x.lua") gives "Scripts\\x.lua", which the file layer folds when it opens the file.
std::string MakeScriptPath(const char* folder, const char* file);

} // namespace QL
