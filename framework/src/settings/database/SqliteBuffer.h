#pragma once

namespace QL {

// A text formatted by SQLite's printf (with its %q, %Q and %w), owned until the next Format or Clear.
class SqliteBuffer {
public:
    SqliteBuffer() = default;
    SqliteBuffer(const SqliteBuffer&) = delete;
    SqliteBuffer& operator=(const SqliteBuffer&) = delete;
    ~SqliteBuffer();

    const char* Format(const char* format, ...);
    void Clear();

    // Null before the first Format and after Clear or a failed allocation.
    const char* GetText() const { return m_text; }
    operator const char*() const { return m_text; }

private:
    char* m_text = nullptr;
};

} // namespace QL
