/*
 * Maps the Windows registry calls onto RegistryStore. An opened key is a number that leads,
 * through one table under a mutex, to the key's path parts and a cached snapshot of its file.
 * Opening resolves a handle to its parts, appends the subkey and adds a new entry; queries go
 * through the snapshot, while writes go straight to the store. HKEY_CURRENT_USER is not in the
 * table: it stands for an empty path and needs neither opening nor closing.
 */
#include <platform/windows/Registry.h>

#include <platform/windows/RegistryStore.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

const ULONG_PTR kCurrentUser = 0x80000001u;

struct OpenKey {
    std::vector<std::string> parts;
    RegistryStore::Snapshot snapshot; // the file is parsed once while it is unchanged
};

struct OpenKeys {
    std::mutex mutex;
    std::map<ULONG_PTR, OpenKey> keys;
    ULONG_PTR lastValue = 0;
};

OpenKeys& GetOpenKeys() {
    static OpenKeys* keys = new OpenKeys; // never destroyed: keys may be closed from exit handlers
    return *keys;
}

// Copies the parts out, so callers work on files without holding the table's mutex and are
// unaffected if another thread closes the key meanwhile.
bool LookupKey(HKEY key, std::vector<std::string>& parts) {
    ULONG_PTR value = reinterpret_cast<ULONG_PTR>(key);
    if (value == kCurrentUser) {
        parts.clear();
        return true;
    }
    OpenKeys& open = GetOpenKeys();
    std::lock_guard<std::mutex> lock(open.mutex);
    auto it = open.keys.find(value);
    if (it == open.keys.end())
        return false;
    parts = it->second.parts;
    return true;
}

// The value as the key's file holds it now; false when the key is not open or has no such value.
bool FindOpenValue(HKEY key, const std::string& name, std::string& data, bool& known) {
    ULONG_PTR value = reinterpret_cast<ULONG_PTR>(key);
    known = true;
    if (value == kCurrentUser)
        return RegistryStore::FindValue({}, name, data);
    OpenKeys& open = GetOpenKeys();
    // Held during the refresh too, because the snapshot lives in the table and is changed in
    // place.
    std::lock_guard<std::mutex> lock(open.mutex);
    auto it = open.keys.find(value);
    if (it == open.keys.end()) {
        known = false;
        return false;
    }
    RegistryStore::Refresh(it->second.parts, it->second.snapshot);
    return it->second.snapshot.Find(name, data);
}

HKEY AddKey(std::vector<std::string> parts) {
    OpenKeys& open = GetOpenKeys();
    std::lock_guard<std::mutex> lock(open.mutex);
    // Handles run 4, 8, 12 and so on, so none is null at the start or equal to the odd value of
    // HKEY_CURRENT_USER. Opening one key twice gives two entries that are closed separately.
    open.lastValue += 4;
    open.keys[open.lastValue].parts = std::move(parts);
    return reinterpret_cast<HKEY>(open.lastValue);
}

LONG OpenKey(HKEY key, LPCSTR subKey, PHKEY result, bool create) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::string> parts;
    if (!LookupKey(key, parts))
        return ERROR_INVALID_HANDLE;
    // No new entry is made here: the caller gets the same handle back, and a single RegCloseKey
    // ends both uses.
    if (!subKey || !*subKey) {
        *result = key;
        return ERROR_SUCCESS;
    }
    // The subkey is appended to the parent's parts: SOFTWARE\A opened with "B\C" gives SOFTWARE,
    // A, B, C.
    if (!RegistryStore::SplitKeyPath(subKey, parts))
        return ERROR_BAD_PATHNAME;
    if (create) {
        if (!RegistryStore::CreateKey(parts))
            return ERROR_ACCESS_DENIED;
    } else if (!RegistryStore::KeyExists(parts)) {
        return ERROR_FILE_NOT_FOUND;
    }
    *result = AddKey(std::move(parts));
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return OpenKey(key, subKey, result, false); }

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return OpenKey(key, subKey, result, true); }

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (reserved || (data && !size))
        return ERROR_INVALID_PARAMETER;
    std::string value;
    bool known = false;
    if (!FindOpenValue(key, valueName ? valueName : "", value, known))
        return known ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
    if (type)
        *type = REG_SZ;
    // The terminating zero counts: "abc" needs 4 bytes, so a buffer of 3 gets ERROR_MORE_DATA and
    // a size of 4. With null data the same size is reported as a success.
    const DWORD needed = static_cast<DWORD>(value.size() + 1);
    if (data) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value.data(), value.size());
        data[value.size()] = 0;
    }
    if (size)
        *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    (void)reserved;
    if (type != REG_SZ || (!data && size))
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> parts;
    if (!LookupKey(key, parts))
        return ERROR_INVALID_HANDLE;
    std::string text;
    if (data) {
        // The stored text has no terminator, since the query adds one: "ab" passed with size 3 is
        // stored as 2 characters. Null data with size 0 stores an empty string.
        const void* zero = std::memchr(data, 0, size);
        size_t length = zero ? static_cast<size_t>(static_cast<const BYTE*>(zero) - data) : size;
        text.assign(reinterpret_cast<const char*>(data), length);
    }
    if (!RegistryStore::WriteValue(parts, valueName ? valueName : "", text))
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    ULONG_PTR value = reinterpret_cast<ULONG_PTR>(key);
    if (value == kCurrentUser)
        return ERROR_SUCCESS;
    OpenKeys& open = GetOpenKeys();
    std::lock_guard<std::mutex> lock(open.mutex);
    return open.keys.erase(value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
