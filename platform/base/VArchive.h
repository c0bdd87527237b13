#pragma once

#include <platform/base/VFileStream.h>
#include <platform/base/VTypedObject.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class VTypeManager;

// A binary archive over a stream or a memory buffer, for saving or for loading (never both).
// Numbers are little-endian; the encoding is described in platform/FORMATS.md ("Archives").
//
// Every failed read sets the error flag; from then on reads return zero values, empty strings and
// null objects, and writes are dropped. Objects are written with their class name and read back
// through the type records; an object written twice reads back as one object. After a successful
// load (Close(), or ExecuteDeserializationCallbacks()) each object read whose
// WantsDeserializationCallback() is true gets its OnDeserializationCallback() once. Objects read
// belong to the caller and must outlive that call.
//
// The convention of every serialisable object: Serialize writes an int32 version first, then its
// fields, and the int32 end marker kEndMarker last; loading reads the version and one int32 in the
// marker's place.
class VArchive {
public:
    static constexpr int32_t kEndMarker = 0x00A1A1A1;
    static constexpr int kDefaultBufferSize = 4096;

    // Stream forms: the caller keeps the stream and closes it after the archive.
    VArchive(const char* name, IVFileInStream* inStream, VTypeManager* typeManager = nullptr,
             int bufferSize = kDefaultBufferSize);
    VArchive(const char* name, IVFileOutStream* outStream, VTypeManager* typeManager = nullptr,
             int bufferSize = kDefaultBufferSize);
    // Memory forms: loading from a copy of a buffer, or saving into `target` (emptied first; it holds
    // every byte written once the archive is flushed or closed).
    VArchive(const char* name, const void* data, size_t size, VTypeManager* typeManager = nullptr);
    VArchive(const char* name, std::vector<uint8_t>& target, VTypeManager* typeManager = nullptr);
    ~VArchive();
    VArchive(const VArchive&) = delete;
    VArchive& operator=(const VArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsSaving() const { return !m_loading; }
    const char* GetName() const { return m_name.c_str(); }
    VTypeManager* GetTypeManager() const { return m_typeManager; }
    int GetLoadingVersion() const { return m_loadingVersion; }
    void SetLoadingVersion(int version) { m_loadingVersion = version; }

    bool IsError() const { return m_error; }
    // The first error's description, "" without error.
    const char* GetErrorText() const { return m_errorText.c_str(); }
    // Marks the archive failed; objects call it for data they refuse.
    void SetError(const char* reason);

    // Saving: hands the buffered bytes to the stream.
    void Flush();
    // Saving: flushes. Loading: runs the deserialisation callbacks unless the load failed.
    // Memory forms also release their stream. Later reads and writes fail.
    void Close();

    size_t Write(const void* data, size_t size);
    size_t Read(void* data, size_t size);

    // Loading: the bytes not yet read (0 when saving or closed).
    int64_t GetRemainingBytes();
    // Reads a uint32 element count and checks that `minElementSize` bytes per element are left;
    // a larger count fails the read (count 0).
    bool ReadCount(uint32_t& count, size_t minElementSize = 1);

    VArchive& operator<<(bool value);
    VArchive& operator<<(char value);
    VArchive& operator<<(signed char value);
    VArchive& operator<<(unsigned char value);
    VArchive& operator<<(int16_t value);
    VArchive& operator<<(uint16_t value);
    VArchive& operator<<(int32_t value);
    VArchive& operator<<(uint32_t value);
    VArchive& operator<<(int64_t value);
    VArchive& operator<<(uint64_t value);
    VArchive& operator<<(float value);
    VArchive& operator<<(double value);
    // Text: a null pointer writes the empty string.
    VArchive& operator<<(const char* text);
    VArchive& operator<<(const std::string& text);
    VArchive& operator<<(VTypedObject* object) {
        WriteObject(object);
        return *this;
    }
    // Keeps other pointers from silently turning into bools.
    template <class T, std::enable_if_t<!std::is_same<std::remove_cv_t<T>, char>::value &&
                                            !(std::is_base_of<VTypedObject, T>::value && !std::is_const<T>::value),
                                        int> = 0>
    VArchive& operator<<(T* pointer) = delete;

    VArchive& operator>>(bool& value);
    VArchive& operator>>(char& value);
    VArchive& operator>>(signed char& value);
    VArchive& operator>>(unsigned char& value);
    VArchive& operator>>(int16_t& value);
    VArchive& operator>>(uint16_t& value);
    VArchive& operator>>(int32_t& value);
    VArchive& operator>>(uint32_t& value);
    VArchive& operator>>(int64_t& value);
    VArchive& operator>>(uint64_t& value);
    VArchive& operator>>(float& value);
    VArchive& operator>>(double& value);
    // Text of any length up to the bytes left; a stored empty string reads as "".
    VArchive& operator>>(std::string& text);
    // An object reference of T or a class derived from it (ReadObject<T>).
    template <class T, std::enable_if_t<std::is_base_of<VTypedObject, T>::value, int> = 0>
    VArchive& operator>>(T*& object) {
        object = ReadObject<T>();
        return *this;
    }

    void WriteStringBinary(const char* text);
    void WriteStringBinary(const std::string& text);
    // Reads into a buffer of `bufferSize` bytes (at most bufferSize - 1 characters and the terminator).
    // Returns the length, or -1 when the stored string does not fit or cannot be read: the read
    // fails and the buffer holds "".
    int ReadStringBinary(char* buffer, int bufferSize);
    // False (and "") when the stored string is longer than `maxLength` or cannot be read.
    bool ReadStringBinary(std::string& text, size_t maxLength);

    // A reference to any typed object; null allowed.
    void WriteObject(VTypedObject* object);
    // Reads a reference written by WriteObject. A new object is created by its class name and must be
    // of `expectedType` or derived (any type when null); otherwise the read fails and nothing is created.
    VTypedObject* ReadObject(const VType* expectedType);
    template <class T> T* ReadObject() { return dynamic_cast<T*>(ReadObject(T::GetClassTypeId())); }

    // Runs the pending deserialisation callbacks now (nothing when the load failed).
    void ExecuteDeserializationCallbacks();

private:
    VArchive(const char* name, VTypeManager* typeManager, int bufferSize, bool loading);
    bool CanRead();
    bool CanWrite();
    void FlushBuffer();
    void WriteLE(uint64_t value, int byteCount);
    uint64_t ReadLE(int byteCount);

    std::string m_name;
    VTypeManager* m_typeManager;
    bool m_loading;
    bool m_closed = false;
    bool m_ownsStream = false;
    IVFileInStream* m_inStream = nullptr;
    IVFileOutStream* m_outStream = nullptr;
    int m_loadingVersion = 0;
    bool m_error = false;
    std::string m_errorText;

    std::vector<uint8_t> m_buffer;
    size_t m_bufferPos = 0; // saving: bytes buffered; loading: next byte to hand out
    size_t m_bufferEnd = 0; // loading: bytes in the buffer

    std::unordered_map<const VTypedObject*, uint32_t> m_writtenObjects;
    std::vector<VTypedObject*> m_readObjects;
    std::vector<VTypedObject*> m_pendingCallbacks;
    int m_objectDepth = 0;
};
