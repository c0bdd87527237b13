#pragma once

#include <platform/core/animation/VisAnimatedObject_cl.h>
#include <platform/core/animation/VisSkeletalAnimSequence_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include "support/TestEnvironment.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tltest {

// Mounts a fresh temporary folder as a data directory for the test's lifetime.
class ScopedDataDirectory {
public:
    ScopedDataDirectory() : m_path(MakeTempDir("animdata")) { VisFile_cl::AddDataDirectory(m_path.c_str()); }
    ~ScopedDataDirectory() {
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_path)
                VisFile_cl::RemoveDataDirectory(i);
    }
    const std::string& Path() const { return m_path; }

    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream file(m_path + "/" + relative, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string m_path;
};

// Records the messages it receives; an optional hook runs inside each.
class RecordingListener : public VisTypedEngineObject_cl {
public:
    struct Message {
        int m_iId;
        intptr_t m_iParamA;
        intptr_t m_iParamB;
    };

    void MessageFunction(int id, intptr_t paramA, intptr_t paramB) override {
        m_messages.push_back({id, paramA, paramB});
        if (m_onMessage)
            m_onMessage(m_messages.back());
    }

    std::vector<Message> m_messages;
    std::function<void(const Message&)> m_onMessage;
};

// An animated object with a plain transform.
class TestAnimatedObject : public VisAnimatedObject_cl {
public:
    VisVector_cl GetAnimatedObjectPosition() const override { return m_position; }
    VisMatrix3x3_cl GetAnimatedObjectRotation() const override { return m_rotation; }
    VisVector_cl GetAnimatedObjectScaling() const override { return m_scaling; }

    VisVector_cl m_position{0.0f, 0.0f, 0.0f};
    VisMatrix3x3_cl m_rotation;
    VisVector_cl m_scaling{1.0f, 1.0f, 1.0f};
};

// Root at the origin, Hips 100 cm above it, Spine1 50 cm above the hips, Head 20 cm above Spine1.
inline VisSkeleton_cl* MakeTestSkeleton() {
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
    return skeleton;
}

// Linear keys of one vector property.
inline VisAnimKeyChannel_cl VectorKeys(const std::vector<float>& times, const std::vector<VisVector_cl>& values) {
    VisAnimKeyChannel_cl keys;
    keys.m_iComponents = 3;
    keys.m_times = times;
    for (const VisVector_cl& v : values)
        keys.m_values.insert(keys.m_values.end(), {v.x, v.y, v.z});
    return keys;
}

inline VisAnimKeyChannel_cl RotationKeys(const std::vector<float>& times, const std::vector<VisQuaternion_cl>& values) {
    VisAnimKeyChannel_cl keys;
    keys.m_iComponents = 4;
    keys.m_times = times;
    for (const VisQuaternion_cl& q : values)
        keys.m_values.insert(keys.m_values.end(), {q.x, q.y, q.z, q.w});
    return keys;
}

// A sequence of the given length whose named bone moves linearly from one position to another.
inline VisSkeletalAnimSequence_cl* MakeSlideSequence(const char* name, const char* bone, float length,
                                                     const VisVector_cl& from, const VisVector_cl& to) {
    VisSkeletalAnimSequence_cl* sequence = new VisSkeletalAnimSequence_cl(name);
    VisSkeletalAnimTrack_cl track;
    track.m_boneName = bone;
    track.m_translation = VectorKeys({0.0f, length}, {from, to});
    sequence->AddTrack(track);
    return sequence;
}

// A sequence of the given length whose named bone turns about z from 0 to the given degrees.
inline VisSkeletalAnimSequence_cl* MakeTurnSequence(const char* name, const char* bone, float length, float degrees) {
    VisSkeletalAnimSequence_cl* sequence = new VisSkeletalAnimSequence_cl(name);
    VisSkeletalAnimTrack_cl track;
    track.m_boneName = bone;
    const VisVector_cl z(0.0f, 0.0f, 1.0f);
    track.m_rotation =
        RotationKeys({0.0f, length / 2, length}, {VisQuaternion_cl(), VisQuaternion_cl::FromAxisAngle(z, degrees / 2),
                                                  VisQuaternion_cl::FromAxisAngle(z, degrees)});
    sequence->AddTrack(track);
    return sequence;
}

} // namespace tltest
