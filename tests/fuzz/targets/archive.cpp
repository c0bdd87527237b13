// The binary archive with every registered class's Serialize. The first byte picks what is read: an object
// reference of any class (the class named by the data, as the game reads objects), the game and world
// manager records of a save game, an AI agent's data after its version, the kit manager's save section, or the AI
// manager's record.
// Everything a read creates is owned here and freed.
#include "fuzz/ModelFuzzSupport.h"

#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Steering/AIAgentData.h"

#include <platform/base/VArchive.h>
#include <platform/base/VRefCounter.h>
#include <platform/base/VTypeManager.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

namespace {

enum Mode : uint8_t { kObject = 0, kManagers = 1, kAgentData = 2, kModelPresets = 3, kAIManager = 4, kModeCount };

// Entities belong to the game's entity list (freed by the scope); reference-counted objects are released.
void Dispose(VTypedObject* object) {
    if (!object || dynamic_cast<VisBaseEntity_cl*>(object))
        return;
    if (VRefCounter* counted = dynamic_cast<VRefCounter*>(object)) {
        if (counted->GetRefCount() == 0) {
            VSmartPtr<VRefCounter> release(counted);
        }
        return;
    }
    delete object;
}

} // namespace

TL_FUZZ_TARGET(archive) {
    if (size == 0)
        return 0;
    tlfuzz::GameScope game;
    VArchive ar("fuzz", data + 1, size - 1, &Vision::GetTypeManager());
    VTypedObject* object = nullptr;
    switch (data[0] % kModeCount) {
    case kObject:
        object = ar.ReadObject(VTypedObject::GetClassTypeId());
        break;
    case kManagers:
        if (QL::ReadGameManager(ar))
            QL::ReadWorldManager(ar);
        break;
    case kAgentData: {
        int32_t version = 0;
        ar >> version;
        QL::AIAgentData agentData;
        agentData.Read(ar, version);
        break;
    }
    case kModelPresets: {
        tlfuzz::ModelScope model;
        ar >> model.Manager();
        break;
    }
    case kAIManager:
        ar >> *QL::TL_AIManager::GetInstance();
        QL::TL_AIManager::DestroyInstance();
        break;
    }
    ar.Close();
    Dispose(object);
    return 0;
}

// Every creatable class saved as the game saves it, and the manager records with an entity.
TL_FUZZ_SEEDS(archive) {
    std::vector<std::string> seeds;
    tlfuzz::GameScope game;
    std::vector<std::string> classNames;
    for (VType* type : Vision::GetTypeManager().GetTypes())
        if (!type->IsBad() && Vision::GetTypeManager().IsTypeAvailable(type))
            classNames.push_back(type->GetClassName());
    for (const std::string& className : classNames) {
        VTypedObject* object = nullptr;
        VType* type = Vision::GetTypeManager().GetType(className.c_str());
        if (type->IsDerivedFrom(VisBaseEntity_cl::GetClassTypeId()))
            object = Vision::Game.CreateEntity(className.c_str(), VisVector_cl(10.0f, 20.0f, 30.0f));
        else
            object = type->CreateInstance();
        if (!object)
            continue;
        std::vector<uint8_t> bytes = {kObject};
        std::vector<uint8_t> record;
        {
            VArchive ar("seed", record, &Vision::GetTypeManager());
            ar << object;
            ar.Close();
        }
        bytes.insert(bytes.end(), record.begin(), record.end());
        seeds.emplace_back(bytes.begin(), bytes.end());
        Dispose(object);
    }
    Vision::Game.CreateEntity("GameEntity", VisVector_cl(0.0f, 0.0f, 0.0f));
    std::vector<uint8_t> record;
    {
        VArchive ar("seed", record, &Vision::GetTypeManager());
        QL::WriteGameManager(ar);
        QL::WriteWorldManager(ar);
        ar.Close();
    }
    record.insert(record.begin(), kManagers);
    seeds.emplace_back(record.begin(), record.end());

    for (int32_t version : {1, 2}) {
        std::vector<uint8_t> agent;
        {
            VArchive ar("seed", agent, &Vision::GetTypeManager());
            ar << version;
            QL::AIAgentData().Write(ar);
            ar.Close();
        }
        agent.insert(agent.begin(), kAgentData);
        seeds.emplace_back(agent.begin(), agent.end());
    }

    tlfuzz::ModelScope model;
    model.LoadSampleKit();
    model.Manager().CreatePreset("player", "body");
    model.Manager().SetPresetRegion("player", "head", "head_01", "head_01");
    model.Manager().CreatePreset("ghost", "body");
    std::vector<uint8_t> presets;
    {
        VArchive ar("seed", presets, &Vision::GetTypeManager());
        ar << model.Manager();
        ar.Close();
    }
    presets.insert(presets.begin(), kModelPresets);
    seeds.emplace_back(presets.begin(), presets.end());

    std::vector<uint8_t> ai;
    {
        VArchive ar("seed", ai, &Vision::GetTypeManager());
        ar << *QL::TL_AIManager::GetInstance();
        ar.Close();
    }
    QL::TL_AIManager::DestroyInstance();
    ai.insert(ai.begin(), kAIManager);
    seeds.emplace_back(ai.begin(), ai.end());
    return seeds;
}
