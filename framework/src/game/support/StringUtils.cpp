/*
 * Text helpers that split, join, trim, parse and format strings; they keep no state between calls
 * apart from two compiled patterns. The list parsers run a regular expression over the text and
 * collect its capture groups, so input that does not fit is passed over without an error. The
 * formatting functions cap their results at a fixed length, and FormatRangeBar draws a value and
 * its markers as a line of characters.
 */
#include "game/support/StringUtils.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <strings.h>

namespace QL {

// With "," the text "a,,b," gives "a", "" and "b": after the last comma start equals the size and
// the loop ends. An empty delimiter yields the whole text as one piece. The text must not be an
// element of pieces, because clear destroys it before it is read.
void SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces) {
    pieces.clear();
    if (delimiter.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return;
    }
    const char d = delimiter[0];
    size_t start = 0;
    while (start < text.size()) {
        size_t found = text.find(d, start);
        if (found == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

std::vector<std::string> ParseNameList(const std::string& text) {
    // The comma is optional, so any character outside \w also separates names: "big-door, lamp"
    // gives "big", "door" and "lamp".
    static const boost::regex pattern("\\s*(\\w+)\\s*,?");
    std::vector<std::string> names;
    for (boost::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        names.push_back((*it)[1].str());
    return names;
}

std::map<std::string, std::string> ParseKeyValueList(const std::string& text) {
    // The lone comma is tried first, so "key2 =, key3 = x, " gives key2 an empty value; otherwise
    // the value group would swallow the comma and the next pair.
    static const boost::regex pattern("\\s*(\\w+)\\s*=\\s*(,|(.+?)\\s*,|(.+?)\\s*$|$)");
    std::map<std::string, std::string> values;
    for (boost::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        values[(*it)[1].str()] = (*it)[3].str() + (*it)[4].str();
    // Group 3 holds a value closed by a comma, group 4 one with no comma after it. At most one of
    // them matches and the other reads as empty, so joining them gives the value.
    return values;
}

std::vector<std::string> SplitByPattern(const std::string& text, const std::string& pattern) {
    // The pattern sits inside a group, so alternatives such as ";|," work whole; its own groups
    // are numbered from 3. Splitting "a, b" by ",\s*" gives "a" and "b". A malformed pattern makes
    // Boost throw.
    const boost::regex expression("(.+?)(" + pattern + "|$)");
    std::vector<std::string> pieces;
    for (boost::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
        pieces.push_back((*it)[1].str());
    return pieces;
}

std::string JoinStrings(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += pieces[i];
    }
    return joined;
}

// The return value tells whether the word was understood, not what it means: " No " returns true
// and sets value to false. A caller can therefore preset a default and ignore a false return.
bool ParseBool(const std::string& text, bool& value) {
    std::string word = text;
    TrimWhitespace(word);
    const char* trueWords[] = {"true", "1", "yes"};
    const char* falseWords[] = {"false", "0", "no"};
    for (const char* candidate : trueWords)
        if (strcasecmp(word.c_str(), candidate) == 0) {
            value = true;
            return true;
        }
    for (const char* candidate : falseWords)
        if (strcasecmp(word.c_str(), candidate) == 0) {
            value = false;
            return true;
        }
    return false;
}

void TrimWhitespace(std::string& text) {
    const char* blanks = " \t\r\n";
    size_t end = text.find_last_not_of(blanks);
    if (end == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(end + 1);
    text.erase(0, text.find_first_not_of(blanks));
}

std::string FormatString(const char* format, ...) {
    if (!format)
        return std::string();
    // A buffer per call: the advertising worker thread formats too.
    char buffer[kFormatStringMaxLength + 1];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the full text would have had. For 5000 characters the buffer
    // holds 4095, and the min below keeps the string from reading past it.
    int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written < 0)
        return std::string();
    return std::string(buffer, std::min(static_cast<size_t>(written), kFormatStringMaxLength));
}

std::string FormatString(const std::string& text) { return text.substr(0, kFormatStringMaxLength); }

// The bounds may come in either order. Over 0 to 10 with length 10, value 3.7 and markers 3.2 and
// 8 give "---|----X-": the value is drawn last and replaces the marker in its cell.
std::string FormatRangeBar(float value, float low, float high, int length, const std::vector<float>& markers) {
    const float lo = std::min(low, high);
    const float hi = std::max(low, high);
    const float v = std::clamp(value, lo, hi);
    if (length <= 0)
        return std::string();
    std::string bar(static_cast<size_t>(length), '-');
    const float step = (hi - lo) / static_cast<float>(length);
    // Written as a negation so that NaN bounds are caught along with equal ones; both return plain
    // dashes before anything is divided by step.
    if (!(step > 0.0f))
        return bar;
    auto place = [&](float at, char mark) {
        // Truncation toward zero, guarded so that far-off markers cannot overflow the conversion.
        float position = (at - lo) / step;
        if (position > -1.0f && position < static_cast<float>(length)) {
            int index = static_cast<int>(position);
            if (index >= 0 && index < length)
                bar[static_cast<size_t>(index)] = mark;
        }
    };
    for (float marker : markers)
        place(marker, 'X');
    place(v, '|');
    return bar;
}

std::string GetResourceFileName(const char* resource) {
    // Building a std::string from a null pointer is undefined, so null becomes an empty name here.
    if (!resource)
        return std::string();
    if (*resource == '\\' || *resource == '/')
        ++resource;
    return resource;
}

} // namespace QL
