/*
 * Moves TinyXML documents through the engine's streams and converts attribute text to and from
 * numbers, booleans and strings. Both ways of loading end in ParseBytes, which pads the text,
 * shows it to TinyXML as an in-memory FILE and refuses UTF-8 text cut inside its last character.
 * Saving goes the other way: TinyXML prints into a memory buffer, which then goes to the stream in
 * one Write. A function that opens a stream also closes it, while a stream passed in stays open.
 * The number helpers share templates, so ints and floats follow the same rules.
 */
#include <platform/base/XMLHelper.h>

#include <platform/base/IVFileStreamManager.h>
#include <platform/base/VDiskFileInStream.h>
#include <platform/base/VDiskFileOutStream.h>
#include <platform/base/VFileHelper.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// A comma counts as just another blank, so empty fields vanish: "1,,2" reads as the two numbers 1
// and 2.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ',';
}

// std::from_chars reads numbers the same way under every locale.
template <class T> int ParseNumbers(const char* text, T* values, int max) {
    if (!text || !values || max <= 0)
        return 0;
    const char* p = text;
    const char* end = text + std::strlen(text);
    int count = 0;
    while (count < max) {
        while (p < end && IsSeparator(*p))
            ++p;
        if (p == end)
            break;
        const char* start = p;
        // from_chars takes a leading minus but no plus, so one plus is skipped here. A second sign
        // ends the parse; without that test "+-5" would read as -5.
        if (*start == '+') {
            ++start;
            if (start == end || *start == '-' || *start == '+')
                break;
        }
        T value{};
        const std::from_chars_result result = std::from_chars(start, end, value);
        // Also ends the parse at a number too large for T, keeping those read before it.
        if (result.ec != std::errc())
            break;
        // from_chars accepts "inf" and "nan" for floats; they end the parse like any other text
        // that is no number.
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value))
                break;
        }
        // The number is stored before the character behind it is checked: "12abc" gives 12 and
        // then stops, and "1.5" read as ints gives 1.
        values[count++] = value;
        p = result.ptr;
        if (p < end && !IsSeparator(*p))
            break;
    }
    return count;
}

template <class T> std::string NumbersToString(const T* values, int count) {
    std::string text;
    if (!values)
        return text;
    for (int i = 0; i < count; ++i) {
        // Wide enough for an int (at most 11 characters) and for a float in its shortest form, so
        // the conversion does not run out of room.
        char buffer[64];
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), values[i]);
        if (i > 0)
            text += ',';
        // to_chars writes no terminating zero; the returned end pointer bounds the text.
        text.append(buffer, result.ptr);
    }
    return text;
}

std::string Trim(const char* text) {
    std::string trimmed = text;
    const char* blanks = " \t\r\n\f\v";
    // For text of blanks only, the search gives npos and this erases everything. The next line
    // then computes npos + 1, which wraps to 0, and erases from the start of an empty string.
    trimmed.erase(0, trimmed.find_first_not_of(blanks));
    trimmed.erase(trimmed.find_last_not_of(blanks) + 1);
    return trimmed;
}

template <class T> bool ExchangeNumbers(TiXmlElement* node, const char* attribute, T* values, int count, bool write) {
    if (!node || !attribute || !values || count <= 0)
        return false;
    if (write) {
        node->SetAttribute(attribute, NumbersToString(values, count).c_str());
        return true;
    }
    const char* text = node->Attribute(attribute);
    if (!text)
        return false;
    // Parsed into a temporary first, so a list that is too short, such as "1,2" for count 3,
    // leaves the caller's values alone. Numbers beyond count are ignored: "1,2,3,4" for count 3
    // succeeds with the first three.
    std::vector<T> read(static_cast<size_t>(count));
    if (ParseNumbers(text, read.data(), count) != count)
        return false;
    std::copy(read.begin(), read.end(), values);
    return true;
}

} // namespace

