/*
 * Stores keyed tracks by bone name and samples them at a time. SampleTrack treats translation,
 * rotation and scale separately: a channel with keys is interpolated between the two keys that
 * Locate finds, and one without keys falls back to the rest pose.
 */
#include <platform/core/animation/VisSkeletalAnimSequence_cl.h>

#include <platform/core/animation/VisSkeleton_cl.h>

#include <algorithm>

namespace {

float LastKey(const VisAnimKeyChannel_cl& channel) { return channel.IsEmpty() ? 0.0f : channel.m_times.back(); }

// The key pair around the time and the fraction between them.
void Locate(const VisAnimKeyChannel_cl& channel, float time, size_t& first, size_t& second, float& fraction) {
    // Needs at least one key, since front and back are read at once; SampleTrack checks for empty
    // channels first.
    const std::vector<float>& times = channel.m_times;
    // Times outside the keys hold the first or last key instead of extrapolating. These exits also
    // keep the search below within the array.
    if (time <= times.front()) {
        first = second = 0;
        fraction = 0.0f;
        return;
    }
    if (time >= times.back()) {
        first = second = times.size() - 1;
        fraction = 0.0f;
        return;
    }
    // The first key later than the time, so a time right on a key starts from that key: with keys
    // at 0, 1 and 2, time 1 gives the pair 1 and 2 with fraction 0.
    second = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    first = second - 1;
    const float span = times[second] - times[first];
    // A stepped channel keeps the earlier key's value until the next key is reached.
    fraction = channel.m_bStep || span <= 0.0f ? 0.0f : (time - times[first]) / span;
}

VisVector_cl SampleVector(const VisAnimKeyChannel_cl& channel, float time) {
    size_t a, b;
    float f;
    Locate(channel, time, a, b, f);
    const float* va = &channel.m_values[a * 3];
    const float* vb = &channel.m_values[b * 3];
    return VisVector_cl(va[0] + (vb[0] - va[0]) * f, va[1] + (vb[1] - va[1]) * f, va[2] + (vb[2] - va[2]) * f);
}

VisQuaternion_cl SampleRotation(const VisAnimKeyChannel_cl& channel, float time) {
    size_t a, b;
    float f;
    Locate(channel, time, a, b, f);
    const float* va = &channel.m_values[a * 4];
    const float* vb = &channel.m_values[b * 4];
    VisQuaternion_cl qa(va[0], va[1], va[2], va[3]);
    // Keys are brought to unit length before use, as Slerp expects unit quaternions.
    qa.Normalize();
    if (a == b || f == 0.0f)
        return qa;
    VisQuaternion_cl qb(vb[0], vb[1], vb[2], vb[3]);
    qb.Normalize();
    return VisQuaternion_cl::Slerp(qa, qb, f);
}

} // namespace

void VisSkeletalAnimSequence_cl::AddTrack(VisSkeletalAnimTrack_cl track) {
    // Read before the track is moved into the list. The length only grows, so replacing a track
    // with a shorter one leaves it unchanged.
    const float last = std::max({LastKey(track.m_translation), LastKey(track.m_rotation), LastKey(track.m_scale)});
    if (last > GetLength())
        SetLength(last);
    const int existing = FindTrack(track.m_boneName.c_str());
    // The replacement keeps the old index, so indices that controls have already stored still lead
    // to the same bone's track.
    if (existing >= 0)
        m_tracks[existing] = std::move(track);
    else
        m_tracks.push_back(std::move(track));
}

int VisSkeletalAnimSequence_cl::FindTrack(const char* boneName) const {
    if (!boneName)
        return -1;
    for (int i = 0; i < GetTrackCount(); ++i)
        if (m_tracks[i].m_boneName == boneName)
            return i;
    return -1;
}

void VisSkeletalAnimSequence_cl::SampleTrack(int index, float time, const VisSkeletalBone_cl& rest,
                                             VisVector_cl& translation, VisQuaternion_cl& rotation,
                                             VisVector_cl& scale) const {
    const VisSkeletalAnimTrack_cl& track = m_tracks[index];
    translation = track.m_translation.IsEmpty() ? rest.m_localTranslation : SampleVector(track.m_translation, time);
    rotation = track.m_rotation.IsEmpty() ? rest.m_localRotation : SampleRotation(track.m_rotation, time);
    scale = track.m_scale.IsEmpty() ? rest.m_localScale : SampleVector(track.m_scale, time);
}
