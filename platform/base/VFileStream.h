#pragma once

#include <cstddef>
#include <cstdint>

// Engine file streams. As in the engine, Close() closes the stream and destroys the object:
// the pointer is not to be used afterwards.
enum VFileSeekMode { VFS_SETPOS_SET = 0, VFS_SETPOS_CURRENT = 1, VFS_SETPOS_END = 2 };

class IVFileInStream {
public:
    virtual ~IVFileInStream() = default;
    virtual size_t Read(void* pBuffer, size_t iLen) = 0;
    virtual bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) = 0;
    virtual int64_t GetPos() = 0;
    virtual int64_t GetSize() = 0;
    virtual bool IsEOF() { return GetPos() >= GetSize(); }
    virtual const char* GetFileName() = 0;
    virtual void Close() = 0;
};

class IVFileOutStream {
public:
    virtual ~IVFileOutStream() = default;
    virtual size_t Write(const void* pBuffer, size_t iLen) = 0;
    virtual void Flush() = 0;
    virtual int64_t GetPos() = 0;
    virtual bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) = 0;
    virtual int64_t GetSize() = 0;
    virtual const char* GetFileName() = 0;
    virtual void Close() = 0;
};
