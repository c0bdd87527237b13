// Zip archives mounted as data directories through the file layer.
#include "fuzz/ArchiveFuzzSupport.h"

TL_FUZZ_TARGET(zip) {
    tlfuzz::MountArchive(data, size, ".zip");
    return 0;
}

TL_FUZZ_SEEDS(zip) { return tlfuzz::ArchiveSeeds(); }
