/*
 * Keeps one macro list of OpenAL functions from which the table's members, the slot names, the
 * slot lookup and the run-time resolving are all generated. Each entry pairs a function pointer
 * type with a function name, and its place in the list is its slot number, from 0 for alEnable to
 * 64 for alcGetEnumValue. LoadOpenAL has to succeed before anything is called through a table, and
 * after UnloadOpenAL the addresses in it must no longer be used. To support another function, add
 * an entry to the list and raise the slot count with it.
 */
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

// The 65 OpenAL entry points that the device enumeration resolves by name, in slot order.
#define TL_OPENAL_ENTRY_POINTS(X)                                                                                      \
    X(LPALENABLE, alEnable)                                                                                            \
    X(LPALDISABLE, alDisable)                                                                                          \
    X(LPALISENABLED, alIsEnabled)                                                                                      \
    X(LPALGETBOOLEAN, alGetBoolean)                                                                                    \
    X(LPALGETINTEGER, alGetInteger)                                                                                    \
    X(LPALGETFLOAT, alGetFloat)                                                                                        \
    X(LPALGETDOUBLE, alGetDouble)                                                                                      \
    X(LPALGETBOOLEANV, alGetBooleanv)                                                                                  \
    X(LPALGETINTEGERV, alGetIntegerv)                                                                                  \
    X(LPALGETFLOATV, alGetFloatv)                                                                                      \
    X(LPALGETDOUBLEV, alGetDoublev)                                                                                    \
    X(LPALGETSTRING, alGetString)                                                                                      \
    X(LPALGETERROR, alGetError)                                                                                        \
    X(LPALISEXTENSIONPRESENT, alIsExtensionPresent)                                                                    \
    X(LPALGETPROCADDRESS, alGetProcAddress)                                                                            \
    X(LPALGETENUMVALUE, alGetEnumValue)                                                                                \
    X(LPALLISTENERI, alListeneri)                                                                                      \
    X(LPALLISTENERF, alListenerf)                                                                                      \
    X(LPALLISTENER3F, alListener3f)                                                                                    \
    X(LPALLISTENERFV, alListenerfv)                                                                                    \
    X(LPALGETLISTENERI, alGetListeneri)                                                                                \
    X(LPALGETLISTENERF, alGetListenerf)                                                                                \
    X(LPALGETLISTENER3F, alGetListener3f)                                                                              \
    X(LPALGETLISTENERFV, alGetListenerfv)                                                                              \
    X(LPALGENSOURCES, alGenSources)                                                                                    \
    X(LPALDELETESOURCES, alDeleteSources)                                                                              \
    X(LPALISSOURCE, alIsSource)                                                                                        \
    X(LPALSOURCEI, alSourcei)                                                                                          \
    X(LPALSOURCEF, alSourcef)                                                                                          \
    X(LPALSOURCE3F, alSource3f)                                                                                        \
    X(LPALSOURCEFV, alSourcefv)                                                                                        \
    X(LPALGETSOURCEI, alGetSourcei)                                                                                    \
    X(LPALGETSOURCEF, alGetSourcef)                                                                                    \
    X(LPALGETSOURCEFV, alGetSourcefv)                                                                                  \
    X(LPALSOURCEPLAYV, alSourcePlayv)                                                                                  \
    X(LPALSOURCESTOPV, alSourceStopv)                                                                                  \
    X(LPALSOURCEPLAY, alSourcePlay)                                                                                    \
    X(LPALSOURCEPAUSE, alSourcePause)                                                                                  \
    X(LPALSOURCESTOP, alSourceStop)                                                                                    \
    X(LPALGENBUFFERS, alGenBuffers)                                                                                    \
    X(LPALDELETEBUFFERS, alDeleteBuffers)                                                                              \
    X(LPALISBUFFER, alIsBuffer)                                                                                        \
    X(LPALBUFFERDATA, alBufferData)                                                                                    \
    X(LPALGETBUFFERI, alGetBufferi)                                                                                    \
    X(LPALGETBUFFERF, alGetBufferf)                                                                                    \
    X(LPALSOURCEQUEUEBUFFERS, alSourceQueueBuffers)                                                                    \
    X(LPALSOURCEUNQUEUEBUFFERS, alSourceUnqueueBuffers)                                                                \
    X(LPALDISTANCEMODEL, alDistanceModel)                                                                              \
    X(LPALDOPPLERFACTOR, alDopplerFactor)                                                                              \
    X(LPALDOPPLERVELOCITY, alDopplerVelocity)                                                                          \
    X(LPALCGETSTRING, alcGetString)                                                                                    \
    X(LPALCGETINTEGERV, alcGetIntegerv)                                                                                \
    X(LPALCOPENDEVICE, alcOpenDevice)                                                                                  \
    X(LPALCCLOSEDEVICE, alcCloseDevice)                                                                                \
    X(LPALCCREATECONTEXT, alcCreateContext)                                                                            \
    X(LPALCMAKECONTEXTCURRENT, alcMakeContextCurrent)                                                                  \
    X(LPALCPROCESSCONTEXT, alcProcessContext)                                                                          \
    X(LPALCGETCURRENTCONTEXT, alcGetCurrentContext)                                                                    \
    X(LPALCGETCONTEXTSDEVICE, alcGetContextsDevice)                                                                    \
    X(LPALCSUSPENDCONTEXT, alcSuspendContext)                                                                          \
    X(LPALCDESTROYCONTEXT, alcDestroyContext)                                                                          \
    X(LPALCGETERROR, alcGetError)                                                                                      \
    X(LPALCISEXTENSIONPRESENT, alcIsExtensionPresent)                                                                  \
    X(LPALCGETPROCADDRESS, alcGetProcAddress)                                                                          \
    X(LPALCGETENUMVALUE, alcGetEnumValue)

