/*
 * Places one sound in the level: the variable list or an archive fills plain value fields,
 * InitFunction turns them into a playing source, and DeInitFunction releases it. The fields reach
 * the source once, at initialisation, so a value loaded later has no effect until InitFunction
 * runs again. Inside the editor InitFunction creates no source, so saving there writes a play time
 * of zero.
 */
#include "media/sound/SoundEntity.h"

#include "game/core/Modules.h"
#include "game/support/ProblemReporter.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundSystem.h"
#include "media/sound/SoundType.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>

#include <cstdint>
#include <cstring>

namespace QL {

V_IMPLEMENT_DYNCREATE(SoundEntity, BaseEntity, &g_qlAuxiliaryModule)
V_IMPLEMENT_VARTABLE(SoundEntity, "SoundEntity")

void SoundEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
    pVarList->Add(
        VisVariable_cl::String("SoundFilename", "Sound File", "", kTextSize, &SoundEntity::m_szSoundFilename));
    pVarList->Add(VisVariable_cl::Bool("Looping", "Looping", "TRUE", &SoundEntity::m_bLooping));
    pVarList->Add(VisVariable_cl::Float("RollOfFactor", "rolloff factor", "1.0", &SoundEntity::m_fRolloff));
    pVarList->Add(VisVariable_cl::Float("MaxDistance", "max distance", "100000", &SoundEntity::m_fMaxDistance));
    pVarList->Add(
        VisVariable_cl::Float("ReferenceDistance", "reference distance", "1.0", &SoundEntity::m_fReferenceDistance));
}

SoundEntity::SoundEntity() = default;

SoundEntity::~SoundEntity() = default;

bool SoundEntity::ReadArchiveText(VArchive& ar, std::string& text) {
    ar >> text;
    if (ar.IsError())
        return false;
    // Leaves room for the terminator: a stored text of 300 characters is cut to 255, which with
    // its zero byte fills the 256 bytes of the field.
    if (text.size() > static_cast<size_t>(kTextSize - 1))
        text.resize(kTextSize - 1);
    // A stored text is a byte string; anything after a zero byte is no part of the field.
    text.resize(std::strlen(text.c_str()));
    return true;
}

void SoundEntity::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        VisBaseEntity_cl::Serialize(ar);
        const float playTime = Vision::Editor.IsInEditor() || !m_source ? 0.0f : m_source->GetTime();
        ar << static_cast<int32_t>(kArchiveVersion);
        ar << m_szSoundFilename;
        ar << static_cast<int32_t>(m_bLooping ? 1 : 0);
        ar << m_fRolloff << m_fMaxDistance << m_fReferenceDistance << playTime;
        ar << VArchive::kEndMarker;
        return;
    }

    VisBaseEntity_cl::Serialize(ar);
    int32_t version = 0;
    ar >> version;
    if (version > 0) {
        // The record is read into locals first, so that a failed load leaves the entity's fields
        // as they were. The reads must follow the order of the writes above.
        std::string fileName;
        int32_t looping = 0;
        float rolloff = 0.0f, maxDistance = 0.0f, referenceDistance = 0.0f, playTime = 0.0f;
        const bool textRead = ReadArchiveText(ar, fileName);
        ar >> looping >> rolloff >> maxDistance >> referenceDistance >> playTime;
        // A save game is outside input: a record that does not fit in the archive fails the load.
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, textRead && !ar.IsError(),
                             "SoundEntity '%s': the stored record cannot be read (%s); the load fails.", GetObjectKey(),
                             ar.GetErrorText()))
            return;
        // Copies the terminator too; ReadArchiveText has limited the text, so size + 1 is at most
        // kTextSize.
        std::memcpy(m_szSoundFilename, fileName.c_str(), fileName.size() + 1);
        m_bLooping = looping != 0;
        m_fRolloff = rolloff;
        m_fMaxDistance = maxDistance;
        m_fReferenceDistance = referenceDistance;
        m_fPlayTime = playTime;
    }
    // Reads past the end marker, so that the archive stands at whatever follows this entity.
    int32_t marker = 0;
    ar >> marker;
}

void SoundEntity::InitFunction() {
    if (Vision::Editor.IsInEditor())
        return;
    // A loaded entity initialises again: the sound starts over from the beginning.
    if (m_source)
        m_source->Release();
    m_source = SoundSystem::CreateSource(UNTYPED);
    if (!m_source)
        return;
    const VisVector_cl& position = GetPosition();
    // The entity's z is the height, which the source expects as y. An entity at (1, 2, 3) is
    // handed over as (1, 3, 2).
    m_source->SetPosition(position.x, position.z, position.y);
    m_source->SetRolloff(m_fRolloff);
    m_source->SetMaxDistance(m_fMaxDistance);
    m_source->SetReferenceDistance(m_fReferenceDistance);
    // From the next volume change on the voice volume governs it.
    m_source->SetType(VOICE);
    if (m_szSoundFilename[0] == '\0')
        return;
    // Play takes over the data, also when it fails, so nothing is freed here.
    if (SoundData* data = SoundSystem::LoadFileToMemory(m_szSoundFilename))
        m_source->Play(data, m_bLooping, 0.0f, nullptr, false);
}

void SoundEntity::DeInitFunction() {
    VisBaseEntity_cl::DeInitFunction();
    if (Vision::Editor.IsInEditor())
        return;
    // Release silences the source at once; reset merely drops this entity's share, and a holder of
    // a pointer from GetSource may keep the object alive.
    if (m_source)
        m_source->Release();
    m_source.reset();
}

void SoundEntity::ThinkFunction() { SetThinkFunctionStatus(false); }

} // namespace QL
