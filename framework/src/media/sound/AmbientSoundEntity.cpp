/*
 * Plays a sound group at the entity's position by keeping a queue of its own sources, the oldest
 * in front. StartSound picks a file, sets up a source and appends it; InitFunction makes the first
 * call, and ThinkFunction makes the later ones as the front source nears its end or the queue runs
 * empty. ThinkFunction also removes a front source that has stopped, while DeInitFunction releases
 * the whole queue. Serialize stores the settings but neither the sources nor the elapsed time, so
 * playback after a load begins with a new file.
 */
#include "media/sound/AmbientSoundEntity.h"

#include "game/core/Modules.h"
#include "game/support/ProblemReporter.h"
#include "media/sound/SoundEntity.h"
#include "media/sound/SoundLibrary.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundSystem.h"
#include "media/sound/SoundType.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisTimer_cl.h>

#include <cstdint>
#include <cstring>

namespace QL {

V_IMPLEMENT_DYNCREATE(AmbientSoundEntity, BaseEntity, &g_qlAuxiliaryModule)
V_IMPLEMENT_VARTABLE(AmbientSoundEntity, "AmbientSoundEntity")

void AmbientSoundEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
    pVarList->Add(VisVariable_cl::String("GroupID", "Sound File", "", kTextSize, &AmbientSoundEntity::m_szGroupID));
    pVarList->Add(VisVariable_cl::Float("RollOfFactor", "rolloff factor", "1.0", &AmbientSoundEntity::m_fRolloff));
    pVarList->Add(VisVariable_cl::Float("MaxDistance", "max distance", "100000", &AmbientSoundEntity::m_fMaxDistance));
    pVarList->Add(VisVariable_cl::Float("ReferenceDistance", "reference distance", "1.0",
                                        &AmbientSoundEntity::m_fReferenceDistance));
}

AmbientSoundEntity::AmbientSoundEntity() = default;

AmbientSoundEntity::~AmbientSoundEntity() = default;

// Both branches must handle the same fields in the same order and widths, because the archive
// carries no field names. A change to the record needs a new kArchiveVersion and a matching read
// path.
void AmbientSoundEntity::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        VisBaseEntity_cl::Serialize(ar);
        ar << static_cast<int32_t>(kArchiveVersion);
        ar << m_szGroupID;
        ar << static_cast<int32_t>(m_iSoundCount);
        ar << m_fRolloff << m_fMaxDistance << m_fReferenceDistance;
        ar << VArchive::kEndMarker;
        return;
    }

    VisBaseEntity_cl::Serialize(ar);
    int32_t version = 0;
    ar >> version;
    if (version > 0) {
        // Everything is read into locals first, so a failed read leaves the members as they were.
        std::string groupId;
        int32_t soundCount = 0;
        float rolloff = 0.0f, maxDistance = 0.0f, referenceDistance = 0.0f;
        const bool textRead = SoundEntity::ReadArchiveText(ar, groupId);
        ar >> soundCount >> rolloff >> maxDistance >> referenceDistance;
        // A save game is outside input: a record that does not fit in the archive fails the load.
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, textRead && !ar.IsError(),
                             "AmbientSoundEntity '%s': the stored record cannot be read (%s); the load fails.",
                             GetObjectKey(), ar.GetErrorText()))
            return;
        std::memcpy(m_szGroupID, groupId.c_str(), groupId.size() + 1);
        m_iSoundCount = soundCount;
        m_fRolloff = rolloff;
        m_fMaxDistance = maxDistance;
        m_fReferenceDistance = referenceDistance;
    }
    int32_t marker = 0;
    ar >> marker;
}

// Each exit before the push_back leaves the queue unchanged, so a caller can see a failed start
// only by looking at m_sources. m_iSoundCount is set before the file is loaded and stays set when
// loading fails.
void AmbientSoundEntity::StartSound() {
    SoundSystem* sound = SoundSystem::GetInstance();
    SoundLibrary* library = sound->GetLibrary();
    SoundSet* set = library ? library->FindSet(kSoundSet) : nullptr;
    SoundGroup* group = set ? set->FindGroup(m_szGroupID) : nullptr;
    if (!group || group->GetSoundCount() == 0)
        return;
    m_iSoundCount = group->GetSoundCount();
    SoundRecord* record = group->PickSound();
    SoundData* data = record ? SoundSystem::LoadFileToMemory(set->GetFileName(*record)) : nullptr;
    if (!data)
        return;
    // A single file loops and is therefore never overlapped by ThinkFunction; with two or more
    // files each source plays once.
    const bool loop = m_iSoundCount == 1;
    std::shared_ptr<SoundSource> source = SoundSystem::CreateSource(group->GetType());
    if (!source) {
        // No source took the data over, so it has to be freed here.
        FreeSoundData(data);
        return;
    }
    source->SetRolloff(m_fRolloff);
    source->SetMaxDistance(m_fMaxDistance);
    source->SetReferenceDistance(m_fReferenceDistance);
    // Later volume changes treat it as a sound effect.
    source->SetType(SOUND);
    const VisVector_cl& position = GetPosition();
    // The sound side takes the engine's z as its second coordinate and y as its third: an entity
    // at (1, 2, 3) plays at (1, 3, 2).
    source->SetPosition(position.x, position.z, position.y);
    // Kept also when the pool refused it: the think step drops it once it is seen not playing.
    source->Play(data, loop, 0.0f, nullptr, false);
    m_sources.push_back(std::move(source));
}

void AmbientSoundEntity::InitFunction() {
    if (!Vision::Editor.IsInEditor() && m_szGroupID[0] != '\0')
        StartSound();
}

void AmbientSoundEntity::DeInitFunction() {
    VisBaseEntity_cl::DeInitFunction();
    if (Vision::Editor.IsInEditor())
        return;
    // The sources are shared pointers, so clearing the queue gives up only this entity's share;
    // Release is called on each one first for that reason.
    for (const std::shared_ptr<SoundSource>& source : m_sources)
        source->Release();
    m_sources.clear();
}

// With a 10 second file the next one starts once m_fElapsed reaches 9, and the count restarts at
// 0. The old source stays in front for its last second; when it is removed, the new one is in
// front and m_fElapsed already holds the time since it started.
void AmbientSoundEntity::ThinkFunction() {
    if (!Vision::Editor.IsInEditor() && !m_sources.empty()) {
        m_fElapsed += Vision::Timer.GetTimeDifference();
        SoundSource* oldest = m_sources.front().get();
        // A stopped source knows no length any more (0): it would start a file at once beside the one that
        // already follows it.
        if (oldest->IsPlaying() && !oldest->IsLooping() && m_fElapsed >= oldest->GetTotalTime() - kOverlapSeconds) {
            StartSound();
            m_fElapsed = 0.0f;
        }
        // StartSound only appends, so the front is still the source examined above and the queue
        // cannot be empty here.
        if (!m_sources.front()->IsPlaying())
            m_sources.pop_front();
    }
    // Reached when the last source has ended without a successor, for example because the
    // overlapping start failed. While StartSound keeps failing it is tried again every frame, and
    // the reset keeps the waiting time from counting towards the next file.
    if (m_sources.empty()) {
        StartSound();
        m_fElapsed = 0.0f;
    }
}

} // namespace QL
