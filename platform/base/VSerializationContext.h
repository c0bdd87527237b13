#pragma once

class VArchive;

// What an object learns when the archive that read it has finished loading.
struct VSerializationContext {
    VArchive* m_pArchive = nullptr;
};
