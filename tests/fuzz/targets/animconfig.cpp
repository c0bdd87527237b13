// Animation configurations (XMLData\anim\<name>.xml), read into the layers and states of a component.
#include "fuzz/GameFuzzSupport.h"

TL_FUZZ_TARGET(animconfig) {
    static const std::string folder = tlfuzz::MakeTempDir("animconfig");
    tlfuzz::GameScope game;
    tlfuzz::MountedFile file(folder, "XMLData/anim/fuzz.xml", data, size);
    QL::AnimationStateMap states;
    QL::AnimationLayerList layers;
    QL::AnimationConfigManager::GetInstance()->Load("anim\\fuzz", states, layers);
    return 0;
}
