// The sound library (XMLData\sounds.xml), read by SoundLibrary::Load as the sound system reads it.
#include "fuzz/GameFuzzSupport.h"

#include "media/sound/SoundLibrary.h"
#include "media/sound/SoundSystem.h"

TL_FUZZ_TARGET(soundlibrary) {
    static const std::string folder = tlfuzz::MakeTempDir("soundlibrary");
    tlfuzz::MountedFile file(folder, "XMLData/sounds.xml", data, size);
    QL::SoundLibrary library(QL::SoundSystem::kLibraryFile);
    // Every set is combined with every group, 24 picks in all, so names the input lacks are tried
    // as well. FindSet needs no null check here, because the record was just picked from that same
    // set.
    for (const char* set : {QL::SoundSystem::kDefaultSet, "SET_A", "SET_B", "SOUND_SET_MUSIC"})
        for (const char* group : {"FLAGS", "ONE", "TWO", "MUSIC_GROUP", "DUPLICATE", "EMPTY"})
            if (QL::SoundRecord* record = library.PickSound(set, group))
                library.FindSet(set)->GetFileName(*record);
    return 0;
}
