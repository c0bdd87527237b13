// Scene files (.vscene), loaded with the engine's scene loader into an empty world.
#include "fuzz/GameFuzzSupport.h"

#include <platform/core/scene/VisSceneLoader_cl.h>

TL_FUZZ_TARGET(scene) {
    static const std::string folder = tlfuzz::MakeTempDir("scene");
    tlfuzz::GameScope game;
    tlfuzz::MountedFile file(folder, "Scenes/fuzz.vscene", data, size);
    VisSceneLoader_cl loader;
    loader.LoadScene("Scenes\\fuzz.vscene");
    return 0;
}
