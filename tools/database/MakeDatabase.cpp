// Builds an SQLite database from SQL text: tl_makedb <input.sql> <output.db>
// The SQL is read as UTF-8 and stored as ISO-8859-15, the encoding of every game text. The database is
// written to a temporary file beside the target and renamed into place, so a failure leaves no half-built file.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Gives the single ISO-8859-15 byte for a code point, or false when there is none, in which case
// out stays unwritten. The first eight cases are characters whose byte differs from their code
// point, so U+20AC becomes 0xA4.
bool ToLatin9(unsigned int cp, unsigned char& out) {
    switch (cp) {
    case 0x20AC:
        out = 0xA4;
        return true;
    case 0x0160:
        out = 0xA6;
        return true;
    case 0x0161:
        out = 0xA8;
        return true;
    case 0x017D:
        out = 0xB4;
        return true;
    case 0x017E:
        out = 0xB8;
        return true;
    case 0x0152:
        out = 0xBC;
        return true;
    case 0x0153:
        out = 0xBD;
        return true;
    case 0x0178:
        out = 0xBE;
        return true;
    case 0xA4:
    case 0xA6:
    case 0xA8:
    case 0xB4:
    case 0xB8:
    case 0xBC:
    case 0xBD:
    case 0xBE:
        return false; // these Latin-1 positions hold other characters in ISO-8859-15
    default:
        // Here byte and code point are equal, as with U+00E9 and 0xE9. The control range 0x80 to
        // 0x9F is refused, as is everything above 0xFF not listed above.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out = static_cast<unsigned char>(cp);
            return true;
        }
        return false;
    }
}

// Returns false with a reason when the text is not UTF-8 or holds a character ISO-8859-15 lacks.
bool Utf8ToLatin9(const std::string& in, std::string& out, std::string& error) {
    int line = 1;
    for (size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        unsigned int cp = 0;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            // The lead byte supplies the top bits and each continuation byte adds six more. For E2
            // 82 AC, cp goes 0x2, 0x82, 0x20AC, which ToLatin9 turns into 0xA4.
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            // Reached by a stray continuation byte (0x80 to 0xBF) or by 0xF8 and above, neither of
            // which can start a sequence.
            error = "line " + std::to_string(line) + ": invalid UTF-8";
            return false;
        }
        // Must come before the loop below, which reads up to in[i + len - 1].
        if (i + len > in.size()) {
            error = "line " + std::to_string(line) + ": truncated UTF-8";
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80) {
                error = "line " + std::to_string(line) + ": invalid UTF-8";
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        unsigned char b = 0;
        // A leading byte order mark (EF BB BF) decodes to U+FEFF and is refused here, so the input
        // must be saved without one.
        if (!ToLatin9(cp, b)) {
            error = "line " + std::to_string(line) + ": character U+" + std::to_string(cp) + " has no ISO-8859-15 form";
            return false;
        }
        // Counted only after the character converts, so an error names the line the character
        // stands on.
        if (b == '\n')
            ++line;
        out.push_back(static_cast<char>(b));
        i += len;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage; failures while running return 1.
    if (argc != 3) {
        std::cerr << "usage: tl_makedb <input.sql> <output.db>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "tl_makedb: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string sql, error;
    // Conversion comes before any change on disk, so a bad character leaves the directory and an
    // existing target as they were.
    if (!Utf8ToLatin9(text.str(), sql, error)) {
        std::cerr << "tl_makedb: " << argv[1] << ": " << error << "\n";
        return 1;
    }

    namespace fs = std::filesystem;
    fs::path target(argv[2]);
    std::error_code ec;
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    // Appends to the whole name, so game.db gives game.db.tmp in the same directory, which keeps
    // the later rename within one directory.
    temp += ".tmp";
    // SQLite would open a leftover file as an existing database, and its old tables would clash
    // with the new SQL.
    fs::remove(temp, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        std::cerr << "tl_makedb: " << (db ? sqlite3_errmsg(db) : "cannot open database") << "\n";
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db);
        fs::remove(temp, ec);
        return 1;
    }
    char* message = nullptr;
    // Runs the statements in order and stops at the first error. Without a callback, rows from any
    // SELECT are dropped.
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::cerr << "tl_makedb: " << argv[1] << ": " << (message ? message : sqlite3_errstr(rc)) << "\n";
        // The message is allocated by SQLite and must be released with its own free function; null
        // is accepted.
        sqlite3_free(message);
        sqlite3_close(db);
        fs::remove(temp, ec);
        return 1;
    }
    // Closed before the rename so that the connection no longer holds the file when it changes its
    // name.
    sqlite3_close(db);
    fs::rename(temp, target, ec);
    if (ec) {
        std::cerr << "tl_makedb: cannot write " << target << ": " << ec.message() << "\n";
        fs::remove(temp, ec);
        return 1;
    }
    return 0;
}
