#include <platform/base/VArgList.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <strings.h>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const char* text) {
    std::string s = text ? text : "";
    size_t begin = 0;
    while (begin < s.size() && IsBlank(s[begin]))
        ++begin;
    size_t end = s.size();
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

bool ParseBool(const char* text, bool& value) {
    static const char* const kTrue[] = {"t", "true", "1"};
    static const char* const kFalse[] = {"f", "false", "0"};
    for (const char* word : kTrue)
        if (strcasecmp(text, word) == 0)
            return value = true, true;
    for (const char* word : kFalse)
        if (strcasecmp(text, word) == 0)
            return value = false, true;
    return false;
}

bool ParseInt(const char* text, int& value) {
    if (!*text || IsBlank(*text))
        return false;
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}
} // namespace

VArgList::VArgList(const char* command, const char* rawArgs) : m_command(command ? command : "") {
    m_rawArgs = Trim(rawArgs);
    const std::string& s = m_rawArgs;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i]))
            ++i;
        if (i >= s.size())
            break;
        std::string word;
        if (s[i] == '"') {
            size_t close = s.find('"', i + 1);
            size_t end = close == std::string::npos ? s.size() : close;
            word = s.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? s.size() : close + 1;
        } else {
            size_t begin = i;
            while (i < s.size() && !IsBlank(s[i]))
                ++i;
            word = s.substr(begin, i - begin);
        }
        m_args.push_back(word);
    }
}

const char* VArgList::GetArg(int index) const {
    if (index == 0)
        return m_command.c_str();
    if (index < 1 || index > GetArgCount())
        return "";
    return m_args[static_cast<size_t>(index - 1)].c_str();
}

bool VArgList::IsBool(int index) const {
    bool value = false;
    return index >= 1 && ParseBool(GetArg(index), value);
}

bool VArgList::GetBool(int index) const {
    bool value = false;
    return index >= 1 && ParseBool(GetArg(index), value) && value;
}

bool VArgList::IsInt(int index) const {
    int value = 0;
    return index >= 1 && ParseInt(GetArg(index), value);
}

int VArgList::GetInt(int index) const {
    int value = 0;
    return index >= 1 && ParseInt(GetArg(index), value) ? value : 0;
}
