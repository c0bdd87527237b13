/*
 * Plays a video on named surfaces of the scene's static meshes and puts their own textures back
 * afterwards. InitFunction collects the matching surfaces with their original textures and creates
 * the player; Start swaps in the video texture, enters the entity in the VideoManager list and
 * plays. While it plays, the manager advances the player and ThinkFunction mirrors its position
 * into m_fCurrentPos, which Serialize stores. Stop undoes everything Start did, and DeInitFunction
 * calls it.
 */
#include "media/video/VideoEntity.h"

#include "game/core/Modules.h"
#include "game/support/ProblemReporter.h"
#include "media/video/VideoManager.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace QL {

V_IMPLEMENT_DYNCREATE(VideoEntity, BaseEntity, &g_qlAuxiliaryModule)
V_IMPLEMENT_VARTABLE(VideoEntity, "VideoEntity")

void VideoEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
    // The default strings in this list repeat the member initialisers in the header (512 by 512,
    // looping on, position 0), so a changed default has to be changed in both places. The two
    // texts are written into fixed arrays, hence the kTextSize limit.
    pVarList->Add(
        VisVariable_cl::String("m_csSurfaceName", "Surface Name", "", kTextSize, &VideoEntity::m_csSurfaceName));
    pVarList->Add(
        VisVariable_cl::String("m_csVideoFilename", "Video Filename", "", kTextSize, &VideoEntity::m_csVideoFilename));
    pVarList->Add(VisVariable_cl::Int("m_iTexWidth", "Texture width", "512", &VideoEntity::m_iTexWidth));
    pVarList->Add(VisVariable_cl::Int("m_iTexHeight", "Texture height", "512", &VideoEntity::m_iTexHeight));
    pVarList->Add(VisVariable_cl::Bool("m_bLooping", "Looping", "TRUE", &VideoEntity::m_bLooping));
    pVarList->Add(
        VisVariable_cl::Bool("m_bStartImmediately", "Start immediately", "FALSE", &VideoEntity::m_bStartImmediately));
    pVarList->Add(VisVariable_cl::Bool("m_bMuted", "Disable Sound", "FALSE", &VideoEntity::m_bMuted));
    pVarList->Add(VisVariable_cl::Bool("m_bStayPaused", "Currently paused", "FALSE", &VideoEntity::m_bStayPaused));
    pVarList->Add(
        VisVariable_cl::Float("m_fCurrentPos", "Start position in seconds", "0.0", &VideoEntity::m_fCurrentPos));
}

VideoEntity::VideoEntity() = default;

VideoEntity::~VideoEntity() = default;

void VideoEntity::InitFunction() {
    BaseEntity::InitFunction();
    m_surfaces.clear();
    // The static-mesh resources are the models of the scene's static objects, each taken once.
    VisWorld_cl& world = Vision::GetWorld();
    std::vector<VisModel_cl*> models;
    for (int i = 0; i < world.GetStaticMeshInstanceCount(); ++i) {
        VisModel_cl* pModel = world.GetStaticMeshInstance(i)->GetModel();
        // Several instances can share one model. Without this test, a model placed three times
        // would enter its surfaces three times.
        if (!pModel || std::find(models.begin(), models.end(), pModel) != models.end())
            continue;
        models.push_back(pModel);
        for (int s = 0; s < pModel->GetSurfaceCount(); ++s) {
            VisSurface_cl* pSurface = pModel->GetSurface(s);
            if (std::strcmp(pSurface->GetName(), m_csSurfaceName) != 0)
                continue;
            ReplacedSurface replaced;
            replaced.m_spSurface = pSurface;
            // The original texture is recorded here, before Start replaces it. Recording it in
            // Start would, on a second Start without a Stop, save the video's texture as the
            // original.
            replaced.m_bOriginalSet = pSurface->HasBaseTextureSet();
            replaced.m_spOriginal = pSurface->GetBaseTextureObject();
            m_surfaces.push_back(std::move(replaced));
        }
    }
    if (m_bStayPaused)
        m_bPaused = true;
    // The player renders to a texture, because Start hands that texture to the surfaces. It is
    // created even when nothing starts yet, so a later Start only has to play it.
    m_spVideo = VideoManager::GetInstance()->CreateVideo(m_csVideoFilename, m_bLooping, true, m_bMuted, m_iTexWidth,
                                                         m_iTexHeight, false);
    if (!m_spVideo)
        m_bFailed = true;
    else if (m_bStartImmediately)
        m_bFailed = !Start();
    else
        m_bFailed = false;
}

// Stop comes first: the surfaces belong to shared models and would otherwise go on pointing at the
// video texture after this entity has shut down.
void VideoEntity::DeInitFunction() {
    Stop();
    BaseEntity::DeInitFunction();
}

void VideoEntity::ThinkFunction() {
    if (!m_spVideo)
        return;
    // Pause switches thinking off before it pauses the player, so a paused player seen here was
    // not paused through this entity. It is taken as ended, and Stop restores the surfaces.
    if (m_spVideo->IsPaused())
        Stop();
    else
        m_fCurrentPos = m_spVideo->GetPosition();
}

