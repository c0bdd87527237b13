#pragma once

#include <platform/core/animation/VisAnimSequence_cl.h>
#include <platform/core/math/VisQuaternion_cl.h>
#include <platform/core/math/VisVector_cl.h>

#include <string>
#include <vector>

struct VisSkeletalBone_cl;

// Keys of one animated property: ascending times (seconds) and m_iComponents values per key (3 for translation
// and scale, 4 for a rotation quaternion in the engine convention).
struct VisAnimKeyChannel_cl {
    std::vector<float> m_times;
    std::vector<float> m_values;
    int m_iComponents = 3;
    bool m_bStep = false;

    bool IsEmpty() const { return m_times.empty(); }
};

// The keys of one bone, found by the bone's name when a control binds the sequence to a skeleton.
struct VisSkeletalAnimTrack_cl {
    std::string m_boneName;
    VisAnimKeyChannel_cl m_translation;
    VisAnimKeyChannel_cl m_rotation;
    VisAnimKeyChannel_cl m_scale;
};

// A skeletal sequence: one track per animated bone. Its length is the largest key time.
class VisSkeletalAnimSequence_cl : public VisAnimSequence_cl {
public:
    explicit VisSkeletalAnimSequence_cl(std::string name)
        : VisAnimSequence_cl(std::move(name), VIS_MODELANIM_SKELETAL) {}

    // Adds the track and extends the length to its last key. A second track for the same bone replaces the first.
    void AddTrack(VisSkeletalAnimTrack_cl track);
    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    const VisSkeletalAnimTrack_cl& GetTrack(int index) const { return m_tracks[index]; }
    // -1 when no track animates that bone.
    int FindTrack(const char* boneName) const;

    // The track's values at the time; properties without keys take the bone's rest values.
    void SampleTrack(int track, float time, const VisSkeletalBone_cl& rest, VisVector_cl& translation,
                     VisQuaternion_cl& rotation, VisVector_cl& scale) const;

private:
    std::vector<VisSkeletalAnimTrack_cl> m_tracks;
};
