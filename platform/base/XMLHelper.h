#pragma once

#include <platform/base/VFileStream.h>

#include <string>
#include <tinyxml.h>
#include <vector>

class IVFileStreamManager;

// TinyXML through the file layer, and the engine's attribute helpers.
// Documents are read and written byte for byte: a file declared "iso-8859-15" (or not declared) is
// parsed one byte per character, so bytes from 0x80 up reach the caller unchanged.
class XMLHelper {
public:
    // Loads through the manager (data directories and mounted archives), or from the host path when no
    // manager is given. Like TiXmlDocument::LoadFile: the old content is dropped, line ends become "\n",
    // the document's value becomes the path, and on failure the document carries the error.
    static bool LoadDocument(TiXmlDocument& doc, const char* path, IVFileStreamManager* manager = nullptr,
                             TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // Reads the stream from its current position to its end; the stream stays open.
    static bool LoadDocument(TiXmlDocument& doc, IVFileInStream* stream,
                             TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // Loads a stream that serves one whole read, such as a decoding wrapper: asks GetSize once, reads
    // that many bytes with one Read, puts a zero after them whatever Read returned, and parses up to the
    // first zero byte. The stream stays open.
    static bool LoadWholeDocument(TiXmlDocument& doc, IVFileInStream* stream,
                                  TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // The bytes every load hands to TinyXML: the text up to its first zero byte followed by
    // kParserPadding zero bytes, all inside the stream length, so that no multi-byte step of TinyXML's
    // UTF-8 reader leaves the buffer. A text read as UTF-8 that ends in a cut character is refused.
    static constexpr size_t kParserPadding = 4;
    static std::vector<char> ParserInput(const char* bytes, size_t length);

    // Writes what TiXmlDocument::SaveFile writes, through the manager or to the host path.
    static bool SaveDocument(const TiXmlDocument& doc, const char* path, IVFileStreamManager* manager = nullptr);
    // Writes into the stream through Write calls and leaves it open; true when every Write took all
    // the bytes it was given.
    static bool SaveDocument(const TiXmlDocument& doc, IVFileOutStream* stream);

    // Read up to max numbers separated by blanks and/or commas; stop at the first text that is no
    // number. Return the count read.
    static int StringToInts(const char* text, int* values, int max);
    static int StringToFloats(const char* text, float* values, int max);
    // Numbers separated by ","; floats in the shortest form that reads back to the same value.
    static std::string IntsToString(const int* values, int count);
    static std::string FloatsToString(const float* values, int count);

    // Exchange an attribute with a value: with write set, the attribute is set from the value; else the
    // value is read from the attribute and left as it was (the default) when the attribute is absent or
    // does not hold a value of that type. True when a value was read or written.
    static bool Exchange_Int(TiXmlElement* node, const char* attribute, int& value, bool write);
    static bool Exchange_Float(TiXmlElement* node, const char* attribute, float& value, bool write);
    // Reads "true"/"false"/"1"/"0" (any letter case, blanks around ignored); writes "true"/"false".
    static bool Exchange_Bool(TiXmlElement* node, const char* attribute, bool& value, bool write);
    static bool Exchange_String(TiXmlElement* node, const char* attribute, std::string& value, bool write);
    // Vectors and colours: reading needs all count numbers, else the values are left as they were.
    static bool Exchange_Ints(TiXmlElement* node, const char* attribute, int* values, int count, bool write);
    static bool Exchange_Floats(TiXmlElement* node, const char* attribute, float* values, int count, bool write);
};
