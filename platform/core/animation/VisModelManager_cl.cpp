/*
 * Turns a file name into a shared model: the file is opened to get its resolved name, the cache is
 * searched by that name, and only a miss is read and built. A failed read leaves the cache
 * untouched, so a later call tries again. Callers get a raw pointer, and must take their own
 * reference to keep the model through a purge.
 */
#include <platform/core/animation/VisModelManager_cl.h>

#include <platform/base/VFileStream.h>
#include <platform/core/animation/VisAnimFileLoader_cl.h>

// Allocated on first use and never deleted, so static destruction at exit does not release the
// cached models.
VisModelManager_cl& VisModelManager_cl::GlobalManager() {
    static VisModelManager_cl* pManager = new VisModelManager_cl();
    return *pManager;
}

VisModel_cl* VisModelManager_cl::LoadModel(const char* file) {
    std::string resolved;
    IVFileInStream* stream = VisAnimFileLoader_cl::Open(file, resolved);
    if (!stream) {
        VisAnimFileLoader_cl::LogFailure("Model", file, "file not found");
        return nullptr;
    }
    auto cached = m_models.find(resolved);
    if (cached != m_models.end()) {
        // A hit skips ReadAndClose, so the stream has to be closed here.
        stream->Close();
        return cached->second;
    }
    VisGltfReader_cl::Content content;
    std::string error;
    if (!VisAnimFileLoader_cl::ReadAndClose(stream, content, error)) {
        VisAnimFileLoader_cl::LogFailure("Model", file, error);
        return nullptr;
    }
    VisAnimFileLoader_cl::LogWarnings(file, content.m_warnings);
    VSmartPtr<VisModel_cl> model = new VisModel_cl(resolved);
    model->SetSkeleton(content.m_spSkeleton);
    model->SetMeshData(std::move(content.m_mesh));
    model->SetBoundingBoxes(content.m_boundingBox, content.m_collisionBox);
    if (!content.m_sequences.empty()) {
        VisAnimSequenceSet_cl* own = new VisAnimSequenceSet_cl(resolved);
        for (VisSkeletalAnimSequence_cl* sequence : content.m_sequences)
            own->AddSequence(sequence);
        model->GetSequenceSetCollection()->Add(own);
    }
    m_models[resolved] = model;
    return model;
}

void VisModelManager_cl::PurgeUnused() {
    // A count of 1 is the map's own reference. erase returns the next iterator, which keeps the
    // loop valid after a removal.
    for (auto it = m_models.begin(); it != m_models.end();)
        it = it->second->GetRefCount() == 1 ? m_models.erase(it) : std::next(it);
}
