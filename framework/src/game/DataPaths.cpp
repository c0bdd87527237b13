/*
 * Builds the path by passing both parts through AppendPart, which skips null or empty ones before
 * it reads their first character.
 */
#include "game/DataPaths.h"

namespace QL {

namespace {
void AppendPart(std::string& path, const char* part) {
    if (!part || !*part)
        return;
    if (part[0] != '\\')
        path += '\\';
    path += part;
}
} // namespace

std::string MakeBasePath(const char* folder, const char* file) {
    std::string path = "XMLData";
    AppendPart(path, folder);
    AppendPart(path, file);
    return path;
}

} // namespace QL
