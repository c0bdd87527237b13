#pragma once

#include <platform/windows/Library.h>
#include <platform/windows/WinTypes.h>

#include <string>

// The main window's title, icons and show state, kept in a record per window handle. The engine
// creates the record of its main window; a windowed back-end shows what the record holds.
enum : UINT { WM_SETICON = 0x0080 };
enum : WPARAM { ICON_SMALL = 0, ICON_BIG = 1 };

#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(name) ((reinterpret_cast<ULONG_PTR>(name) >> 16) == 0)

struct WindowRecord {
    std::string title;
    int smallIconId = 0; // resource id of the icon, 0 for none
    int bigIconId = 0;
    int showCommand = SW_SHOWNORMAL; // the last ShowWindow command
};

HWND CreateWindowRecord();
void DestroyWindowRecord(HWND window);
// False for a handle without a record.
bool GetWindowRecord(HWND window, WindowRecord& record);

// An icon of the executable by resource id (MAKEINTRESOURCEA); the same handle for the same id.
HICON LoadIconA(HINSTANCE module, LPCSTR iconName);
int GetIconResourceId(HICON icon);

BOOL SetWindowTextA(HWND window, LPCSTR text);
// WM_SETICON with ICON_SMALL or ICON_BIG and the icon (or none): returns the previous icon.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the window was visible before.
BOOL ShowWindow(HWND window, int showCommand);
