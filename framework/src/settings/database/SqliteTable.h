#pragma once

namespace QL {

// The whole result of a query held in memory (sqlite3_get_table), read row by row from the current row.
// Every value is text; numbers are converted with atoi and atof. Move-only.
class SqliteTable {
public:
    SqliteTable() = default;
    SqliteTable(SqliteTable&& other) noexcept;
    SqliteTable& operator=(SqliteTable&& other) noexcept;
    SqliteTable(const SqliteTable&) = delete;
    SqliteTable& operator=(const SqliteTable&) = delete;
    ~SqliteTable();

    int GetColumnCount() const;
    int GetRowCount() const;
    // Exact, case-sensitive match against the column names in order.
    int GetColumnIndex(const char* name) const;
    const char* GetColumnName(int index) const;

    // The default is returned for a NULL value.
    int GetInt(int index, int nullValue = 0) const;
    int GetInt(const char* name, int nullValue = 0) const;
    double GetFloat(int index, double nullValue = 0.0) const;
    double GetFloat(const char* name, double nullValue = 0.0) const;
    const char* GetText(int index, const char* nullValue = "") const;
    const char* GetText(const char* name, const char* nullValue = "") const;
    bool IsNull(int index) const;
    bool IsNull(const char* name) const;

    int GetCurrentRow() const { return m_currentRow; }
    void SetRow(int row);
    void Finalize();

private:
    friend class SqliteDatabase;

    SqliteTable(char** results, int rowCount, int columnCount);

    void CheckResults() const;
    // The value of the column in the current row, null for NULL.
    const char* GetValue(int index) const;

    char** m_results = nullptr; // column names, then the rows
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_currentRow = 0;
};

} // namespace QL
