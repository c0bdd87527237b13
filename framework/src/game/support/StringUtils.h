#pragma once

#include <map>
#include <string>
#include <vector>

namespace QL {

// Splits at the first character of the delimiter text. Two delimiters in a row give an empty piece; a
// delimiter at the very end adds none. The list is cleared first.
void SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces);

// The words of a list such as "a, b ,c"; other characters are skipped.
std::vector<std::string> ParseNameList(const std::string& text);

// "key = value, key2 =, key3 = more words": values lose their trailing blanks, a later key overwrites.
std::map<std::string, std::string> ParseKeyValueList(const std::string& text);

// A resource's file name without one leading backslash or slash.
std::string GetResourceFileName(const char* resource);

// The non-empty pieces between matches of the delimiter pattern (Perl syntax).
std::vector<std::string> SplitByPattern(const std::string& text, const std::string& pattern);

std::string JoinStrings(const std::vector<std::string>& pieces, const std::string& separator);

// "true"/"1"/"yes" and "false"/"0"/"no" in any letter case, surrounding blanks and line ends ignored.
// Any other text returns false and leaves the output unchanged.
bool ParseBool(const std::string& text, bool& value);

// Removes blanks, tabs, carriage returns and line feeds from both ends.
void TrimWhitespace(std::string& text);

// printf-style formatting; the result is cut after kFormatStringMaxLength characters.
constexpr size_t kFormatStringMaxLength = 4095;
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text itself, never read as a format (cut like the formatted form).
std::string FormatString(const std::string& text);

// A bar of length dashes over [low, high]: markers become 'X', the value '|'.
std::string FormatRangeBar(float value, float low, float high, int length, const std::vector<float>& markers = {});

} // namespace QL
