/*
 * Serves the ad kit's calls from a local folder through a cache, with the one running session held
 * in g_session. Each rad_ function except the start checks the session handle, lets a worker
 * function do the job and records the call in a trace. Refresh copies the source to the cache,
 * select assigns catalog items to cells, and load puts decoded images into them. Tracking fills
 * tallies per cell, commit turns these into pending records, and send appends those to the log.
 * Only the trace has a lock; g_session has none.
 */
#include <platform/advertising/RadSdk.h>

#include <platform/advertising/RadCatalog.h>
#include <platform/base/VFileHelper.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

const char* const kSourceVariable = "TL_ADKIT_SOURCE";
const char* const kDefaultSource = "data/Advertising";
const char* const kCacheSubFolder = "cache/adkit/";
const char* const kImpressionLog = "impressions.log";

// "samples" counts every report for a cell, "seen" only those with a share above zero. The sums
// cover the seen reports alone, so means are divided by "seen".
struct Tally {
    uint32_t samples = 0;
    uint32_t seen = 0;
    double shareSum = 0.0;
    double shareMax = 0.0;
    double angleSum = 0.0;
};

// Holds copies of the cell's id and name, so the cell may be freed or loaded anew before the
// record is sent.
struct PendingImpression {
    int32_t cellId = 0;
    std::string name;
    Tally tally;
};

// After the start, "record" is only compared by address. "selectable" is the list that each cell's
// selection indexes, so the two must come from the same SelectContent call. "tallies" and "loaded"
// hold bare pointers: the caller's cells must stay in place until they are committed and freed.
struct Session {
    bool active = false;
    const RadSessionRecord* record = nullptr;
    std::string title;
    std::string sourceFolder;
    std::string cacheFolder;
    uint32_t selections = 0;
    std::vector<RadCatalogItem> selectable;
    std::map<RadCell*, Tally> tallies;
    std::vector<PendingImpression> pending;
    // Cells whose content the kit allocated and has not freed.
    std::vector<RadCell*> loaded;
};

Session g_session;

std::mutex g_traceMutex;
std::vector<RadTraceEntry> g_trace;

// The worker has already run when its result arrives here, so an entry is added on completion, for
// failed calls too. The entry is built before the lock is taken, which then covers just the
// append. The list grows until RadClearTrace.
int Trace(const char* call, std::vector<double> arguments, int result, const RadSessionRecord* record = nullptr) {
    RadTraceEntry entry;
    entry.call = call;
    entry.arguments = std::move(arguments);
    entry.result = result;
    entry.thread = std::this_thread::get_id();
    if (record) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(record);
        entry.record.assign(bytes, bytes + sizeof(RadSessionRecord));
    }
    std::lock_guard<std::mutex> lock(g_traceMutex);
    g_trace.push_back(std::move(entry));
    return result;
}

bool IsSession(const RadSessionRecord* session) { return g_session.active && session && session == g_session.record; }

