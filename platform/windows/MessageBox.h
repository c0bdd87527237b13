#pragma once

#include <string>
#include <vector>

// Message boxes with their Windows meaning. With a window: an SDL message box. Without one: the text
// on stderr and, when standard input is a terminal, a typed answer; otherwise the answer named in
// TL_MESSAGEBOX_ANSWER (a button name such as "NO"), else the box's default button.
typedef void* HWND;

enum : unsigned int {
    MB_OK = 0x00000000,
    MB_OKCANCEL = 0x00000001,
    MB_ABORTRETRYIGNORE = 0x00000002,
    MB_YESNOCANCEL = 0x00000003,
    MB_YESNO = 0x00000004,
    MB_RETRYCANCEL = 0x00000005,
    MB_ICONHAND = 0x00000010,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONSTOP = MB_ICONHAND,
    MB_ICONQUESTION = 0x00000020,
    MB_ICONEXCLAMATION = 0x00000030,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONASTERISK = 0x00000040,
    MB_ICONINFORMATION = MB_ICONASTERISK,
    MB_DEFBUTTON1 = 0x00000000,
    MB_DEFBUTTON2 = 0x00000100,
    MB_DEFBUTTON3 = 0x00000200,
    MB_APPLMODAL = 0x00000000,
    MB_SYSTEMMODAL = 0x00001000,
    MB_TASKMODAL = 0x00002000,
    MB_SETFOREGROUND = 0x00010000,
    MB_TOPMOST = 0x00040000,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

int MessageBoxA(HWND hOwner, const char* szText, const char* szCaption, unsigned int uType);

// Every box shown is recorded, so tests can read what the player was asked.
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned int flags = 0;
    int answer = 0;
};
const std::vector<MessageBoxRecord>& GetMessageBoxRecords();
void ClearMessageBoxRecords();
