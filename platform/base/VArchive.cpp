/*
 * Saves and loads typed values through one buffer in front of a stream. Numbers go through WriteLE
 * and ReadLE, strings add a length, and objects add a tag and class name; all of it ends in Write
 * or Read, which ask CanWrite or CanRead first. The first error sticks and stops further
 * transfers, so a caller may run a whole sequence and check once. Objects are numbered in the same
 * order on both sides, which makes back references work. Close comes last: it flushes when saving
 * and runs the callbacks when loading.
 */
#include <platform/base/VArchive.h>

#include <platform/base/VMemoryInStream.h>
#include <platform/base/VMemoryOutStream.h>
#include <platform/base/VSerializationContext.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// Object reference tags: 0 is a null reference, kNewObject introduces an object's class name and data,
// any other value n refers back to the n-th object of the archive.
constexpr uint32_t kNullObject = 0;
constexpr uint32_t kNewObject = 0xFFFFFFFFu;
// Checked on loading only, so a class name must stay within 255 characters for its objects to be
// read back.
constexpr size_t kMaxClassNameLength = 255;
// Bounds the recursion a damaged archive can cause through nested object references.
constexpr int kMaxObjectDepth = 512;
} // namespace

VArchive::VArchive(const char* name, VTypeManager* typeManager, int bufferSize, bool loading)
    : m_name(name ? name : ""), m_typeManager(typeManager ? typeManager : &Vision::GetTypeManager()),
      m_loading(loading) {
    m_buffer.resize(static_cast<size_t>(bufferSize > 0 ? bufferSize : kDefaultBufferSize));
}

VArchive::VArchive(const char* name, IVFileInStream* inStream, VTypeManager* typeManager, int bufferSize)
    : VArchive(name, typeManager, bufferSize, true) {
    m_inStream = inStream;
    if (!m_inStream)
        SetError("no input stream");
}

VArchive::VArchive(const char* name, IVFileOutStream* outStream, VTypeManager* typeManager, int bufferSize)
    : VArchive(name, typeManager, bufferSize, false) {
    m_outStream = outStream;
    if (!m_outStream)
        SetError("no output stream");
}

VArchive::VArchive(const char* name, const void* data, size_t size, VTypeManager* typeManager)
    : VArchive(name, typeManager, kDefaultBufferSize, true) {
    m_inStream = new VMemoryInStream(data, size, GetName());
    m_ownsStream = true;
}

VArchive::VArchive(const char* name, std::vector<uint8_t>& target, VTypeManager* typeManager)
    : VArchive(name, typeManager, kDefaultBufferSize, false) {
    m_outStream = new VMemoryOutStream(target, GetName());
    m_ownsStream = true;
}

VArchive::~VArchive() { Close(); }

void VArchive::SetError(const char* reason) {
    if (!m_error)
        m_errorText = reason && *reason ? reason : "archive error";
    m_error = true;
}

// An archive that has already failed returns false quietly; using it in the wrong direction or
// after Close is itself recorded as an error.
bool VArchive::CanRead() {
    if (m_error)
        return false;
    if (!m_loading || m_closed || !m_inStream) {
        SetError(m_loading ? "read from a closed archive" : "read from a saving archive");
        return false;
    }
    return true;
}

bool VArchive::CanWrite() {
    if (m_error)
        return false;
    if (m_loading || m_closed || !m_outStream) {
        SetError(m_loading ? "write to a loading archive" : "write to a closed archive");
        return false;
    }
    return true;
}

void VArchive::FlushBuffer() {
    if (!m_outStream || m_bufferPos == 0)
        return;
    if (m_outStream->Write(m_buffer.data(), m_bufferPos) != m_bufferPos)
        SetError("the stream refused data");
    // The position is reset even when the stream took too little: the buffered bytes are given up,
    // and the error just set blocks further writes.
    m_bufferPos = 0;
}

void VArchive::Flush() {
    if (m_loading || m_closed || !m_outStream)
        return;
    FlushBuffer();
    m_outStream->Flush();
}

// Callbacks and flushing need the stream and an open archive, so they run before the pointers are
// cleared and m_closed is set. The destructor also comes here, so the objects read must still
// exist then, unless Close or ExecuteDeserializationCallbacks ran earlier.
void VArchive::Close() {
    if (m_closed)
        return;
    if (m_loading)
        ExecuteDeserializationCallbacks();
    else
        Flush();
    if (m_ownsStream) {
        if (m_inStream)
            m_inStream->Close();
        if (m_outStream)
            m_outStream->Close();
    }
    m_inStream = nullptr;
    m_outStream = nullptr;
    m_closed = true;
    m_writtenObjects.clear();
    m_readObjects.clear();
    m_pendingCallbacks.clear();
}

