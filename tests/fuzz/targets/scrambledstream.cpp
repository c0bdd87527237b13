// ScrambledInStream over a profile file, read the way the XML loader reads it.
#include "fuzz/FuzzTarget.h"

#include "settings/profile/ScrambledInStream.h"
#include "settings/profile/ScrambledOutStream.h"

#include <platform/base/VMemoryInStream.h>
#include <platform/base/VMemoryOutStream.h>
#include <platform/base/XMLHelper.h>

#include <cstdlib>

TL_FUZZ_TARGET(scrambledstream) {
    {
        // The first pass asks for the size and reads everything in one call; the second lets the
        // XML helper do the reading.
        QL::ScrambledInStream stream(new VMemoryInStream(data, size));
        const int64_t length = stream.GetSize();
        if (length < 0)
            std::abort();
        // The extra byte keeps the buffer non-empty for a length of 0 and leaves a terminating
        // zero after the content.
        std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
        stream.Read(buffer.data(), static_cast<size_t>(length));
    }
    // A new stream over the same input is needed, since the first one has already been read to its
    // end.
    QL::ScrambledInStream stream(new VMemoryInStream(data, size));
    TiXmlDocument doc;
    XMLHelper::LoadWholeDocument(doc, &stream);
    return 0;
}

// The profile fixtures, scrambled as the store writes them.
TL_FUZZ_SEEDS(scrambledstream) {
    std::vector<std::string> seeds;
    for (const char* file :
         {"tests/fixtures/profiles/version11.profile.cfg", "tests/fixtures/controls/calibrated.profile.cfg"}) {
        const std::string text = tlfuzz::ReadSourceFile(file);
        std::vector<uint8_t> bytes;
        auto* stream = new QL::ScrambledOutStream(new VMemoryOutStream(bytes), 17);
        stream->Write(text.data(), text.size());
        stream->Close();
        // The bytes are copied only after Close, when the stream has finished writing to them.
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}