// An empty file is a success with no data. After a read error the result is false, but data still
// holds the bytes read so far.
bool ReadHostFile(const std::string& path, std::vector<uint8_t>& data) {
    data.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        data.insert(data.end(), buffer, buffer + got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// When the file cannot be read, Parse is not reached and items stays as it was, so pass in an
// empty list.
bool ReadCatalogFile(const std::string& folder, std::vector<RadCatalogItem>& items) {
    std::vector<uint8_t> data;
    return ReadHostFile(VFileHelper::CombinePath(folder, RadCatalog::kFileName), data) &&
           RadCatalog::Parse(data.data(), data.size(), items);
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    if (!getcwd(buffer.data(), buffer.size()))
        return ".";
    return buffer.data();
}

// The title field is four bytes without a terminator, hence the fixed count.
bool IsTitleDigits(const char* title) {
    for (int i = 0; i < 4; ++i)
        if (title[i] < '0' || title[i] > '9')
            return false;
    return true;
}

// The content must be null or a block from LoadContent, which allocates with calloc. The selection
// is kept, so the cell can be loaded again. This changes g_session.loaded, so do not call it while
// iterating over that list.
void FreeCellContent(RadCell& cell) {
    std::free(cell.content);
    cell.content = nullptr;
    std::memset(cell.name, 0, sizeof(cell.name));
    g_session.loaded.erase(std::remove(g_session.loaded.begin(), g_session.loaded.end(), &cell),
                           g_session.loaded.end());
}

// Gives one tab-separated line. With four samples of which two were seen, at shares 10 and 30 and
// angles 0 and 20, the numbers are 4, 2, 20.00, 30.00 and 10.00: samples, seen, mean share,
// largest share, mean angle. A cell that was never seen gets means of 0 instead of a division by
// zero.
std::string FormatImpression(const std::string& time, const PendingImpression& record) {
    const Tally& t = record.tally;
    const double meanShare = t.seen ? t.shareSum / t.seen : 0.0;
    const double meanAngle = t.seen ? t.angleSum / t.seen : 0.0;
    char numbers[160];
    std::snprintf(numbers, sizeof(numbers), "%u\t%u\t%.2f\t%.2f\t%.2f\n", t.samples, t.seen, meanShare, t.shareMax,
                  meanAngle);
    return time + "\t" + g_session.title + "\t" + std::to_string(record.cellId) + "\t" + record.name + "\t" + numbers;
}

// The records stay pending until the write, flush and close have all succeeded, so a later call
// can try again.
int SendPending() {
    if (g_session.pending.empty())
        return RAD_OK;
    char time[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    std::strftime(time, sizeof(time), "%Y-%m-%d %H:%M:%S", &local);
    std::string lines;
    for (const PendingImpression& record : g_session.pending)
        lines += FormatImpression(time, record);
    const std::string path = VFileHelper::CombinePath(g_session.cacheFolder, kImpressionLog);
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return RAD_FILE_ERROR;
    // Each result is taken in its own statement so that the file is closed even after a failed
    // write. Buffered data may first fail at the flush or the close.
    const bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed)
        return RAD_FILE_ERROR;
    g_session.pending.clear();
    return RAD_OK;
}

// The source is read and checked completely before the cache is touched, so a missing or corrupt
// source leaves the previous cache usable.
int RefreshCache(int maxItems) {
    if (!VFileHelper::ExistsDir(g_session.sourceFolder.c_str()))
        return RAD_COMMUNICATION_ERROR;
    std::vector<uint8_t> catalogData;
    if (!ReadHostFile(VFileHelper::CombinePath(g_session.sourceFolder, RadCatalog::kFileName), catalogData))
        return RAD_COMMUNICATION_ERROR;
    std::vector<RadCatalogItem> items;
    if (!RadCatalog::Parse(catalogData.data(), catalogData.size(), items))
        return RAD_CORRUPT_FILE;

    // maxItems limits the accepted items, not the entries looked at: with a limit of 2 and an
    // unreadable first image, the second and third items are kept. A limit of zero or less keeps
    // none, which writes an empty catalog and removes the cached images.
    std::vector<RadCatalogItem> kept;
    std::vector<std::vector<uint8_t>> images;
    for (const RadCatalogItem& item : items) {
        if (static_cast<int>(kept.size()) >= maxItems)
            break;
        std::vector<uint8_t> image;
        int width = 0, height = 0;
        if (!ReadHostFile(VFileHelper::CombinePath(g_session.sourceFolder, item.image), image) ||
            !RadCatalog::CheckImageHeader(image.data(), image.size(), width, height))
            continue;
        kept.push_back(item);
        images.push_back(std::move(image));
    }

    const std::string& cache = g_session.cacheFolder;
    if (!VFileHelper::MkDirRecursive(cache.c_str()))
        return RAD_CACHE_ERROR;
    for (size_t i = 0; i < kept.size(); ++i)
        if (!VFileHelper::ReplaceFileAtomically(VFileHelper::CombinePath(cache, kept[i].image), images[i].data(),
                                                images[i].size()))
            return RAD_CACHE_ERROR;
    // The catalog goes last, so that it never names an image that is not in the cache yet.
    const std::string catalog = RadCatalog::Write(kept);
    if (!VFileHelper::ReplaceFileAtomically(VFileHelper::CombinePath(cache, RadCatalog::kFileName), catalog.data(),
                                            catalog.size()))
        return RAD_CACHE_ERROR;

    // Old images go only after the new catalog has replaced the one that named them. The
    // impression log shares this folder and must be spared. A failed deletion does not fail the
    // refresh.
    std::vector<VFileEntry> entries;
    VFileHelper::ListDirectory(cache.c_str(), "", entries);
    for (const VFileEntry& entry : entries) {
        if (entry.m_isDirectory || entry.m_name == RadCatalog::kFileName || entry.m_name == kImpressionLog)
            continue;
        const bool named = std::any_of(kept.begin(), kept.end(),
                                       [&](const RadCatalogItem& item) { return item.image == entry.m_name; });
        if (!named)
            VFileHelper::Delete(VFileHelper::CombinePath(cache, entry.m_name).c_str());
    }
    return RAD_OK;
}

int StartSession(RadSessionRecord* record) {
    if (g_session.active)
        return RAD_SESSION_ACTIVE;
    if (!record || record->version != RadSessionRecord::kVersion)
        return RAD_INVALID_PARAMETER;
    std::string folder;
    size_t i = 0;
    // Each unit carries one byte of the path, so values above 255 are refused. The field must
    // contain a zero unit, which limits the folder to 512 bytes.
    for (; i < RadSessionRecord::kFolderUnits && record->userFolder[i] != 0; ++i) {
        if (record->userFolder[i] > 255)
            return RAD_INVALID_PATH;
        folder += static_cast<char>(record->userFolder[i]);
    }
    if (i == RadSessionRecord::kFolderUnits || folder.empty() || !VFileHelper::ExistsDir(folder.c_str()))
        return RAD_INVALID_PATH;
    if (!IsTitleDigits(record->titleId))
        return RAD_INVALID_PARAMETER;

    // The session is built aside and moved into g_session as the last step, so a failed start
    // leaves no half-filled session.
    Session session;
    session.record = record;
    session.title.assign(record->titleId, 4);
    // An unset or empty variable selects the default folder. Whether the source exists is not
    // checked here; RefreshCache reports that.
    const char* source = std::getenv(kSourceVariable);
    session.sourceFolder =
        source && *source ? std::string(source) : VFileHelper::CombinePath(CurrentFolder(), kDefaultSource);
    session.cacheFolder = VFileHelper::CombinePath(folder, kCacheSubFolder);
    if (!VFileHelper::MkDirRecursive(session.cacheFolder.c_str()))
        return RAD_CACHE_ERROR;
    session.active = true;
    g_session = std::move(session);
    return RAD_OK;
}

// Reads the cache's catalog, not the source's, so content from an earlier refresh can be selected
// without a new one. An unreadable catalog counts as an empty one.
int SelectContent(int count, RadCell* cells) {
    if (count != 7 || !cells)
        return RAD_INVALID_PARAMETER;
    std::vector<RadCatalogItem> items;
    ReadCatalogFile(g_session.cacheFolder, items);
    g_session.selectable = items;
    if (items.empty()) {
        for (int i = 0; i < count; ++i)
            cells[i].selection = 0;
        return RAD_NO_CONTENT;
    }
    // Each successful call starts one item further on, and the cells wrap around the list. With 3
    // items the second call has k = 1 and gives the seven cells 2, 3, 1, 2, 3, 1, 2. The stored
    // value is the index plus 1, since 0 means none.
    const uint32_t k = g_session.selections++;
    for (int i = 0; i < count; ++i)
        cells[i].selection = static_cast<int32_t>((k + static_cast<uint32_t>(i)) % items.size()) + 1;
    return RAD_OK;
}

int LoadContent(int count, RadCell* cells) {
    if (count != 7 || !cells)
        return RAD_INVALID_PARAMETER;
    int loaded = 0;
    bool corrupt = false;
    for (int i = 0; i < count; ++i) {
        RadCell& cell = cells[i];
        const int32_t selection = cell.selection;
        // A cell without a valid selection is passed over and keeps any content it had.
        if (selection < 1 || static_cast<size_t>(selection) > g_session.selectable.size())
            continue;
        // The old block is freed before the new image is read, so a failed load leaves the cell
        // empty. The test reads the caller's field, which is why cells must be zero-filled before
        // first use.
        if (cell.content)
            FreeCellContent(cell);
        const RadCatalogItem& item = g_session.selectable[static_cast<size_t>(selection - 1)];
        std::vector<uint8_t> data, pixels;
        int width = 0, height = 0;
        if (!ReadHostFile(VFileHelper::CombinePath(g_session.cacheFolder, item.image), data) ||
            !RadCatalog::DecodeImage(data.data(), data.size(), width, height, pixels)) {
            corrupt = true;
            continue;
        }
        // Header and pixels share one block, so a single free releases both; calloc also zeroes
        // the reserved bytes. A 64 x 32 image takes 128 + 8192 = 8320 bytes.
        auto* content = static_cast<RadImageContent*>(std::calloc(1, RadImageContent::kHeaderSize + pixels.size()));
        if (!content)
            return RAD_OUT_OF_MEMORY;
        content->height = height;
        content->width = width;
        content->byteCount = static_cast<int32_t>(pixels.size());
        std::memcpy(content->Pixels(), pixels.data(), pixels.size());
        cell.content = content;
        std::memset(cell.name, 0, sizeof(cell.name));
        // At most 63 bytes are copied into the cleared field, so the name stays terminated.
        std::memcpy(cell.name, item.name.data(), std::min(item.name.size(), RadCell::kNameSize - 1));
        g_session.loaded.push_back(&cell);
        ++loaded;
    }
    // RAD_CORRUPT_FILE means that some cells were loaded and others failed. If none was loaded the
    // answer is RAD_NO_CONTENT, even when broken files were the cause.
    if (loaded == 0)
        return RAD_NO_CONTENT;
    return corrupt ? RAD_CORRUPT_FILE : RAD_OK;
}

// A single NaN or infinity would spoil a tally's sums for good, so it becomes 0; as a share it
// then counts as not seen.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

int TrackCell(RadCell* cell, float share, float angle) {
    if (!cell)
        return RAD_INVALID_PARAMETER;
    share = Finite(share);
    angle = Finite(angle);
    // The first report for a cell creates its tally, keyed by the cell's address.
    Tally& tally = g_session.tallies[cell];
    ++tally.samples;
    if (share > 0.0f) {
        ++tally.seen;
        tally.shareSum += share;
        tally.shareMax = std::max(tally.shareMax, static_cast<double>(share));
        tally.angleSum += angle;
    }
    return RAD_OK;
}

// Reads the cells themselves, so they must still exist. A cell without content is dropped along
// with its tally, so commit before freeing the content. The tallies start from zero afterwards.
int CommitImpressions() {
    for (const auto& [cell, tally] : g_session.tallies) {
        if (!cell->content || tally.samples == 0)
            continue;
        PendingImpression record;
        record.cellId = cell->id;
        record.name.assign(cell->name, strnlen(cell->name, RadCell::kNameSize - 1));
        record.tally = tally;
        g_session.pending.push_back(std::move(record));
    }
    g_session.tallies.clear();
    return RAD_OK;
}

int FreeContent(int count, RadCell* cells) {
    if (count != 7 || !cells)
        return RAD_INVALID_PARAMETER;
    for (int i = 0; i < count; ++i)
        FreeCellContent(cells[i]);
    return RAD_OK;
}

// Sends what is pending but ignores the result, so records that cannot be written now are lost.
// Tallies that were not committed are discarded.
int StopSession() {
    SendPending();
    // Iterates over a copy, because FreeCellContent erases from g_session.loaded.
    for (RadCell* cell : std::vector<RadCell*>(g_session.loaded))
        FreeCellContent(*cell);
    g_session = Session();
    return RAD_OK;
}

} // namespace

int rad_start_session(RadSessionRecord* record) { return Trace("rad_start_session", {}, StartSession(record), record); }

// The worker runs only for the active session's record; another pointer gives RAD_NOT_STARTED,
// which is traced as well. The calls below follow the same pattern.
int rad_refresh_cache(RadSessionRecord* session, int maxItems) {
    return Trace("rad_refresh_cache", {static_cast<double>(maxItems)},
                 IsSession(session) ? RefreshCache(maxItems) : RAD_NOT_STARTED);
}

int rad_select_content(RadSessionRecord* session, int count, RadCell* cells) {
    return Trace("rad_select_content", {static_cast<double>(count)},
                 IsSession(session) ? SelectContent(count, cells) : RAD_NOT_STARTED);
}

// "argument" goes into the trace and has no effect on loading.
int rad_load_content(RadSessionRecord* session, int count, RadCell* cells, int argument) {
    return Trace("rad_load_content", {static_cast<double>(count), static_cast<double>(argument)},
                 IsSession(session) ? LoadContent(count, cells) : RAD_NOT_STARTED);
}

// The trace keeps share and angle as passed, before TrackCell replaces non-finite values.
int rad_track_cell(RadSessionRecord* session, RadCell* cell, float share, float angle) {
    return Trace("rad_track_cell", {cell ? static_cast<double>(cell->id) : 0.0, share, angle},
                 IsSession(session) ? TrackCell(cell, share, angle) : RAD_NOT_STARTED);
}

int rad_commit_impressions(RadSessionRecord* session) {
    return Trace("rad_commit_impressions", {}, IsSession(session) ? CommitImpressions() : RAD_NOT_STARTED);
}

int rad_send_impressions(RadSessionRecord* session) {
    return Trace("rad_send_impressions", {}, IsSession(session) ? SendPending() : RAD_NOT_STARTED);
}

int rad_free_content(RadSessionRecord* session, int count, RadCell* cells) {
    return Trace("rad_free_content", {static_cast<double>(count)},
                 IsSession(session) ? FreeContent(count, cells) : RAD_NOT_STARTED);
}

int rad_stop_session(RadSessionRecord* session) {
    return Trace("rad_stop_session", {}, IsSession(session) ? StopSession() : RAD_NOT_STARTED);
}

// Returns a copy made under the lock, so the caller can read it while further calls are traced.
std::vector<RadTraceEntry> RadGetTrace() {
    std::lock_guard<std::mutex> lock(g_traceMutex);
    return g_trace;
}

void RadClearTrace() {
    std::lock_guard<std::mutex> lock(g_traceMutex);
    g_trace.clear();
}