size_t VArchive::Write(const void* data, size_t size) {
    if (size == 0 || !CanWrite())
        return 0;
    if (!data) {
        SetError("write from a null buffer");
        return 0;
    }
    // Flushing first keeps the bytes in order, because a block as large as the buffer goes
    // straight to the stream. With a buffer of 4096 bytes and 4000 held, writing 200 sends the
    // 4000 and then holds the 200.
    if (m_bufferPos + size > m_buffer.size())
        FlushBuffer();
    if (size >= m_buffer.size()) {
        if (m_outStream->Write(data, size) != size) {
            SetError("the stream refused data");
            return 0;
        }
    } else {
        std::memcpy(m_buffer.data() + m_bufferPos, data, size);
        m_bufferPos += size;
    }
    return m_error ? 0 : size;
}

size_t VArchive::Read(void* data, size_t size) {
    if (size == 0 || !CanRead())
        return 0;
    if (!data) {
        SetError("read into a null buffer");
        return 0;
    }
    auto* out = static_cast<uint8_t*>(data);
    size_t done = std::min(size, m_bufferEnd - m_bufferPos);
    std::memcpy(out, m_buffer.data() + m_bufferPos, done);
    m_bufferPos += done;
    while (done < size) {
        size_t wanted = size - done;
        // The buffer is used up at this point, so a large rest can go straight into the caller's
        // memory. With a buffer of 4096 bytes, 96 unread and 5000 asked for, 96 are copied and
        // 4904 are read directly.
        if (wanted >= m_buffer.size()) {
            size_t got = m_inStream->Read(out + done, wanted);
            done += got;
            if (got == 0)
                break;
            continue;
        }
        m_bufferPos = 0;
        m_bufferEnd = m_inStream->Read(m_buffer.data(), m_buffer.size());
        if (m_bufferEnd == 0)
            break;
        size_t take = std::min(wanted, m_bufferEnd);
        std::memcpy(out + done, m_buffer.data(), take);
        m_bufferPos = take;
        done += take;
    }
    if (done < size) {
        SetError("unexpected end of archive");
        // The missing part is zeroed instead of keeping whatever the caller's memory held. A read
        // refused at the top leaves that memory untouched.
        std::memset(out + done, 0, size - done);
    }
    return done;
}

int64_t VArchive::GetRemainingBytes() {
    if (!m_loading || m_closed || !m_inStream)
        return 0;
    // The stream's position is ahead by what is buffered, so both parts count. Of 10000 bytes,
    // with 4096 fetched and 100 handed out, 3996 + 5904 = 9900 are left.
    int64_t streamLeft = std::max<int64_t>(0, m_inStream->GetSize() - m_inStream->GetPos());
    return static_cast<int64_t>(m_bufferEnd - m_bufferPos) + streamLeft;
}

bool VArchive::ReadCount(uint32_t& count, size_t minElementSize) {
    count = 0;
    uint32_t stored = 0;
    *this >> stored;
    if (m_error)
        return false;
    uint64_t perElement = std::max<size_t>(1, minElementSize);
    // Dividing avoids the overflow that count times size could have. With 100 bytes left and 8 per
    // element, 12 passes and 13 fails. An element size of 0 counts as 1.
    if (stored > static_cast<uint64_t>(GetRemainingBytes()) / perElement) {
        SetError("element count larger than the data left");
        return false;
    }
    count = stored;
    return true;
}