bool VideoEntity::Start() {
    if (!m_spVideo)
        return false;
    for (ReplacedSurface& replaced : m_surfaces)
        replaced.m_spSurface->SetBaseTexture(m_spVideo->GetTexture());
    SetThinkFunctionStatus(true);
    // InitFunction may have set this flag for m_bStayPaused. It has to be cleared before the Pause
    // call below, which returns at once when the flag is set.
    m_bPaused = false;
    VideoManager* pManager = VideoManager::GetInstance();
    // A paused entity stays in the list, so resuming through Start may find it there already. A
    // second entry would update the player twice per scene update, and RemoveVideoEntity erases
    // just one.
    bool listed = false;
    for (const VSmartPtr<VideoEntity>& spEntity : pManager->GetVideoEntities())
        listed = listed || spEntity.GetPtr() == this;
    if (!listed)
        pManager->AddVideoEntity(this);
    if (!m_spVideo->Play(m_fCurrentPos))
        return false;
    // Playing first and pausing right after brings the player to the start position. The position
    // is copied by hand because ThinkFunction no longer runs once paused.
    if (m_bStayPaused) {
        m_fCurrentPos = m_spVideo->GetPosition();
        Pause();
    }
    return true;
}

bool VideoEntity::Pause() {
    if (m_bPaused)
        return false;
    SetThinkFunctionStatus(false);
    m_bPaused = true;
    return m_spVideo ? m_spVideo->Pause() : false;
}

bool VideoEntity::Stop() {
    SetThinkFunctionStatus(false);
    // The next Start begins at zero, unlike after Pause, which keeps the position.
    m_fCurrentPos = 0.0f;
    const bool result = m_spVideo ? m_spVideo->Stop() : false;
    m_bPaused = false;
    m_bStayPaused = false;
    // A surface that had no texture of its own gets null back, not the texture object read in
    // InitFunction, so its earlier state returns.
    for (ReplacedSurface& replaced : m_surfaces)
        replaced.m_spSurface->SetBaseTexture(replaced.m_bOriginalSet ? replaced.m_spOriginal.GetPtr() : nullptr);
    // The list holds a counted reference to this entity, so leaving it comes last and no member is
    // used afterwards.
    if (VideoManager::HasInstance())
        VideoManager::GetInstance()->RemoveVideoEntity(this);
    return result;
}

namespace {

// An archive text cut to its 64-byte field; false when the archive cannot hold it.
bool ReadText(VArchive& ar, std::string& text) {
    ar >> text;
    if (ar.IsError())
        return false;
    // A text of 100 characters is cut to 63, which leaves one byte of the field for the
    // terminator.
    if (text.size() > static_cast<size_t>(VideoEntity::kTextSize - 1))
        text.resize(VideoEntity::kTextSize - 1);
    // Cuts at an embedded zero as well, so size() equals the C string length and the copies in
    // Serialize end with the terminator.
    text.resize(std::strlen(text.c_str()));
    return true;
}

} // namespace

void VideoEntity::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        BaseEntity::Serialize(ar);
        ar << static_cast<int32_t>(kArchiveVersion);
        ar << m_csVideoFilename;
        ar << m_csSurfaceName;
        // Flags travel as 32-bit 0 or 1. The loading branch reads the same widths in the same
        // order, so a new field needs a change in both.
        ar << static_cast<int32_t>(m_bLooping ? 1 : 0) << static_cast<int32_t>(m_bStartImmediately ? 1 : 0)
           << static_cast<int32_t>(m_bMuted ? 1 : 0);
        ar << m_fCurrentPos;
        ar << static_cast<int32_t>(m_iTexWidth) << static_cast<int32_t>(m_iTexHeight);
        ar << static_cast<int32_t>(m_bStayPaused ? 1 : 0);
        ar << VArchive::kEndMarker;
        return;
    }

    BaseEntity::Serialize(ar);
    int32_t version = 0;
    ar >> version;
    // With a version of zero or less no record is read and the fields keep their values; only the
    // marker follows.
    if (version > 0) {
        std::string fileName, surfaceName;
        int32_t looping = 0, startImmediately = 0, muted = 0, width = 0, height = 0, stayPaused = 0;
        float position = 0.0f;
        // Everything is read into locals first, so a failed record leaves this class's own fields
        // as they were.
        const bool textsRead = ReadText(ar, fileName) && ReadText(ar, surfaceName);
        ar >> looping >> startImmediately >> muted >> position >> width >> height >> stayPaused;
        // A save game is outside input: a record that does not fit in the archive fails the load.
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, textsRead && !ar.IsError(),
                             "VideoEntity '%s': the stored record cannot be read (%s); the load fails.", GetObjectKey(),
                             ar.GetErrorText()))
            return;
        std::memcpy(m_csVideoFilename, fileName.c_str(), fileName.size() + 1);
        std::memcpy(m_csSurfaceName, surfaceName.c_str(), surfaceName.size() + 1);
        m_bLooping = looping != 0;
        m_bStartImmediately = startImmediately != 0;
        m_bMuted = muted != 0;
        m_fCurrentPos = position;
        m_iTexWidth = width;
        m_iTexHeight = height;
        m_bStayPaused = stayPaused != 0;
    }
    int32_t marker = 0;
    ar >> marker;
}

} // namespace QL
