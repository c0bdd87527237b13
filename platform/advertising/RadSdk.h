#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// The local ad kit: the advertising kit's nine calls, served from a local folder. Banner content comes from the
// source folder (TL_ADKIT_SOURCE, else "data/Advertising" below the working folder at session start) through a
// cache below the session's user folder, and impressions are appended to a file there. It opens no network
// connection and uses no engine object, so it runs on any one thread; a session is driven from one thread at a
// time. Results: 0 for success, negative codes of the kit otherwise.

enum RadResult : int {
    RAD_OK = 0,
    RAD_IMPRESSION_SENT = 1,
    RAD_INTERNAL_ERROR = -5,
    RAD_COMMUNICATION_ERROR = -6,
    RAD_NO_CONTENT = -8,
    RAD_CACHE_ERROR = -9,
    RAD_THREAD_ERROR = -10,
    RAD_CANCELLED = -11,
    RAD_NOT_STARTED = -12,
    RAD_OUT_OF_MEMORY = -13,
    RAD_ABORTED = -14,
    RAD_FILE_ERROR = -15,
    RAD_SESSION_ACTIVE = -16,
    RAD_CORRUPT_FILE = -17,
    RAD_INVALID_PATH = -18,
    RAD_INVALID_PARAMETER = -19,
    RAD_DISABLED = -100,
};

typedef void (*RadCallback)();

// The session record: zero-filled by the caller, then filled; after a successful start it is the session handle.
struct RadSessionRecord {
    static constexpr int32_t kVersion = 295;
    // 16-bit units, one per byte of the folder, ending at the first zero unit inside the field.
    static constexpr size_t kFolderUnits = 513;

    int32_t version;
    uint8_t reserved0[18];
    uint16_t userFolder[kFolderUnits];
    int32_t bufferSize;
    uint8_t reserved1[4];
    char titleId[4];
    uint8_t reserved2[124];
    int32_t timeout;
    uint8_t reserved3[12];
    RadCallback callback;
    uint8_t reserved4[8];
};
static_assert(sizeof(RadSessionRecord) == 1216, "session record size");
static_assert(offsetof(RadSessionRecord, userFolder) == 22, "session record folder");
static_assert(offsetof(RadSessionRecord, bufferSize) == 1048, "session record field at 1048");
static_assert(offsetof(RadSessionRecord, titleId) == 1056, "session record title");
static_assert(offsetof(RadSessionRecord, timeout) == 1184, "session record field at 1184");
static_assert(offsetof(RadSessionRecord, callback) == 1200, "session record callback");

// Image content: a 128-byte header, then height x width pixels of 4 bytes (R, G, B, A), rows top-down.
struct RadImageContent {
    static constexpr size_t kHeaderSize = 128;

    uint8_t reserved0[12];
    int32_t height;
    int32_t width;
    int32_t byteCount;
    uint8_t reserved1[104];

    uint8_t* Pixels() { return reinterpret_cast<uint8_t*>(this) + kHeaderSize; }
    const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(this) + kHeaderSize; }
};
static_assert(sizeof(RadImageContent) == RadImageContent::kHeaderSize, "content header size");
static_assert(offsetof(RadImageContent, height) == 12, "content height");
static_assert(offsetof(RadImageContent, width) == 16, "content width");
static_assert(offsetof(RadImageContent, byteCount) == 20, "content byte count");

// A content cell: the caller zero-fills it and sets its id; the kit fills the rest.
struct RadCell {
    static constexpr size_t kNameSize = 64;

    int32_t id;
    uint8_t reserved0[12];
    RadImageContent* content;
    char name[kNameSize];
    // The selected catalog item + 1, 0 for none (the kit's own).
    int32_t selection;
    uint8_t reserved1[1060];
};
static_assert(sizeof(RadCell) == 1152, "cell size");
static_assert(offsetof(RadCell, content) == 16, "cell content");
static_assert(offsetof(RadCell, name) == 24, "cell name");

// Images are refused above this many pixels on a side.
constexpr int kRadMaxImageSide = 2048;

int rad_start_session(RadSessionRecord* record);
int rad_refresh_cache(RadSessionRecord* session, int maxItems);
int rad_select_content(RadSessionRecord* session, int count, RadCell* cells);
int rad_load_content(RadSessionRecord* session, int count, RadCell* cells, int argument);
int rad_track_cell(RadSessionRecord* session, RadCell* cell, float share, float angle);
int rad_commit_impressions(RadSessionRecord* session);
int rad_send_impressions(RadSessionRecord* session);
int rad_free_content(RadSessionRecord* session, int count, RadCell* cells);
int rad_stop_session(RadSessionRecord* session);

// What each call was given and answered, in call order, for tests.
struct RadTraceEntry {
    std::string call;
    std::vector<double> arguments;
    int result = 0;
    std::thread::id thread;
    // rad_start_session: a copy of the record as it was passed.
    std::vector<uint8_t> record;
};

std::vector<RadTraceEntry> RadGetTrace();
void RadClearTrace();
