// Models and animations: the glTF reader behind every model load.
#include "fuzz/FuzzTarget.h"

#include <platform/core/animation/VisGltfReader_cl.h>

TL_FUZZ_TARGET(gltf) {
    const std::vector<char> bytes(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    VisGltfReader_cl::Content content;
    std::string error;
    VisGltfReader_cl::Read(bytes, content, error);
    return 0;
}