// Shifting makes the byte order independent of the machine: 0x1234 in two bytes is stored as 34
// 12.
void VArchive::WriteLE(uint64_t value, int byteCount) {
    uint8_t bytes[8];
    for (int i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Write(bytes, static_cast<size_t>(byteCount));
}

uint64_t VArchive::ReadLE(int byteCount) {
    uint8_t bytes[8] = {};
    if (Read(bytes, static_cast<size_t>(byteCount)) != static_cast<size_t>(byteCount))
        return 0;
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

VArchive& VArchive::operator<<(bool value) {
    WriteLE(value ? 1 : 0, 1);
    return *this;
}
VArchive& VArchive::operator<<(char value) {
    WriteLE(static_cast<uint8_t>(value), 1);
    return *this;
}
VArchive& VArchive::operator<<(signed char value) {
    WriteLE(static_cast<uint8_t>(value), 1);
    return *this;
}
VArchive& VArchive::operator<<(unsigned char value) {
    WriteLE(value, 1);
    return *this;
}
VArchive& VArchive::operator<<(int16_t value) {
    WriteLE(static_cast<uint16_t>(value), 2);
    return *this;
}
VArchive& VArchive::operator<<(uint16_t value) {
    WriteLE(value, 2);
    return *this;
}
VArchive& VArchive::operator<<(int32_t value) {
    WriteLE(static_cast<uint32_t>(value), 4);
    return *this;
}
VArchive& VArchive::operator<<(uint32_t value) {
    WriteLE(value, 4);
    return *this;
}
VArchive& VArchive::operator<<(int64_t value) {
    WriteLE(static_cast<uint64_t>(value), 8);
    return *this;
}
VArchive& VArchive::operator<<(uint64_t value) {
    WriteLE(value, 8);
    return *this;
}
// The float's bit pattern is stored as an integer, so it comes back bit for bit and follows the
// same byte order as the other numbers.
VArchive& VArchive::operator<<(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLE(bits, 4);
    return *this;
}
VArchive& VArchive::operator<<(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLE(bits, 8);
    return *this;
}
VArchive& VArchive::operator<<(const char* text) {
    WriteStringBinary(text);
    return *this;
}
VArchive& VArchive::operator<<(const std::string& text) {
    WriteStringBinary(text);
    return *this;
}

VArchive& VArchive::operator>>(bool& value) {
    value = ReadLE(1) != 0;
    return *this;
}
VArchive& VArchive::operator>>(char& value) {
    value = static_cast<char>(ReadLE(1));
    return *this;
}
VArchive& VArchive::operator>>(signed char& value) {
    value = static_cast<signed char>(ReadLE(1));
    return *this;
}
VArchive& VArchive::operator>>(unsigned char& value) {
    value = static_cast<unsigned char>(ReadLE(1));
    return *this;
}
VArchive& VArchive::operator>>(int16_t& value) {
    value = static_cast<int16_t>(ReadLE(2));
    return *this;
}
VArchive& VArchive::operator>>(uint16_t& value) {
    value = static_cast<uint16_t>(ReadLE(2));
    return *this;
}
VArchive& VArchive::operator>>(int32_t& value) {
    value = static_cast<int32_t>(ReadLE(4));
    return *this;
}
VArchive& VArchive::operator>>(uint32_t& value) {
    value = static_cast<uint32_t>(ReadLE(4));
    return *this;
}
VArchive& VArchive::operator>>(int64_t& value) {
    value = static_cast<int64_t>(ReadLE(8));
    return *this;
}
VArchive& VArchive::operator>>(uint64_t& value) {
    value = ReadLE(8);
    return *this;
}
VArchive& VArchive::operator>>(float& value) {
    auto bits = static_cast<uint32_t>(ReadLE(4));
    std::memcpy(&value, &bits, sizeof bits);
    return *this;
}
VArchive& VArchive::operator>>(double& value) {
    uint64_t bits = ReadLE(8);
    std::memcpy(&value, &bits, sizeof bits);
    return *this;
}
VArchive& VArchive::operator>>(std::string& text) {
    ReadStringBinary(text, std::numeric_limits<size_t>::max());
    return *this;
}

// Stores the length without a terminator: "abc" becomes 03 00 00 00 61 62 63. A null text writes
// length 0, and Write returns on size 0 before it looks at the pointer, so no error is set.
void VArchive::WriteStringBinary(const char* text) {
    size_t length = text ? std::strlen(text) : 0;
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        SetError("string too long for an archive");
        return;
    }
    *this << static_cast<int32_t>(length);
    Write(text, length);
}

void VArchive::WriteStringBinary(const std::string& text) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        SetError("string too long for an archive");
        return;
    }
    *this << static_cast<int32_t>(text.size());
    Write(text.data(), text.size());
}

bool VArchive::ReadStringBinary(std::string& text, size_t maxLength) {
    text.clear();
    int32_t length = 0;
    *this >> length;
    if (m_error)
        return false;
    if (length < 0) {
        SetError("negative string length");
        return false;
    }
    // Checked before the resize, so a damaged length cannot demand more memory than there is data.
    if (static_cast<uint64_t>(length) > static_cast<uint64_t>(GetRemainingBytes())) {
        SetError("string longer than the data left");
        return false;
    }
    if (static_cast<size_t>(length) > maxLength) {
        SetError("string longer than the reader's maximum");
        return false;
    }
    text.resize(static_cast<size_t>(length));
    if (Read(&text[0], text.size()) != text.size()) {
        text.clear();
        return false;
    }
    return true;
}

