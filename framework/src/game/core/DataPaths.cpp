/*
 * Builds data paths by appending optional parts to a fixed root folder, with one helper deciding
 * where separators go.
 */
#include "game/core/DataPaths.h"

namespace QL {

namespace {
void AppendPart(std::string& path, const char* part, bool alwaysSeparate) {
    if (!part || !*part)
        return;
    // Unless alwaysSeparate is set, "\a.xml" after "XMLData" gives "XMLData\a.xml" without a
    // second separator.
    if (alwaysSeparate || part[0] != '\\')
        path += '\\';
    path += part;
}
} // namespace

std::string MakeBasePath(const char* folder, const char* file) {
    std::string path = kXmlDataFolder;
    AppendPart(path, folder, false);
    AppendPart(path, file, false);
    return path;
}

std::string MakeScriptPath(const char* folder, const char* file) {
    std::string path = kScriptsFolder;
    AppendPart(path, folder, true);
    AppendPart(path, file, true);
    return path;
}

} // namespace QL
