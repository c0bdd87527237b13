// Blueprints (XMLData\blueprints), read through the file layer as the game manager reads them.
#include "fuzz/GameFuzzSupport.h"

#include "game/entities/Blueprint.h"

TL_FUZZ_TARGET(blueprint) {
    static const std::string folder = tlfuzz::MakeTempDir("blueprint");
    tlfuzz::GameScope game;
    tlfuzz::MountedFile file(folder, "XMLData/blueprints/fuzz.xml", data, size);
    QL::Blueprint blueprint;
    if (blueprint.LoadFile("XMLData\\blueprints\\fuzz.xml")) {
        std::unique_ptr<QL::Blueprint> copy = blueprint.Clone();
        std::string text;
        copy->GetString("strategies.orbit.distance", text);
        VisVector_cl vector;
        copy->GetVector3("position", vector);
    }
    return 0;
}
