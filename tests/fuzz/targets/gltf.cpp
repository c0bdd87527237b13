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

// The skinned sample character and its animations, as the build generates them.
TL_FUZZ_SEEDS(gltf) {
    return {tlfuzz::ReadBuildFile("game/data/Models/characters/player/player.model"),
            tlfuzz::ReadBuildFile("game/data/Models/characters/player/locomotion.anim")};
}
