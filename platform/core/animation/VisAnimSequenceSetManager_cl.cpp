/*
 * Loads each sequence set file once and answers later requests from a cache keyed by the path that
 * opening the file resolves to. A failed load leaves the cache as it was, so the next request
 * tries again.
 */
#include <platform/core/animation/VisAnimSequenceSetManager_cl.h>

#include <platform/base/VFileStream.h>
#include <platform/core/animation/VisAnimFileLoader_cl.h>

VisAnimSequenceSet_cl* VisAnimSequenceSetManager_cl::LoadAnimSequenceSet(const char* file) {
    std::string resolved;
    IVFileInStream* stream = VisAnimFileLoader_cl::Open(file, resolved);
    if (!stream) {
        VisAnimFileLoader_cl::LogFailure("Animation sequence set", file, "file not found");
        return nullptr;
    }
    auto cached = m_sets.find(resolved);
    if (cached != m_sets.end()) {
        // The key is known only after opening, so a cache hit still holds an open stream to close.
        stream->Close();
        return cached->second;
    }
    VisGltfReader_cl::Content content;
    std::string error;
    if (!VisAnimFileLoader_cl::ReadAndClose(stream, content, error)) {
        VisAnimFileLoader_cl::LogFailure("Animation sequence set", file, error);
        return nullptr;
    }
    VisAnimFileLoader_cl::LogWarnings(file, content.m_warnings);
    VSmartPtr<VisAnimSequenceSet_cl> set = new VisAnimSequenceSet_cl(resolved);
    for (VisSkeletalAnimSequence_cl* sequence : content.m_sequences)
        set->AddSequence(sequence);
    m_sets[resolved] = set;
    return set;
}

void VisAnimSequenceSetManager_cl::PurgeUnused() {
    // A count of 1 means that the map holds the last reference. Erasing yields the next iterator,
    // so the loop header does not advance.
    for (auto it = m_sets.begin(); it != m_sets.end();)
        it = it->second->GetRefCount() == 1 ? m_sets.erase(it) : std::next(it);
}
