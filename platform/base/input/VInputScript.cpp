/*
 * Reads a text input script into a list of entries, each holding a frame number, its source line
 * and one VInputEvent. LoadFile reads the whole file and passes the text to Parse, which cuts it
 * into lines, drops comments, splits words and hands each remaining line to a LineParser. An empty
 * string means success. The first failure ends the work with a message, and the script is then
 * left without entries, never with part of them.
 */
#include <platform/base/input/VInputScript.h>

#include <platform/base/input/VInputCodeTable.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Counting the carriage return as blank lets files with CRLF line ends parse like those with LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Control bytes of a quoted word as "\xHH", so that a reason never moves the terminal's cursor.
std::string EscapeControlBytes(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // escaped too, breaking UTF-8 text. Byte 0x1B becomes "\x1B".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        size_t end = i;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        // Trailing blanks leave end equal to i, so no empty word is stored. Parse relies on this
        // when it looks at the first character of a word.
        if (end > i)
            words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Accepts an optional sign and decimal digits filling the whole word. llValue is also written when
// the number is well formed but outside llMin..llMax, so callers must look at the result first.
bool ParseInt(const std::string& word, long long llMin, long long llMax, long long& llValue) {
    size_t i = 0;
    bool bNegative = false;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
        bNegative = word[i] == '-';
        ++i;
    }
    if (i == word.size())
        return false;
    long long llMagnitude = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9')
            return false;
        llMagnitude = llMagnitude * 10 + (word[i] - '0');
        // Checking after every digit keeps the magnitude small enough that the next multiplication
        // cannot overflow, however long the word is. The bound is one above INT_MAX so that
        // -2147483648 gets through; a positive 2147483648 is left to the range check at the end.
        if (llMagnitude > (long long)INT_MAX + 1)
            return false;
    }
    llValue = bNegative ? -llMagnitude : llMagnitude;
    return llValue >= llMin && llValue <= llMax;
}

// At most 32 bits of hexadecimal digits, with an optional "0x".
bool ParseHexId(const std::string& word, uint32_t& uiValue) {
    size_t i = 0;
    // A bare "0x" is not taken as a prefix; it then fails at the 'x' instead of passing as a
    // number without digits.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
        i = 2;
    // Eight digits fill 32 bits, so the shifts below lose nothing. Leading zeros count as digits.
    if (i == word.size() || word.size() - i > 8)
        return false;
    uint32_t uiResult = 0;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        uint32_t uiDigit;
        if (c >= '0' && c <= '9')
            uiDigit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            uiDigit = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            uiDigit = uint32_t(c - 'A' + 10);
        else
            return false;
        // Each digit moves the result up by four bits: "1F" gives 1, then 16 + 15 = 31.
        uiResult = (uiResult << 4) | uiDigit;
    }
    uiValue = uiResult;
    return true;
}

bool ParseFloat(const std::string& word, float& fValue) {
    if (word.empty())
        return false;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise be taken for this word's.
    errno = 0;
    char* pEnd = nullptr;
    const double dValue = std::strtod(word.c_str(), &pEnd);
    // The end pointer must reach the end of the word, which refuses "0.5x". The finite check is
    // needed because strtod also accepts "inf" and "nan".
    if (errno != 0 || pEnd != word.c_str() + word.size() || !std::isfinite(dValue))
        return false;
    fValue = float(dValue);
    return true;
}

std::string Range(int iDeviceType) {
    return std::to_string(VInputCodeTable::GetFirstControl(iDeviceType)) + ".." +
           std::to_string(VInputCodeTable::GetLastControl(iDeviceType));
}

// Parses the words of one line after the frame; returns the reason of a failure, or "".
class LineParser {
public:
    // Keeps a reference to the words, not a copy, so they must outlive the parser.
    explicit LineParser(const std::vector<std::string>& words) : m_words(words) {}

