#pragma once

#include "game/animation/AnimationConfigManager.h"
#include "game/entities/Blueprint.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/Signals.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisAnimSequenceSet_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSkeletalAnimSequence_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/app/VisFile_cl.h>

#include "support/TestEnvironment.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// A model built in code: Root, Hips (100 cm up), Spine1 (50 cm above) and Head (20 cm above), with one sequence
// set of its own. Each sequence slides one bone by 10 cm along x over its length.
inline VisModel_cl* MakeAnimatedModel(const std::vector<std::pair<std::string, float>>& sequences) {
    std::vector<VisSkeletalBone_cl> bones(4);
    const char* names[] = {"Root", "Hips", "Spine1", "Head"};
    const float heights[] = {0.0f, 100.0f, 50.0f, 20.0f};
    for (int i = 0; i < 4; ++i) {
        bones[i].m_name = names[i];
        bones[i].m_iParent = i - 1;
        bones[i].m_localTranslation = VisVector_cl(0.0f, 0.0f, heights[i]);
    }
    VisSkeleton_cl* skeleton = new VisSkeleton_cl();
    skeleton->SetBones(bones);

    VisModel_cl* model = new VisModel_cl("Models\\test.model");
    model->SetSkeleton(skeleton);
    VSmartPtr<VisAnimSequenceSet_cl> set = new VisAnimSequenceSet_cl("Models\\test.model");
    int index = 0;
    for (const auto& entry : sequences) {
        VisSkeletalAnimSequence_cl* sequence = new VisSkeletalAnimSequence_cl(entry.first);
        VisSkeletalAnimTrack_cl track;
        const VisSkeletalBone_cl& bone = bones[1 + index % 3];
        track.m_boneName = bone.m_name;
        track.m_translation.m_iComponents = 3;
        track.m_translation.m_times = {0.0f, entry.second};
        const VisVector_cl& p = bone.m_localTranslation;
        track.m_translation.m_values = {p.x, p.y, p.z, p.x + 10.0f, p.y, p.z};
        sequence->AddTrack(track);
        set->AddSequence(sequence);
        ++index;
    }
    model->GetSequenceSetCollection()->Add(set);
    return model;
}

// Mounts a temporary data folder, and leaves no configuration manager, cached model or sequence set behind.
class AnimationTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        m_data = tltest::MakeTempDir("animconfig");
        VisFile_cl::AddDataDirectory(m_data.c_str());
    }

    void TearDown() override {
        EntityTest::TearDown();
        QL::AnimationConfigManager::DestroyInstance();
        VisModelManager_cl::GlobalManager().UnloadAll();
        VisAnimManager_cl::g_SequenceSetManager.UnloadAll();
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_data)
                VisFile_cl::RemoveDataDirectory(i);
    }

    // Writes a file below the mounted folder ("XMLData/anim/test.xml").
    void WriteData(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = std::filesystem::path(m_data) / relative;
        std::filesystem::create_directories(path.parent_path());
        tltest::WriteTextFile(path.string(), text);
    }

    // A blueprint node of the given XML text.
    std::unique_ptr<QL::Blueprint> MakeBlueprint(const std::string& xml) const {
        const std::string path = tltest::MakeTempDir("blueprint") + "/component.xml";
        tltest::WriteTextFile(path, xml);
        auto blueprint = std::make_unique<QL::Blueprint>();
        blueprint->LoadFile(path);
        return blueprint;
    }

    // One engine frame of one entity: pre-think, think, then the animation update.
    static void Frame(QL::GameEntity* entity, float timeDelta) {
        entity->PreThinkFunction();
        entity->ThinkFunction();
        Vision::Animations.UpdateAnimations(timeDelta);
    }

    std::string m_data;
};

// Records "started:<name>", "ended:<name>" and "event:<name>" as the entity fires them. The entity may outlive the
// recorder: its ports then record into nothing anyone reads.
class AnimationSignalRecorder {
public:
    explicit AnimationSignalRecorder(QL::GameEntity* entity) : m_state(std::make_shared<State>()) {
        Add(entity, QL::Signals::AnimationStarted, "started:");
        Add(entity, QL::Signals::AnimationEnded, "ended:");
        Add(entity, QL::Signals::AnimationEvent, "event:");
    }
    ~AnimationSignalRecorder() { m_state->onEntry = nullptr; }

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(m_state->trace);
        return taken;
    }
    const std::vector<std::string>& Trace() const { return m_state->trace; }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(m_state->trace.begin(), m_state->trace.end(), entry));
    }
    // Runs after each recorded entry.
    void OnEntry(std::function<void(const std::string&)> hook) { m_state->onEntry = std::move(hook); }

private:
    struct State {
        std::vector<std::string> trace;
        std::function<void(const std::string&)> onEntry;
    };

    void Add(QL::GameEntity* entity, const QL::SignalId& id, const std::string& prefix) {
        std::shared_ptr<State> state = m_state;
        entity->Listen(std::make_shared<QL::SignalPortT<std::string>>(id, [state, prefix](std::string name) {
            state->trace.push_back(prefix + name);
            if (state->onEntry)
                state->onEntry(state->trace.back());
        }));
    }

    std::shared_ptr<State> m_state;
};

} // namespace gametest