int VArchive::ReadStringBinary(char* buffer, int bufferSize) {
    if (!buffer || bufferSize <= 0) {
        SetError("no buffer for a string");
        return -1;
    }
    buffer[0] = '\0';
    std::string text;
    // One byte is kept for the terminator: a buffer of 16 accepts 15 characters and refuses 16.
    if (!ReadStringBinary(text, static_cast<size_t>(bufferSize - 1)))
        return -1;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

void VArchive::WriteObject(VTypedObject* object) {
    if (!CanWrite())
        return;
    if (!object) {
        *this << kNullObject;
        return;
    }
    // Objects are recognised by address, so each must stay alive and in place until the archive is
    // closed; another object at the same address would be written as a reference to the first.
    auto found = m_writtenObjects.find(object);
    // The first object written has number 1, so writing it again stores just the tag 01 00 00 00.
    if (found != m_writtenObjects.end()) {
        *this << found->second;
        return;
    }
    // Numbered before its data, so references back to it from inside its own data resolve.
    m_writtenObjects.emplace(object, static_cast<uint32_t>(m_writtenObjects.size() + 1));
    *this << kNewObject;
    WriteStringBinary(object->GetTypeId()->GetClassName());
    object->Serialize(*this);
}

VTypedObject* VArchive::ReadObject(const VType* expectedType) {
    if (!CanRead())
        return nullptr;
    uint32_t tag = 0;
    *this >> tag;
    if (m_error || tag == kNullObject)
        return nullptr;

    if (tag != kNewObject) {
        // Numbers start at 1, so tag 3 is valid only once three objects have been entered, and it
        // names m_readObjects[2]. That object may still be in the middle of its own Serialize.
        if (tag > m_readObjects.size()) {
            SetError("reference to an object not in the archive");
            return nullptr;
        }
        VTypedObject* object = m_readObjects[tag - 1];
        if (expectedType && !object->IsOfType(expectedType)) {
            SetError(("object of class '" + std::string(object->GetTypeId()->GetClassName()) + "' where '" +
                      expectedType->GetClassName() + "' was expected")
                         .c_str());
            return nullptr;
        }
        return object;
    }

    std::string className;
    if (!ReadStringBinary(className, kMaxClassNameLength))
        return nullptr;
    VType* type = m_typeManager->GetType(className.c_str());
    if (!type) {
        SetError(("unknown class '" + className + "'").c_str());
        return nullptr;
    }
    // Checked on the type record, before an instance exists, so a refusal leaves nothing to
    // delete.
    if (expectedType && !type->IsDerivedFrom(expectedType)) {
        SetError(
            ("object of class '" + className + "' where '" + expectedType->GetClassName() + "' was expected").c_str());
        return nullptr;
    }
    // Depth counts objects whose Serialize is still running, so a long flat list does not reach
    // the limit, while a chain of 513 nested objects fails at the last.
    if (m_objectDepth >= kMaxObjectDepth) {
        SetError("objects nested too deeply");
        return nullptr;
    }
    VTypedObject* object = type->CreateInstance();
    if (!object) {
        SetError(("class '" + className + "' cannot be created").c_str());
        return nullptr;
    }
    // Entered before its data is read, to match the numbering in WriteObject: an outer object gets
    // 1 and the one inside it 2. Entering it afterwards would swap them, and back references would
    // name the wrong object.
    m_readObjects.push_back(object);
    m_pendingCallbacks.push_back(object);
    ++m_objectDepth;
    object->Serialize(*this);
    --m_objectDepth;
    // Returned even when Serialize failed, so the caller still gets the object it owns and has to
    // check IsError().
    return object;
}

void VArchive::ExecuteDeserializationCallbacks() {
    std::vector<VTypedObject*> pending;
    // With the list swapped out first, a callback that reads more objects adds to a new list
    // without disturbing the loop, and a second call does not repeat callbacks. After an error the
    // list is dropped unused.
    pending.swap(m_pendingCallbacks);
    if (m_error)
        return;
    VSerializationContext context;
    context.m_pArchive = this;
    for (VTypedObject* object : pending)
        if (object->WantsDeserializationCallback(context))
            object->OnDeserializationCallback(context);
}
