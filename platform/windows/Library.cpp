/*
 * Maps the Windows library calls onto dlopen, dlsym and dlclose. Successful loads are counted per
 * dlopen handle, and lookups and frees accept only handles with a count, so an unknown value
 * yields an error and never reaches the dynamic linker. The executable itself is represented by a
 * fixed pseudo handle that is not in the counts.
 */
#include <platform/windows/Library.h>

#include <platform/windows/Handles.h>

#include <map>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <strings.h>

namespace {

const ULONG_PTR kExecutableModule = 0x00400000u; // the customary base of a Windows executable

const std::pair<const char*, const char*> kLibraryNames[] = {
    {"openal32.dll", "libopenal.so.1"},
};

struct Loaded {
    std::mutex mutex;
    std::map<void*, int> counts; // dlopen handles and how often each was loaded
};

Loaded& GetLoaded() {
    static Loaded* loaded = new Loaded; // never destroyed: libraries may be freed during exit
    return *loaded;
}

bool EndsWithDll(const std::string& name) {
    return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0;
}

} // namespace

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    // Only the executable can be asked for; a named module is reported as not found, even if it is
    // loaded.
    if (moduleName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(kExecutableModule);
}

HMODULE LoadLibraryA(LPCSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string name = fileName;
    // Names ending in .dll load only through the table, compared without case against the whole
    // string, so "OpenAL32.DLL" is found but the same name with a folder in front is not. Other
    // names go to dlopen unchanged.
    if (EndsWithDll(name)) {
        const char* linuxName = nullptr;
        for (const auto& [windowsName, mapped] : kLibraryNames)
            if (strcasecmp(windowsName, fileName) == 0)
                linuxName = mapped;
        if (!linuxName) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        name = linuxName;
    }
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Loaded& loaded = GetLoaded();
    std::lock_guard<std::mutex> lock(loaded.mutex);
    // Loading the same library again returns the same dlopen handle, so its count rises to 2 and
    // two frees are needed.
    ++loaded.counts[library];
    return static_cast<HMODULE>(library);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!procName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // For the executable's pseudo handle the search covers the global symbol scope. Libraries
    // opened above with RTLD_LOCAL do not add to it and need their own handle.
    void* library = RTLD_DEFAULT;
    if (reinterpret_cast<ULONG_PTR>(module) != kExecutableModule) {
        Loaded& loaded = GetLoaded();
        std::lock_guard<std::mutex> lock(loaded.mutex);
        if (!loaded.counts.count(module)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        library = module;
    }
    void* address = dlsym(library, procName);
    if (!address) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module) {
    Loaded& loaded = GetLoaded();
    std::lock_guard<std::mutex> lock(loaded.mutex);
    auto it = loaded.counts.find(module);
    // The executable's pseudo handle ends up here too, as it was never counted.
    if (it == loaded.counts.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Each counted load is matched by one dlclose; once the count reaches 0 the handle is
    // forgotten and later calls reject it.
    if (--it->second == 0)
        loaded.counts.erase(it);
    dlclose(module);
    return TRUE;
}
