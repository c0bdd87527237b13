#pragma once

#include <string>

namespace QL {

// The data path of an XML file below "XMLData": "XMLData", then the folder part and the file part, each only
// when given and not empty, each after a "\" unless it begins with one. (nullptr, "i18n.xml") gives
// "XMLData\i18n.xml".
std::string MakeBasePath(const char* folder, const char* file);

} // namespace QL