    std::string Parse(VInputEvent& event) {
        std::string device;
        if (!Next(device, "a device (key, mouse or pad)"))
            return m_error;
        if (device == "key")
            return ParseKey(event);
        if (device == "mouse")
            return ParseMouse(event);
        if (device == "pad")
            return ParsePad(event);
        return "unknown word '" + device + "'";
    }

private:
    // Takes the next word and moves on. The bool helpers leave their reason in m_error on failure,
    // and the Parse functions return it from there.
    bool Next(std::string& word, const char* szWhat) {
        if (m_next >= m_words.size()) {
            m_error = std::string("missing ") + szWhat;
            return false;
        }
        word = m_words[m_next++];
        return true;
    }

    // Called last by every form of line, so that surplus words are an error rather than silently
    // ignored.
    std::string Finish() {
        if (m_next < m_words.size())
            return "unexpected '" + m_words[m_next] + "' at the end of the line";
        return std::string();
    }

    bool Code(int iDeviceType, const char* szDevice, int& iCode) {
        std::string word;
        if (!Next(word, "a control code"))
            return false;
        long long llCode = 0;
        if (!ParseInt(word, INT_MIN, INT_MAX, llCode)) {
            m_error = "bad control code '" + word + "'";
            return false;
        }
        // The cast loses nothing, because ParseInt has already limited the value to the range of
        // int.
        if (!VInputCodeTable::IsInRange(iDeviceType, int(llCode))) {
            m_error = std::string(szDevice) + " code " + word + " is outside " + Range(iDeviceType);
            return false;
        }
        iCode = int(llCode);
        return true;
    }

    bool DownUp(bool& bDown) {
        std::string word;
        if (!Next(word, "down or up"))
            return false;
        // Words are matched exactly, so "Down" is refused.
        if (word != "down" && word != "up") {
            m_error = "unknown word '" + word + "', expected down or up";
            return false;
        }
        bDown = word == "down";
        return true;
    }

    bool Int(const char* szWhat, int& iValue) {
        std::string word;
        if (!Next(word, szWhat))
            return false;
        long long llValue = 0;
        if (!ParseInt(word, INT_MIN, INT_MAX, llValue)) {
            m_error = std::string("bad ") + szWhat + " '" + word + "'";
            return false;
        }
        iValue = int(llValue);
        return true;
    }

    std::string ParseKey(VInputEvent& event) {
        int iCode = 0;
        bool bDown = false;
        // The short circuit fixes the word order, code before state, and keeps the reason of the
        // first failure.
        if (!Code(INPUT_DEVICE_KEYBOARD, "key", iCode) || !DownUp(bDown))
            return m_error;
        // The event is filled before the check for surplus words. That does no harm because the
        // caller drops its entry whenever a reason comes back.
        event = VInputEvent::Key(iCode, bDown);
        return Finish();
    }

    std::string ParseMouse(VInputEvent& event) {
        std::string action;
        if (!Next(action, "move, button or wheel"))
            return m_error;
        if (action == "move") {
            int iDx = 0, iDy = 0;
            if (!Int("x movement", iDx) || !Int("y movement", iDy))
                return m_error;
            event = VInputEvent::MouseMove(iDx, iDy);
        } else if (action == "button") {
            int iCode = 0;
            bool bDown = false;
            if (!Code(INPUT_DEVICE_MOUSE, "mouse", iCode))
                return m_error;
            // The device's code range does not tell buttons from the wheel and axis codes, so
            // these are refused by name. A script expresses them with the move and wheel actions.
            if (iCode == CT_MOUSE_WHEEL_UP || iCode == CT_MOUSE_WHEEL_DOWN || iCode == CT_MOUSE_X_AXIS ||
                iCode == CT_MOUSE_Y_AXIS)
                return "mouse code " + std::to_string(iCode) + " is not a button";
            if (!DownUp(bDown))
                return m_error;
            event = VInputEvent::MouseButton(iCode, bDown);
        } else if (action == "wheel") {
            int iNotches = 0;
            if (!Int("wheel notches", iNotches))
                return m_error;
            event = VInputEvent::MouseWheel(iNotches);
        } else {
            return "unknown word '" + action + "'";
        }
        return Finish();
    }

