// ".v" archives (zip archives under another extension) mounted through the file layer.
#include "fuzz/ArchiveFuzzSupport.h"

TL_FUZZ_TARGET(varchive) {
    tlfuzz::MountArchive(data, size, ".v");
    return 0;
}

TL_FUZZ_SEEDS(varchive) { return tlfuzz::ArchiveSeeds(); }
