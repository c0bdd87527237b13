// The profile file through ProfileStore::Load, plain and scrambled (the seeds scramble the fixtures).
#include "fuzz/GameFuzzSupport.h"

#include "settings/profile/ScrambledOutStream.h"

#include <platform/base/VMemoryOutStream.h>

TL_FUZZ_TARGET(profile) {
    tlfuzz::UserFolderScope user;
    // The user folder scope has to exist first, because the path of the profile file comes from
    // it.
    tlfuzz::WriteFile(tlfuzz::UserFolderScope::BasePath(QL::ProfileStore::kFileName), data, size);
    QL::ProfileStore* store = QL::ProfileStore::GetInstance();
    // User ids are read back only after a successful load, so the value lookups use the ids the
    // input itself defined.
    if (store->Load()) {
        for (int32_t id : store->GetUserIds())
            store->GetUserValue(id, "data", "nick");
    }
    return 0;
}

TL_FUZZ_SEEDS(profile) {
    std::vector<std::string> seeds;
    for (const char* file :
         {"tests/fixtures/profiles/version10.profile.cfg", "tests/fixtures/profiles/version11.profile.cfg",
          "tests/fixtures/controls/calibrated.profile.cfg"}) {
        const std::string text = tlfuzz::ReadSourceFile(file);
        std::vector<uint8_t> bytes;
        // The fixtures are plain text; writing them through the scrambling stream gives the other
        // form of the file. The bytes are taken over only after Close.
        auto* stream = new QL::ScrambledOutStream(new VMemoryOutStream(bytes), 17);
        stream->Write(text.data(), text.size());
        stream->Close();
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}