    std::string ParsePad(VInputEvent& event) {
        std::string word;
        if (!Next(word, "a pad slot"))
            return m_error;
        long long llSlot = 0;
        if (!ParseInt(word, INT_MIN, INT_MAX, llSlot))
            return "bad pad slot '" + word + "'";
        // These bounds match VInputDeviceManagerPC::kPadCount, which is 4; the check and its
        // message have to change along with it.
        if (llSlot < 0 || llSlot > 3)
            return "pad slot " + word + " is outside 0..3";
        const int iSlot = int(llSlot);

        std::string action;
        if (!Next(action, "connect, disconnect or control"))
            return m_error;
        if (action == "connect") {
            std::string id;
            if (!Next(id, "a hexadecimal pad identifier"))
                return m_error;
            uint32_t uiId = 0;
            // The identifier is hexadecimal even without a prefix: "10" means 16.
            if (!ParseHexId(id, uiId))
                return "bad pad identifier '" + id + "' (at most 8 hexadecimal digits)";
            event = VInputEvent::PadConnect(iSlot, uiId);
        } else if (action == "disconnect") {
            event = VInputEvent::PadDisconnect(iSlot);
        } else if (action == "control") {
            int iCode = 0;
            if (!Code(INPUT_DEVICE_PAD, "pad", iCode))
                return m_error;
            std::string value;
            if (!Next(value, "a control value"))
                return m_error;
            float fValue = 0.f;
            if (!ParseFloat(value, fValue))
                return "bad control value '" + value + "'";
            // NaN would pass both comparisons, but ParseFloat has already refused it.
            if (fValue < 0.f || fValue > 1.f)
                return "control value " + value + " is outside 0..1";
            event = VInputEvent::PadControl(iSlot, iCode, fValue);
        } else {
            return "unknown word '" + action + "'";
        }
        return Finish();
    }

    const std::vector<std::string>& m_words;
    // Starts at 1 because word 0 is the frame number, which VInputScript::Parse reads itself.
    size_t m_next = 1;
    std::string m_error;
};

} // namespace

std::string VInputScript::LoadFile(const std::string& path) {
    // Cleared before the file is opened, so a failed read does not leave the entries of an earlier
    // script behind.
    m_entries.clear();
    const std::string unreadable = "input script " + path + ": cannot be read";
    // A folder opens like a file and fails at the first read; so does a file the system cannot read.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return unreadable;
    std::string text;
    char chunk[4096];
    // fread returns 0 at the end of the file as well as on an error. Only ferror tells the two
    // apart, and it must be asked before the file is closed.
    while (size_t read = std::fread(chunk, 1, sizeof(chunk), file))
        text.append(chunk, read);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return unreadable;
    return Parse(text, path);
}

std::string VInputScript::Parse(const std::string& text, const std::string& fileName) {
    m_entries.clear();
    // Entries gather in a local list and reach m_entries only after the last line has parsed, so a
    // failure halfway leaves the script empty.
    std::vector<Entry> entries;
    int iLine = 0;
    size_t start = 0;
    // With "a\nb" start takes the values 0, 2 and 4, and 4 is past the size of 3. A final newline
    // or an empty text yields one more empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so the number in a message is the line's place
        // in the file.
        ++iLine;

        // A '#' starts a comment anywhere, even in the middle of a word.
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty())
            continue;

        const auto fail = [&](const std::string& reason) {
            return "input script " + fileName + ":" + std::to_string(iLine) + ": " + EscapeControlBytes(reason);
        };
        long long llFrame = 0;
        // ParseInt accepts a sign, so "+5" and "-0" would pass its range check; frame numbers are
        // written with digits only.
        if (!ParseInt(words[0], 0, INT_MAX, llFrame) || words[0][0] == '+' || words[0][0] == '-')
            return fail("bad frame number '" + words[0] + "'");
        const unsigned int uiFrame = (unsigned int)llFrame;
        // Equal frames are allowed and keep their file order: 5, 5, 9 is accepted, 5 followed by 4
        // is not.
        if (!entries.empty() && uiFrame < entries.back().uiFrame)
            return fail("frame " + words[0] + " comes before frame " + std::to_string(entries.back().uiFrame));

        Entry entry;
        entry.uiFrame = uiFrame;
        entry.iLine = iLine;
        const std::string reason = LineParser(words).Parse(entry.event);
        if (!reason.empty())
            return fail(reason);
        entries.push_back(entry);
    }
    m_entries.swap(entries);
    return std::string();
}
