/*
 * Fills a table of OpenAL functions from a library loaded at run time, and answers for each slot
 * its address and name. The entry point macro is expanded once for the names, once for the lookup
 * and once for the resolving, so all three follow the same slot order. The library handle is
 * shared by the whole process.
 */
#include "media/sound/OpenALFunctionTable.h"

#include <platform/windows/Debug.h>
#include <platform/windows/Library.h>

#include <string>

namespace QL {

namespace {

HMODULE g_library = nullptr;

const char* const kSlotNames[] = {
#define TL_OPENAL_NAME(type, name) #name,
    TL_OPENAL_ENTRY_POINTS(TL_OPENAL_NAME)
#undef TL_OPENAL_NAME
};
// Stops the build when the macro list and the declared slot count differ, since GetSlotName checks
// its index against that count.
static_assert(sizeof(kSlotNames) / sizeof(kSlotNames[0]) == OpenALFunctionTable::kSlotCount);

} // namespace

// Each expansion compares the index with a running counter, so a negative or too large index
// matches nothing and falls through to null.
const void* OpenALFunctionTable::GetSlot(int index) const {
    int slot = 0;
#define TL_OPENAL_GET(type, name)                                                                                      \
    if (slot++ == index)                                                                                               \
        return reinterpret_cast<const void*>(name);
    TL_OPENAL_ENTRY_POINTS(TL_OPENAL_GET)
#undef TL_OPENAL_GET
    return nullptr;
}

const char* OpenALFunctionTable::GetSlotName(int index) {
    return index >= 0 && index < kSlotCount ? kSlotNames[index] : nullptr;
}

bool LoadOpenAL(const char* libraryName, OpenALFunctionTable* table) {
    if (!table)
        return false;
    // One handle at a time: keeping a second would lose the dynamic linker's reference to the first.
    UnloadOpenAL();
    g_library = LoadLibraryA(libraryName ? libraryName : "openal32.dll");
    if (!g_library)
        return false;
    *table = OpenALFunctionTable();
// The name is both the table member and the exported symbol looked up. The step through a plain
// function pointer avoids compiler warnings about casting between unrelated function types.
#define TL_OPENAL_RESOLVE(type, name)                                                                                  \
    table->name = reinterpret_cast<type>(reinterpret_cast<void (*)()>(GetProcAddress(g_library, #name)));              \
    if (!table->name) {                                                                                                \
        OutputDebugStringA((std::string("Failed to retrieve '") + #name + "' function address\n").c_str());            \
        return false;                                                                                                  \
    }
    TL_OPENAL_ENTRY_POINTS(TL_OPENAL_RESOLVE)
#undef TL_OPENAL_RESOLVE
    return true;
}

void UnloadOpenAL() {
    if (!g_library)
        return;
    FreeLibrary(g_library);
    g_library = nullptr;
}

} // namespace QL
