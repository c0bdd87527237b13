/*
 * Shows a message box and gives back the id of the chosen button. MessageBoxA turns the flags into
 * a list of buttons and a default one, converts the texts to UTF-8 and asks in an SDL box when the
 * program already has a window. An answer of 0 means that no button was chosen; the question then
 * goes to stderr, and the reply comes from the terminal, the environment or the default button. A
 * call ends by appending its record, under a mutex, to a list that lives as long as the process.
 */
#include <platform/windows/MessageBox.h>

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace {

struct ButtonName {
    int id;
    const char* name;
};

const ButtonName kButtonNames[] = {{IDOK, "OK"},         {IDCANCEL, "CANCEL"}, {IDABORT, "ABORT"}, {IDRETRY, "RETRY"},
                                   {IDIGNORE, "IGNORE"}, {IDYES, "YES"},       {IDNO, "NO"}};

// The name is both the label on the button and the word ParseAnswer compares with after
// upper-casing the input, so names must stay in upper case.
const char* NameOf(int id) {
    for (const ButtonName& button : kButtonNames)
        if (button.id == id)
            return button.name;
    return "?";
}

// The low four bits choose the set. Its order matters, because the default button is picked by
// position. An unknown set becomes a single OK, so the list is never empty and front() is valid on
// it.
std::vector<int> ButtonsOf(unsigned int flags) {
    switch (flags & 0xFu) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// As on Windows, a default button the box does not have falls back to the first one.
int DefaultButtonOf(unsigned int flags, const std::vector<int>& buttons) {
    // Bits 8 to 11 hold the position counted from 0. MB_YESNO with MB_DEFBUTTON2 gives index 1,
    // IDNO; with MB_DEFBUTTON3 the index is 2, past the end of two buttons, so IDYES is used.
    size_t index = (flags >> 8) & 0xFu;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

// The name of a button of this box, in any letter case and with surrounding blanks; 0 otherwise.
int ParseAnswer(const std::string& typed, const std::vector<int>& buttons) {
    size_t begin = typed.find_first_not_of(" \t\r\n");
    size_t end = typed.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return 0;
    std::string word = typed.substr(begin, end - begin + 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int id : buttons)
        if (word == NameOf(id))
            return id;
    return 0;
}

// A Latin-1 byte equals its code point, so bytes from 0x80 up take two UTF-8 bytes: 0xE9 becomes
// 0xC3 0xA9. The text must not be null; MessageBoxA replaces null before calling.
std::string Latin1ToUtf8(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string ButtonList(const std::vector<int>& buttons) {
    std::string list;
    for (int id : buttons) {
        if (!list.empty())
            list += "/";
        list += NameOf(id);
    }
    return list;
}

int AskOnTerminal(const std::vector<int>& buttons, int defaultButton) {
    for (;;) {
        std::fprintf(stderr, "Answer [%s, Enter = %s]: ", ButtonList(buttons).c_str(), NameOf(defaultButton));
        std::fflush(stderr);
        std::string line;
        // An int, so that EOF stays distinct from the byte 0xFF.
        int c;
        while ((c = std::fgetc(stdin)) != EOF && c != '\n')
            line += static_cast<char>(c);
        if (c == EOF && line.empty())
            return defaultButton;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            return defaultButton;
        // An unknown word asks again. This cannot loop for ever on exhausted input, since the next
        // round reads an empty line and takes the default.
        if (int id = ParseAnswer(line, buttons))
            return id;
    }
}

SDL_Window* ExistingWindow() {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    if (SDL_Window* window = SDL_GetKeyboardFocus())
        return window;
    if (SDL_Window* window = SDL_GetMouseFocus())
        return window;
    return SDL_GL_GetCurrentWindow();
}

// Returns 0 when the box could not be shown, so the caller falls back to the headless answer.
int AskInWindow(SDL_Window* window, const std::string& text, const std::string& caption, unsigned int flags,
                const std::vector<int>& buttons, int defaultButton) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (int id : buttons) {
        SDL_MessageBoxButtonData button{};
        button.buttonid = id;
        button.text = NameOf(id);
        if (id == defaultButton)
            button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Escape means Cancel, or No in a box of two buttons. With MB_YESNOCANCEL there are three,
        // so Cancel alone gets the key.
        if (id == IDCANCEL || (id == IDNO && buttons.size() == 2))
            button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(button);
    }
    unsigned int icon = flags & 0xF0u;
    SDL_MessageBoxData box{};
    box.flags = icon == MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                : icon == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                         : SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    // The box only points at the strings and the button data, so they must outlive
    // SDL_ShowMessageBox, and data must not grow once its address is taken.
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = 0;
    // Button ids start at 1, so 0 or a negative number cannot be a button.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed <= 0)
        return 0;
    return pressed;
}

std::mutex& RecordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<MessageBoxRecord>& Records() {
    static std::vector<MessageBoxRecord> records;
    return records;
}

} // namespace

int MessageBoxA(HWND /*hOwner*/, const char* szText, const char* szCaption, unsigned int uType) {
    const char* text = szText ? szText : "";
    const char* caption = szCaption ? szCaption : "Error";
    std::vector<int> buttons = ButtonsOf(uType);
    int defaultButton = DefaultButtonOf(uType, buttons);
    std::string shownText = Latin1ToUtf8(text);
    std::string shownCaption = Latin1ToUtf8(caption);

    int answer = 0;
    if (SDL_Window* window = ExistingWindow())
        answer = AskInWindow(window, shownText, shownCaption, uType, buttons, defaultButton);
    if (answer == 0) {
        std::fprintf(stderr, "\n=== %s ===\n%s\n[%s]\n", shownCaption.c_str(), shownText.c_str(),
                     ButtonList(buttons).c_str());
        if (isatty(STDIN_FILENO)) {
            answer = AskOnTerminal(buttons, defaultButton);
        } else {
            const char* scripted = std::getenv("TL_MESSAGEBOX_ANSWER");
            answer = scripted ? ParseAnswer(scripted, buttons) : 0;
            if (answer == 0)
                answer = defaultButton;
        }
        std::fprintf(stderr, "-> %s\n", NameOf(answer));
    }

    // Locked only once the answer is known, so a box waiting for its user does not hold up records
    // of other threads. The record keeps the texts as passed in, not their UTF-8 copies.
    std::lock_guard<std::mutex> lock(RecordMutex());
    MessageBoxRecord record;
    record.text = text;
    record.caption = caption;
    record.flags = uType;
    record.answer = answer;
    Records().push_back(record);
    return answer;
}

const std::vector<MessageBoxRecord>& GetMessageBoxRecords() { return Records(); }

void ClearMessageBoxRecords() {
    std::lock_guard<std::mutex> lock(RecordMutex());
    Records().clear();
}
