// XMLHelper's loads, as every XML reader of the game calls them.
#include "fuzz/FuzzTarget.h"

#include <platform/base/VMemoryInStream.h>
#include <platform/base/XMLHelper.h>

TL_FUZZ_TARGET(xml) {
    // Each encoding gets its own document and stream, because a load fills the one and uses up the
    // other. The same holds for the whole-document load below.
    for (TiXmlEncoding encoding : {TIXML_DEFAULT_ENCODING, TIXML_ENCODING_UTF8}) {
        TiXmlDocument doc;
        VMemoryInStream* stream = new VMemoryInStream(data, size);
        XMLHelper::LoadDocument(doc, stream, encoding);
        stream->Close();
    }
    TiXmlDocument whole;
    VMemoryInStream* stream = new VMemoryInStream(data, size);
    XMLHelper::LoadWholeDocument(whole, stream);
    stream->Close();
    return 0;
}
