/*
 * Keeps windows, icons and window classes as plain records in memory, with handles that are
 * numbers used as map keys. Windows and icons share one structure and its mutex; classes have
 * their own map and mutex. The public functions take the lock themselves and the mutexes are not
 * recursive, so a function must not call another one while holding the same lock. CreateWindowA
 * first looks up the class, then adds a record and sets its title.
 */
#include <platform/windows/Window.h>

#include <platform/windows/Handles.h>

#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Windows {
    std::mutex mutex;
    std::map<ULONG_PTR, WindowRecord> records;
    // Windows and icons draw from this one counter, so their values never coincide. It moves by 4
    // before use, which makes the first handle 0x10004.
    ULONG_PTR lastValue = 0x10000;
    std::map<int, ULONG_PTR> iconsById; // loaded icons are shared and live as long as the process
    // The reverse of iconsById; LoadIconA fills both under one lock so that they agree.
    std::map<ULONG_PTR, int> idsByIcon;
};

Windows& GetWindows() {
    static Windows* windows = new Windows; // never destroyed: handles stay valid during exit
    return *windows;
}

// The caller must hold the mutex, and the pointer is good only as long as it does, since another
// thread may erase the record. An unknown handle sets the last error.
WindowRecord* FindRecord(Windows& windows, HWND window) {
    auto it = windows.records.find(reinterpret_cast<ULONG_PTR>(window));
    if (it == windows.records.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return &it->second;
}

// Needs the mutex held. 0 stands for no icon, which is unambiguous because LoadIconA refuses id 0.
int IconIdLocked(Windows& windows, HICON icon) {
    auto it = windows.idsByIcon.find(reinterpret_cast<ULONG_PTR>(icon));
    return it == windows.idsByIcon.end() ? 0 : it->second;
}

HICON IconOfIdLocked(Windows& windows, int id) {
    auto it = windows.iconsById.find(id);
    return it == windows.iconsById.end() ? nullptr : reinterpret_cast<HICON>(it->second);
}

} // namespace

HWND CreateWindowRecord() {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    windows.lastValue += 4;
    windows.records[windows.lastValue] = WindowRecord();
    return reinterpret_cast<HWND>(windows.lastValue);
}

void DestroyWindowRecord(HWND window) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    windows.records.erase(reinterpret_cast<ULONG_PTR>(window));
}

// Hands out a copy, so the caller can read it without the lock while other threads change the
// window.
bool GetWindowRecord(HWND window, WindowRecord& record) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    WindowRecord* found = FindRecord(windows, window);
    if (!found)
        return false;
    record = *found;
    return true;
}

HICON LoadIconA(HINSTANCE module, LPCSTR iconName) {
    int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(iconName));
    // Accepts only numeric resources of the main module, where the name pointer is really a small
    // number. The id computed above is used only after this check.
    if (module != GetModuleHandleA(nullptr) || !IS_INTRESOURCE(iconName) || id == 0) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    // Loading the same id again returns the same handle, so callers can compare handles.
    if (HICON icon = IconOfIdLocked(windows, id))
        return icon;
    windows.lastValue += 4;
    windows.iconsById[id] = windows.lastValue;
    windows.idsByIcon[windows.lastValue] = id;
    return reinterpret_cast<HICON>(windows.lastValue);
}

int GetIconResourceId(HICON icon) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    return IconIdLocked(windows, icon);
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    WindowRecord* record = FindRecord(windows, window);
    if (!record)
        return FALSE;
    record->title = text ? text : "";
    return TRUE;
}

// Handles WM_SETICON alone; other messages return 0 and do not reach the window procedure of the
// class.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    WindowRecord* record = FindRecord(windows, window);
    if (!record || message != WM_SETICON || (wParam != ICON_SMALL && wParam != ICON_BIG))
        return 0;
    int& slot = wParam == ICON_SMALL ? record->smallIconId : record->bigIconId;
    // Read before the slot is overwritten, because the message returns the icon it replaces. An
    // empty slot holds 0, which finds no icon and gives null.
    HICON previous = IconOfIdLocked(windows, slot);
    // A null or unknown icon becomes 0 and so clears the slot.
    slot = IconIdLocked(windows, reinterpret_cast<HICON>(lParam));
    return reinterpret_cast<LRESULT>(previous);
}

BOOL ShowWindow(HWND window, int showCommand) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    WindowRecord* record = FindRecord(windows, window);
    if (!record)
        return FALSE;
    // The result tells of the state before the call: showing a hidden window returns FALSE, hiding
    // it again returns TRUE.
    BOOL wasVisible = record->showCommand != SW_HIDE ? TRUE : FALSE;
    record->showCommand = showCommand;
    return wasVisible;
}

namespace {

std::mutex& ClassMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold ClassMutex for as long as they use the map or an iterator into it.
std::map<std::string, WindowClassRecord>& Classes() {
    static std::map<std::string, WindowClassRecord> classes;
    return classes;
}

} // namespace

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

HGDIOBJ GetStockObject(int object) {
    // The high bit keeps the result non-null even for object 0; object 4 gives 0x80000004.
    return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x80000000u | static_cast<unsigned>(object)));
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName)
        return 0;
    std::lock_guard<std::mutex> lock(ClassMutex());
    // emplace leaves an existing entry alone, so registering a name twice returns 0 and keeps the
    // first record.
    auto inserted =
        Classes().emplace(windowClass->lpszClassName,
                          WindowClassRecord{windowClass->style, windowClass->lpfnWndProc, windowClass->hbrBackground});
    return inserted.second ? static_cast<ATOM>(Classes().size()) : 0;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    if (!className)
        return FALSE;
    std::lock_guard<std::mutex> lock(ClassMutex());
    return Classes().erase(className) ? TRUE : FALSE;
}

bool GetWindowClassRecord(const char* className, WindowClassRecord& record) {
    std::lock_guard<std::mutex> lock(ClassMutex());
    auto it = className ? Classes().find(className) : Classes().end();
    if (it == Classes().end())
        return false;
    record = it->second;
    return true;
}

HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD, int, int, int, int, HWND, void*, HINSTANCE, LPVOID) {
    WindowClassRecord record;
    // The class lock is released again before the window lock is taken, so the two are never held
    // together here.
    if (!GetWindowClassRecord(className, record))
        return nullptr;
    HWND window = CreateWindowRecord();
    SetWindowTextA(window, windowName ? windowName : "");
    return window;
}

BOOL DestroyWindow(HWND window) {
    WindowRecord record;
    // Serves as the existence test and sets the last error for an unknown handle, which
    // DestroyWindowRecord would ignore silently.
    if (!GetWindowRecord(window, record))
        return FALSE;
    DestroyWindowRecord(window);
    return TRUE;
}

int MultiByteToWideChar(UINT, DWORD, LPCSTR text, int length, LPWSTR wide, int cchWideChar) {
    if (!text)
        return 0;
    // A negative length means zero-terminated text, and the terminator is counted and copied:
    // "abc" with -1 gives 4. With length 3 the result is 3 and no terminator is added.
    const size_t count = length < 0 ? std::strlen(text) + 1 : static_cast<size_t>(length);
    // A size of 0 asks for the space needed, and nothing is written.
    if (cchWideChar == 0)
        return static_cast<int>(count);
    // Text that does not fit is refused as a whole, with nothing written.
    if (!wide || static_cast<size_t>(cchWideChar) < count)
        return 0;
    // Each byte becomes one wide character of the same value. Going through unsigned char prevents
    // sign extension: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (size_t i = 0; i < count; ++i)
        wide[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
    return static_cast<int>(count);
}