bool XMLHelper::LoadDocument(TiXmlDocument& doc, const char* path, IVFileStreamManager* manager,
                             TiXmlEncoding encoding) {
    // Set before the open, so a document that failed to load still names its path.
    doc.SetValue(path ? path : "");
    IVFileInStream* stream = nullptr;
    if (path && *path)
        stream = manager ? manager->Open(path) : VDiskFileInStream::Open(VFileHelper::ResolvePath(path));
    // Reached with null for an empty or null path as well, which therefore reports the same error
    // as a file that cannot be opened.
    if (!stream) {
        doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const bool loaded = LoadDocument(doc, stream, encoding);
    stream->Close();
    return loaded;
}

namespace {

bool EqualsUtf8Name(const char* encoding) {
    return !*encoding || VFileHelper::EqualsNoCase(encoding, "UTF-8") || VFileHelper::EqualsNoCase(encoding, "UTF8");
}

// Mirrors TinyXML's choice: the caller's encoding, else a UTF-8 byte order mark, else the first
// declaration (no encoding named means UTF-8). Without any of them every byte is one character.
bool ParsedAsUtf8(const TiXmlDocument& doc, const char* text, TiXmlEncoding encoding) {
    if (encoding != TIXML_ENCODING_UNKNOWN)
        return encoding == TIXML_ENCODING_UTF8;
    // The padding guarantees a terminating zero, where strncmp stops, so a text shorter than three
    // bytes is no problem.
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0)
        return true;
    // Looks at top-level nodes only, and the first declaration decides, whatever later ones say.
    for (const TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling()) {
        if (const TiXmlDeclaration* declaration = node->ToDeclaration())
            return EqualsUtf8Name(declaration->Encoding());
    }
    return false;
}

// True when the text's last character is a UTF-8 lead byte missing some of its continuation bytes.
bool EndsInCutUtf8Sequence(const char* text, size_t length) {
    // Counts back over at most three continuation bytes (10xxxxxx), the most a four-byte character
    // can have.
    size_t continuation = 0;
    while (continuation < length && continuation < 3 &&
           (static_cast<unsigned char>(text[length - 1 - continuation]) & 0xC0) == 0x80)
        ++continuation;
    // Nothing but continuation bytes: there is no lead byte to judge, and the index below would
    // fall before the text.
    if (continuation == length)
        return false;
    const unsigned char lead = static_cast<unsigned char>(text[length - 1 - continuation]);
    size_t needed = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        needed = 4;
    else if (lead >= 0xE0)
        needed = 3;
    else if (lead >= 0xC0)
        needed = 2;
    // Example: a text ending in E2 82 has one continuation byte, and lead E2 needs 3 bytes in all;
    // 1 + 1 < 3, so it is cut. With E2 82 AC the sum is 3 and the character is complete.
    return lead >= 0xC0 && continuation + 1 < needed;
}

// TinyXML's own file reader does the line-end folding and encoding detection; hand it the bytes.
bool ParseBytes(TiXmlDocument& doc, const char* bytes, size_t length, TiXmlEncoding encoding) {
    std::vector<char> input = XMLHelper::ParserInput(bytes, length);
    // ParserInput adds exactly kParserPadding bytes, so the subtraction cannot wrap.
    const size_t textLength = input.size() - XMLHelper::kParserPadding;
    // The padding makes even an empty text four bytes long, so the empty case is settled here,
    // before TinyXML sees it.
    if (textLength == 0) {
        doc.Clear();
        doc.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    // The FILE reads straight from input without copying it, so input must stay alive and
    // unresized until fclose.
    std::FILE* memory = ::fmemopen(input.data(), input.size(), "rb");
    if (!memory) {
        doc.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const bool loaded = doc.LoadFile(memory, encoding);
    std::fclose(memory);
    // Checked only after the parse, because the encoding may be known only from the parsed
    // declaration. In a one-byte encoding a final byte such as E9 is a whole character and must
    // pass.
    if (loaded && EndsInCutUtf8Sequence(input.data(), textLength) && ParsedAsUtf8(doc, input.data(), encoding)) {
        doc.Clear();
        doc.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UTF8);
        return false;
    }
    return loaded;
}

} // namespace

std::vector<char> XMLHelper::ParserInput(const char* bytes, size_t length) {
    // Null bytes count as empty text and give padding only. Example: both "<a/>" and "<a/>"
    // followed by a zero byte and more data give 4 + 4 = 8 bytes.
    const size_t textLength = bytes ? static_cast<size_t>(std::find(bytes, bytes + length, '\0') - bytes) : 0;
    std::vector<char> input(textLength + kParserPadding, '\0');
    if (textLength > 0)
        std::memcpy(input.data(), bytes, textLength);
    return input;
}

bool XMLHelper::LoadDocument(TiXmlDocument& doc, IVFileInStream* stream, TiXmlEncoding encoding) {
    std::vector<char> data;
    if (!VFileHelper::ReadAll(stream, data)) {
        doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    return ParseBytes(doc, data.data(), data.size(), encoding);
}

bool XMLHelper::LoadWholeDocument(TiXmlDocument& doc, IVFileInStream* stream, TiXmlEncoding encoding) {
    // A missing stream is given the size -1, so it shares the error path of a stream that reports
    // a negative size.
    const int64_t size = stream ? stream->GetSize() : -1;
    if (size < 0) {
        doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    // One byte more, so that an empty read still gets a buffer.
    std::vector<char> data(static_cast<size_t>(size) + 1, '\0');
    // Bytes that a short Read leaves untouched are still zero, and ParserInput ends the text at
    // the first of them.
    stream->Read(data.data(), static_cast<size_t>(size));
    return ParseBytes(doc, data.data(), static_cast<size_t>(size), encoding);
}

bool XMLHelper::SaveDocument(const TiXmlDocument& doc, const char* path, IVFileStreamManager* manager) {
    if (!path || !*path)
        return false;
    IVFileOutStream* stream =
        manager ? manager->Create(path) : VDiskFileOutStream::Create(VFileHelper::ResolvePath(path));
    if (!stream)
        return false;
    const bool saved = SaveDocument(doc, stream);
    stream->Close();
    return saved;
}

bool XMLHelper::SaveDocument(const TiXmlDocument& doc, IVFileOutStream* stream) {
    if (!stream)
        return false;
    char* buffer = nullptr;
    size_t size = 0;
    // The buffer is allocated by the stream but belongs to the caller. Its address and size are
    // reliable only after a flush or close, hence the fclose before the Write and the free after
    // it.
    std::FILE* memory = ::open_memstream(&buffer, &size);
    if (!memory)
        return false;
    const bool printed = doc.SaveFile(memory);
    std::fclose(memory);
    // When printing failed, nothing is written to the stream.
    const bool written = printed && stream->Write(buffer, size) == size;
    std::free(buffer);
    return written;
}

int XMLHelper::StringToInts(const char* text, int* values, int max) { return ParseNumbers(text, values, max); }

int XMLHelper::StringToFloats(const char* text, float* values, int max) { return ParseNumbers(text, values, max); }

std::string XMLHelper::IntsToString(const int* values, int count) { return NumbersToString(values, count); }

std::string XMLHelper::FloatsToString(const float* values, int count) { return NumbersToString(values, count); }

bool XMLHelper::Exchange_Int(TiXmlElement* node, const char* attribute, int& value, bool write) {
    // One value is treated as an array of one, so "7,8" reads as 7.
    return ExchangeNumbers(node, attribute, &value, 1, write);
}

bool XMLHelper::Exchange_Float(TiXmlElement* node, const char* attribute, float& value, bool write) {
    return ExchangeNumbers(node, attribute, &value, 1, write);
}

bool XMLHelper::Exchange_Bool(TiXmlElement* node, const char* attribute, bool& value, bool write) {
    if (!node || !attribute)
        return false;
    if (write) {
        node->SetAttribute(attribute, value ? "true" : "false");
        return true;
    }
    const char* text = node->Attribute(attribute);
    if (!text)
        return false;
    const std::string trimmed = Trim(text);
    // Only the whole trimmed text counts; "yes" or "2" falls through to the final return and
    // leaves value as it was.
    if (VFileHelper::EqualsNoCase(trimmed, "true") || trimmed == "1") {
        value = true;
        return true;
    }
    if (VFileHelper::EqualsNoCase(trimmed, "false") || trimmed == "0") {
        value = false;
        return true;
    }
    return false;
}

bool XMLHelper::Exchange_String(TiXmlElement* node, const char* attribute, std::string& value, bool write) {
    if (!node || !attribute)
        return false;
    if (write) {
        // Passed as a C string, so a value with a zero byte inside is stored only up to that byte.
        node->SetAttribute(attribute, value.c_str());
        return true;
    }
    const char* text = node->Attribute(attribute);
    if (!text)
        return false;
    // Taken as it stands, without trimming; an attribute that is present but empty counts as read.
    value = text;
    return true;
}

bool XMLHelper::Exchange_Ints(TiXmlElement* node, const char* attribute, int* values, int count, bool write) {
    return ExchangeNumbers(node, attribute, values, count, write);
}

bool XMLHelper::Exchange_Floats(TiXmlElement* node, const char* attribute, float* values, int count, bool write) {
    return ExchangeNumbers(node, attribute, values, count, write);
}
