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

// Window classes: a table of registered class names with their style, procedure and background brush, read by
// tests as the window records are. No real window is made.
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef struct HBRUSH__* HBRUSH;
typedef struct HGDIOBJ__* HGDIOBJ;
typedef WORD ATOM;
enum : UINT { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_OWNDC = 0x0020 };
enum : int { BLACK_BRUSH = 4 };
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    void* hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
struct WindowClassRecord {
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
};
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HGDIOBJ GetStockObject(int object);
// 0 for a class without a name or one already registered.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
bool GetWindowClassRecord(const char* className, WindowClassRecord& record);
// A window record titled windowName; null for a class that is not registered.
HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                   void* menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);

// Text conversion: the code page maps each byte to one 16-bit unit, without sign extension.
enum : UINT { CP_ACP = 0 };
typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
// With cchWideChar 0 the units needed; a length of -1 counts the terminator.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int cchWideChar);
