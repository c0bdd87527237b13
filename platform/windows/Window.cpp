#include <platform/windows/Window.h>

#include <platform/windows/Handles.h>

#include <map>
#include <mutex>

namespace {

struct Windows {
    std::mutex mutex;
    std::map<ULONG_PTR, WindowRecord> records;
    ULONG_PTR lastValue = 0x10000;
    std::map<int, ULONG_PTR> iconsById; // loaded icons are shared and live as long as the process
    std::map<ULONG_PTR, int> idsByIcon;
};

Windows& GetWindows() {
    static Windows* windows = new Windows; // never destroyed: handles stay valid during exit
    return *windows;
}

WindowRecord* FindRecord(Windows& windows, HWND window) {
    auto it = windows.records.find(reinterpret_cast<ULONG_PTR>(window));
    if (it == windows.records.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return &it->second;
}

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
    if (module != GetModuleHandleA(nullptr) || !IS_INTRESOURCE(iconName) || id == 0) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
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

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    WindowRecord* record = FindRecord(windows, window);
    if (!record || message != WM_SETICON || (wParam != ICON_SMALL && wParam != ICON_BIG))
        return 0;
    int& slot = wParam == ICON_SMALL ? record->smallIconId : record->bigIconId;
    HICON previous = IconOfIdLocked(windows, slot);
    slot = IconIdLocked(windows, reinterpret_cast<HICON>(lParam));
    return reinterpret_cast<LRESULT>(previous);
}

BOOL ShowWindow(HWND window, int showCommand) {
    Windows& windows = GetWindows();
    std::lock_guard<std::mutex> lock(windows.mutex);
    WindowRecord* record = FindRecord(windows, window);
    if (!record)
        return FALSE;
    BOOL wasVisible = record->showCommand != SW_HIDE ? TRUE : FALSE;
    record->showCommand = showCommand;
    return wasVisible;
}