namespace QL {

// Entry points of an OpenAL library loaded at run time, each with the signature of its function.
struct OpenALFunctionTable {
    // Written by hand, not derived from the list, so it has to change together with it: a 66th
    // entry needs 66 here, or the static assertion beside the name table stops the build. Valid
    // slot numbers run from 0 to one less than this value. GetSlotName uses it as its bound, while
    // GetSlot simply runs out of entries. A caller that wants to visit the whole table should loop
    // up to this constant and not repeat the number.
    static constexpr int kSlotCount = 65;

// Turns one entry into one member, so the pair LPALENABLE and alEnable declares a pointer alEnable
// of type LPALENABLE. Inside the struct that member hides the global function of the same name
// from the OpenAL headers, which is why the bare name in GetSlot means the pointer. The null
// initialiser matters on a reload: LoadOpenAL assigns a fresh table before it resolves anything,
// so slots it does not reach are null and do not keep addresses from the library freed before.
#define TL_OPENAL_SLOT(type, name) type name = nullptr;
    // Resolving follows this order and stops at the first missing function. If alcGetString, slot
    // 50, is missing, slots 0 to 49 are set and 50 to 64 stay null, so a table from a failed load
    // must not be used for calls without checking the slot. An entry inserted in the middle moves
    // all later slot numbers up by one; appending at the end leaves the existing numbers as they
    // are. The list macro stays defined after the struct because the implementation expands it
    // again.
    TL_OPENAL_ENTRY_POINTS(TL_OPENAL_SLOT)
#undef TL_OPENAL_SLOT

    // The entry point in that slot as an untyped address (none when unresolved or outside the table).
    const void* GetSlot(int index) const;
    // Needs no table and no loaded library, since the names are fixed at compile time: 0 gives
    // "alEnable", 64 gives "alcGetEnumValue", and -1 or 65 gives null. The text is a string
    // literal, so it stays valid for the whole run and must not be freed. The same index works for
    // GetSlot, and the two answers together tell the cases apart: a name without an address is an
    // unresolved slot, while null from both means an index outside the table.
    static const char* GetSlotName(int index);
};

// Loads the library (by default "openal32.dll") and resolves every slot in order. Fails without a table, when the
// library cannot be loaded, or at the first missing entry point, which is reported on the debugger output; the
// slots resolved until then keep their values and the library stays loaded. One library handle is kept for the
// whole process: a second load frees the first.
bool LoadOpenAL(const char* libraryName, OpenALFunctionTable* table);
// Frees the kept library; nothing without one.
void UnloadOpenAL();

} // namespace QL
