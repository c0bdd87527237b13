/*
 * Turns game signals into byte messages that one worker thread takes from a queue in posting order
 * and translates into ad kit calls. Starting a game posts a select and a load; once the worker has
 * published that load, the per-frame handler binds the banner entities, gives them their textures
 * and posts how large and at what angle each is seen. Game over withdraws the cells and posts the
 * closing commands. The queue, its track count and the session strings are shared under the mutex,
 * while the cell pointer and the load count pass between the threads as atomics.
 */
#include "Game/States/TL_AdManager.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/localization/Localization.h"
#include "settings/localization/RegistryText.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSurfaceTextureSet_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/windows/Registry.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace QL {

namespace {

constexpr int32_t kSessionBufferSize = 10000000;
constexpr int32_t kSessionTimeout = 100;
// The worker polls instead of waiting on a condition, so a message posted to an empty queue can
// lie for about this long before it is taken.
constexpr auto kIdleSleep = std::chrono::milliseconds(5);
constexpr auto kTrackPassSleep = std::chrono::milliseconds(3);

void IgnoreKitCallback() {}

// The value is copied into one 32-bit word, so size must not exceed 4. A cell index of 3 is
// appended as the bytes 3, 0, 0, 0.
void AppendBytes(std::vector<uint8_t>& message, const void* value, size_t size) {
    // Least significant byte first.
    uint32_t bits = 0;
    std::memcpy(&bits, value, size);
    for (size_t i = 0; i < size; ++i)
        message.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// Takes the 4 bytes before the end back off the message.
template <class T> T TakeBack(std::vector<uint8_t>& message) {
    static_assert(sizeof(T) == 4, "four-byte arguments");
    uint32_t bits = 0;
    // A message with fewer than 4 bytes left yields a zero value and keeps its bytes.
    if (message.size() >= 4) {
        const size_t at = message.size() - 4;
        for (size_t i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(message[at + i]) << (8 * i);
        message.resize(at);
    }
    T value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Heron's formula from the three side lengths. Sides 3, 4 and 5 give s = 6 and a product of 6 * 3
// * 2 * 1 = 36, so the area is 6.
double TriangleArea(double ax, double ay, double bx, double by, double cx, double cy) {
    const double a = std::hypot(bx - ax, by - ay);
    const double b = std::hypot(cx - bx, cy - by);
    const double c = std::hypot(ax - cx, ay - cy);
    const double s = (a + b + c) * 0.5;
    // Rounding can take the product of a flat triangle just below 0.
    const double product = s * (s - a) * (s - b) * (s - c);
    return product > 0.0 ? std::sqrt(product) : 0.0;
}

} // namespace

TL_AdManager::TL_AdManager()
    : m_banners(new VisBaseEntity_cl* [kBannerCount] {}), m_session(new RadSessionRecord()),
      m_globalSignals(SignalRegistry::GetInstance()) {
    std::memset(m_session.get(), 0, sizeof(RadSessionRecord));
    Connect(Signals::GameStateChanged, &TL_AdManager::OnGameStateChanged, this);
    Connect(Signals::StartNewGame, &TL_AdManager::OnStartNewGame, this);
    Connect(Signals::GameOver, &TL_AdManager::OnGameOver, this);
    Connect(Signals::UpdateSceneBegin, &TL_AdManager::OnUpdateSceneBegin, this);
    m_globalSignals->RegisterPorts(*this);
    // Started last, because the worker uses the mutex, the queue and the session record at once.
    m_worker = std::thread(&TL_AdManager::WorkerProc, this);
}

// The ports go first, so that signals no longer post commands behind the stop. Commands queued
// before the stop still run, and the join waits for them; the members the worker uses must outlive
// it.
TL_AdManager::~TL_AdManager() {
    m_globalSignals->UnregisterPorts(*this);
    PostCommand(AD_STOP_SESSION);
    if (m_worker.joinable())
        m_worker.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
}

void TL_AdManager::StartSession() {
    const std::string titleId = ReadTitleId();
    std::string baseFolder;
    if (SaveGameManager::HasInstance())
        baseFolder = SaveGameManager::GetInstance()->GetBaseFolder();
    {
        // The strings must be in place before the start command is posted, since the worker copies
        // them when it takes that command.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_baseFolder = baseFolder;
        m_titleId = titleId;
    }
    PostCommand(AD_START_SESSION);
    PostCommand(AD_REFRESH_CACHE, kRefreshItemCount);
}

// The code goes in last because the worker reads a message from its end. A track command is 13
// bytes long: angle, share, cell index, code.
void TL_AdManager::PostCommand(int code, int argument, float first, float second) {
    std::vector<uint8_t> message;
    switch (code) {
    case AD_REFRESH_CACHE:
    case AD_LOAD_CONTENT:
        // The argument travels as a single byte, so only 0 to 255 arrive unchanged.
        message.push_back(static_cast<uint8_t>(argument));
        break;
    case AD_TRACK_CELL: {
        const int32_t cell = argument;
        AppendBytes(message, &second, 4);
        AppendBytes(message, &first, 4);
        AppendBytes(message, &cell, 4);
        break;
    }
    default:
        break;
    }
    message.push_back(static_cast<uint8_t>(code));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only track commands are limited. The others are queued even when the limit is reached, so a
    // start, load or stop is not lost to a backlog of measurements.
    if (code == AD_TRACK_CELL) {
        if (m_queuedTracks >= kMaxQueuedTrackCommands)
            return;
        ++m_queuedTracks;
    }
    m_queue.push_back(std::move(message));
}

// Takes one message per round and runs it after releasing the mutex, so that a slow kit call does
// not block the main thread while it posts.
void TL_AdManager::WorkerProc(TL_AdManager* manager) {
    for (;;) {
        std::vector<uint8_t> message;
        {
            std::lock_guard<std::mutex> lock(manager->m_mutex);
            if (!manager->m_queue.empty()) {
                message = std::move(manager->m_queue.front());
                manager->m_queue.pop_front();
                // The count changes under the same lock as the queue, which keeps it equal to the
                // number of track messages waiting.
                if (!message.empty() && message.back() == AD_TRACK_CELL)
                    --manager->m_queuedTracks;
                if (!message.empty() && message.back() == AD_START_SESSION) {
                    // Private copies let the start command read the strings later without the
                    // lock, even if StartSession writes new ones meanwhile.
                    manager->m_workerBaseFolder = manager->m_baseFolder;
                    manager->m_workerTitleId = manager->m_titleId;
                }
            }
        }
        // Empty means that nothing was queued: a posted message holds at least its code byte.
        if (message.empty()) {
            std::this_thread::sleep_for(kIdleSleep);
            continue;
        }
        const uint8_t code = message.back();
        message.pop_back();
        manager->RunCommand(code, message);
        if (code == AD_STOP_SESSION)
            break;
    }
    // Whatever was posted after the stop is dropped.
    std::lock_guard<std::mutex> lock(manager->m_mutex);
    manager->m_queue.clear();
    manager->m_queuedTracks = 0;
}

// Runs on the worker. The arguments are copied because TakeBack shortens the message while reading
// it. The cells pointer is null until the first start command has created the array.
void TL_AdManager::RunCommand(uint8_t code, const std::vector<uint8_t>& arguments) {
    RadSessionRecord* session = m_session.get();
    RadCell* cells = m_workerCells.get();
    std::vector<uint8_t> message = arguments;
    switch (code) {
    case AD_START_SESSION:
        FillSessionRecord(*session, m_workerBaseFolder, m_workerTitleId);
        rad_start_session(session);
        // The array is created once and kept by a repeated start. The cells get the ids 1 to 7,
        // one above their index.
        if (!m_workerCells) {
            m_workerCells.reset(new RadCell[kBannerCount]);
            std::memset(m_workerCells.get(), 0, sizeof(RadCell) * kBannerCount);
            for (int i = 0; i < kBannerCount; ++i)
                m_workerCells[i].id = i + 1;
        }
        break;
    case AD_REFRESH_CACHE:
        rad_refresh_cache(session, message.empty() ? 0 : message.back());
        break;
    case AD_STOP_SESSION:
        rad_stop_session(session);
        // Withdrawn before the array is released, so that the shared pointer does not keep
        // referring to freed memory.
        m_cells.store(nullptr, std::memory_order_release);
        m_workerCells.reset();
        break;
    case AD_COMMIT_IMPRESSIONS:
        rad_commit_impressions(session);
        break;
    case AD_SEND_IMPRESSIONS:
        rad_send_impressions(session);
        break;
    case AD_FREE_CONTENT:
        rad_free_content(session, kBannerCount, cells);
        break;
    case AD_SELECT_CONTENT:
        rad_select_content(session, kBannerCount, cells);
        break;
    case AD_LOAD_CONTENT:
        rad_load_content(session, kBannerCount, cells, message.empty() ? 0 : message.back());
        // These release stores pair with the acquire loads in HasPublishedContent: a main thread
        // that sees the new count also sees what was written to the cells before it.
        m_cells.store(cells, std::memory_order_release);
        m_publishedLoads.fetch_add(1, std::memory_order_release);
        break;
    case AD_TRACK_CELL: {
        // The order of these three reads must mirror PostCommand, which appended the angle first
        // and the index last.
        const int32_t index = TakeBack<int32_t>(message);
        const float share = TakeBack<float>(message);
        const float angle = TakeBack<float>(message);
        RadCell* cell = cells && index >= 0 && index < kBannerCount ? &cells[index] : nullptr;
        rad_track_cell(session, cell, share, angle);
        // True for cell 0 but not for 1 to 6, so the worker pauses once per pass over the banners
        // rather than once per banner.
        if (index % kBannerCount == 0)
            std::this_thread::sleep_for(kTrackPassSleep);
        break;
    }
    default:
        break;
    }
}

void TL_AdManager::FillSessionRecord(RadSessionRecord& record, const std::string& baseFolder,
                                     const std::string& titleId) {
    std::memset(&record, 0, sizeof(record));
    record.version = RadSessionRecord::kVersion;
    // A folder that does not fit with its terminator stays empty: the kit refuses the session.
    if (baseFolder.size() <= kMaxFolderLength) {
        // The record was zeroed above, so the copied characters are followed by a terminator. A
        // folder "C:\Games\" is stored as "C:/Games/".
        for (size_t i = 0; i < baseFolder.size(); ++i) {
            const char c = baseFolder[i] == '\\' ? '/' : baseFolder[i];
            record.userFolder[i] = static_cast<unsigned char>(c);
        }
    }
    record.bufferSize = kSessionBufferSize;
    // Only the length is checked here; ReadTitleId is what makes sure of the digits. Exactly four
    // characters are copied, without a terminator.
    std::memcpy(record.titleId, titleId.size() == 4 ? titleId.data() : kDefaultTitleId, 4);
    record.timeout = kSessionTimeout;
    record.callback = &IgnoreKitCallback;
}

// A missing key, a wrong length or a character other than a digit falls back to the default:
// "1234" is accepted, "123" and "12a4" are not.
std::string TL_AdManager::ReadTitleId() {
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key) != ERROR_SUCCESS)
        return kDefaultTitleId;
    const std::string value = RegistryText::Read(key, kTitleIdValue);
    RegCloseKey(key);
    if (value.size() != 4)
        return kDefaultTitleId;
    for (char c : value)
        if (c < '0' || c > '9')
            return kDefaultTitleId;
    return value;
}

// Leaving the state pauses the measuring but keeps the banner bindings; only OnGameOver drops
// those.
void TL_AdManager::OnGameStateChanged(std::string stateName) { m_inGame = stateName == "InGame"; }

void TL_AdManager::OnStartNewGame(std::string) {
    // Raised before the load is posted, so HasPublishedContent turns false at once and stays so
    // until the worker has run this load.
    ++m_requestedLoads;
    PostCommand(AD_SELECT_CONTENT);
    PostCommand(AD_LOAD_CONTENT, 0);
}

// Clears the entity pointers and the bound flag, so the next game searches its banners anew. The
// commands are posted in an order that commits and sends the impressions before the content is
// freed.
void TL_AdManager::OnGameOver() {
    m_inGame = false;
    m_bannersBound = false;
    for (int i = 0; i < kBannerCount; ++i)
        m_banners[i] = nullptr;
    // Withdrawn before the content is freed.
    m_cells.store(nullptr, std::memory_order_release);
    PostCommand(AD_COMMIT_IMPRESSIONS);
    PostCommand(AD_SEND_IMPRESSIONS);
    PostCommand(AD_FREE_CONTENT);
}

// The pointer alone is not enough. After two quick starts the first load publishes a pointer with
// a count of 1 while 2 are requested, so the result stays false until the second load is done.
bool TL_AdManager::HasPublishedContent() const {
    return m_cells.load(std::memory_order_acquire) &&
           m_publishedLoads.load(std::memory_order_acquire) == m_requestedLoads;
}

void TL_AdManager::OnUpdateSceneBegin() {
    if (!m_inGame || !HasPublishedContent())
        return;
    // Binding waits for published content because it also creates the textures from the cells. It
    // happens once per game, not per frame.
    if (!m_bannersBound) {
        BindBanners();
        m_bannersBound = true;
    }
    const VisVector_cl direction = VisCamera_cl::GetMainCamera()->GetDirection();
    const int width = Vision::Video.GetXRes();
    const int height = Vision::Video.GetYRes();
    for (int i = 0; i < kBannerCount; ++i) {
        VisBaseEntity_cl* entity = m_banners[i];
        if (!entity)
            continue;
        // These zeros are what gets posted for a banner that is hidden, does not project or lies
        // partly off the screen. Only entities that were not found are skipped.
        float share = 0.0f, angle = 0.0f;
        VisBoundingBox_cl box;
        float x[4], y[4];
        VisVector_cl normal;
        if (entity->WasVisibleLastFrame() && VisPhysics_cl::GetEntityWorldBoundingBox(entity, box) &&
            ProjectBannerFace(box, direction, x, y, normal)) {
            // All four corners must lie on the screen: at a width of 1280, x may run from 0 to
            // 1279.
            bool inside = true;
            for (int k = 0; k < 4; ++k)
                inside = inside && x[k] >= 0.0f && x[k] <= width - 1 && y[k] >= 0.0f && y[k] <= height - 1;
            if (inside) {
                share = ComputeScreenShare(x, y, width, height);
                angle = VisMath_cl::AngleBetweenVectors(normal, direction);
            }
        }
        PostCommand(AD_TRACK_CELL, i, share, angle);
    }
}

// Takes the thinnest axis of the box as the one the banner faces along; a box of 0.2 by 4 by 2
// uses x, and a tie for thinnest falls to z. The normal is the view direction's own part along
// that axis, so (0.6, 0.8, 0) gives (0.6, 0, 0) there. The corners run around the face in order,
// as ComputeScreenShare needs.
bool TL_AdManager::ProjectBannerFace(const VisBoundingBox_cl& box, const VisVector_cl& direction, float x[4],
                                     float y[4], VisVector_cl& normal) {
    const VisVector_cl& lo = box.GetMin();
    const VisVector_cl& hi = box.GetMax();
    const VisVector_cl size = hi - lo;
    VisVector_cl corners[4];
    if (size.x < size.y && size.x < size.z) {
        normal = VisVector_cl(direction.x, 0.0f, 0.0f);
        corners[0] = VisVector_cl(lo.x, lo.y, lo.z);
        corners[1] = VisVector_cl(lo.x, hi.y, lo.z);
        corners[2] = VisVector_cl(lo.x, hi.y, hi.z);
        corners[3] = VisVector_cl(lo.x, lo.y, hi.z);
    } else if (size.y < size.x && size.y < size.z) {
        normal = VisVector_cl(0.0f, direction.y, 0.0f);
        corners[0] = VisVector_cl(lo.x, lo.y, lo.z);
        corners[1] = VisVector_cl(hi.x, lo.y, lo.z);
        corners[2] = VisVector_cl(hi.x, lo.y, hi.z);
        corners[3] = VisVector_cl(lo.x, lo.y, hi.z);
    } else {
        normal = VisVector_cl(0.0f, 0.0f, direction.z);
        corners[0] = VisVector_cl(lo.x, lo.y, lo.z);
        corners[1] = VisVector_cl(hi.x, lo.y, lo.z);
        corners[2] = VisVector_cl(hi.x, hi.y, lo.z);
        corners[3] = VisVector_cl(lo.x, hi.y, lo.z);
    }
    bool projected = true;
    // The call stands before the &&, so the remaining corners are still projected after one has
    // failed.
    for (int k = 0; k < 4; ++k)
        projected = Vision::Game.Project2D(corners[k], x[k], y[k]) && projected;
    return projected;
}

// Splits the quadrilateral along the diagonal from corner 0 to corner 2. A rectangle of 320 by 180
// pixels on a 1280 by 720 screen gives 57600 * 100 / 921600 = 6.25.
float TL_AdManager::ComputeScreenShare(const float x[4], const float y[4], int width, int height) {
    if (width <= 0 || height <= 0)
        return 0.0f;
    const double area =
        TriangleArea(x[0], y[0], x[1], y[1], x[2], y[2]) + TriangleArea(x[0], y[0], x[2], y[2], x[3], y[3]);
    return static_cast<float>(area * 100.0 / (static_cast<double>(width) * height));
}

// The byte count must match four bytes per pixel, the format uploaded later: 256 by 128 needs
// 131072. The product is formed in 64 bits so that it cannot overflow.
bool TL_AdManager::IsUsableContent(const RadImageContent* content) {
    if (!content)
        return false;
    const int32_t w = content->width, h = content->height;
    return w >= 1 && w <= kRadMaxImageSide && h >= 1 && h <= kRadMaxImageSide &&
           static_cast<int64_t>(content->byteCount) == static_cast<int64_t>(w) * h * 4;
}

// Looks the entities up by two-digit keys starting at "AdBanner00". One that is missing leaves a
// null entry, which the per-frame pass skips.
void TL_AdManager::BindBanners() {
    RadCell* cells = m_cells.load(std::memory_order_acquire);
    for (int i = 0; i < kBannerCount; ++i) {
        char key[16];
        std::snprintf(key, sizeof(key), "AdBanner%02d", i);
        m_banners[i] = Vision::Game.SearchEntity(key);
        ApplyBannerTexture(i, cells);
    }
}

// Each early return leaves the banner with the texture it already shows, so missing or unusable
// content does not blank it.
void TL_AdManager::ApplyBannerTexture(int index, RadCell* cells) {
    VisBaseEntity_cl* entity = m_banners[index];
    if (!entity || !cells || !IsUsableContent(cells[index].content))
        return;
    VisModel_cl* model = entity->GetMesh();
    const int surface = model ? model->GetSurfaceIndex(kBannerSurface) : -1;
    if (surface < 0)
        return;
    // A custom set that the entity already has is reused; one is created only when there is none.
    VisSurfaceTextureSet_cl* set = entity->GetCustomTextureSet();
    if (!set)
        set = entity->CreateCustomTextureSet();
    VisSurfaceTextures_cl* entry = set->GetTextures(surface);
    if (!entry)
        return;
    const RadCell& cell = cells[index];
    // The kit's name is read only up to its terminator inside the cell.
    const std::string name(cell.name, strnlen(cell.name, RadCell::kNameSize - 1));
    const RadImageContent* content = cell.content;
    VSmartPtr<VTextureObject> texture =
        Vision::TextureManager.CreateEmpty2DTextureObject(name.c_str(), content->width, content->height);
    // The upload copies the pixels: the kit may free the content afterwards.
    if (!texture || !Vision::TextureManager.UploadTexture2D(texture, content->Pixels(), VTextureLoader_RGBA8))
        return;
    entry->SetBaseTexture(texture);
}

// Locks because the worker lowers the count while it takes messages.
size_t TL_AdManager::GetQueuedTrackCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queuedTracks;
}

// Null for an index outside the table, before binding, after game over and for a banner the scene
// lacks.
VisBaseEntity_cl* TL_AdManager::GetBanner(int index) const {
    return index >= 0 && index < kBannerCount ? m_banners[index] : nullptr;
}

// Maps a kit result to a log text. Codes without a case, such as -7, get the text for unknown
// errors.
const char* TL_AdManager::GetResultText(int result) {
    switch (result) {
    case 0:
        return " - RAD SDK: Successfully function call.";
    case 1:
        return " - RAD SDK: Successfully sent impression from radTrackCell.";
    case -5:
        return " - RAD SDK: Internal SDK error!";
    case -6:
        return " - RAD SDK: A communication error occurred!";
    case -8:
        return " - RAD SDK: A function was unable to locate any content for the given operation!";
    case -9:
        return " - RAD SDK: There was a problem with the local cache!";
    case -10:
        // The three escapes are the UTF-8 bytes of the right single quotation mark. The last one
        // ends before the t, which is not a hexadecimal digit.
        return " - RAD SDK: The SDK couldn\xE2\x80\x99t create a thread for background data transfer!";
    case -11:
        return " - RAD SDK: A transfer operation was cancelled!";
    case -12:
        return " - RAD SDK: A function call was attempted before rad_start_session initialized the SDK!";
    case -13:
        return " - RAD SDK: The SDK was unable to allocate memory!";
    case -14:
        return " - RAD SDK: The requested operation was aborted!";
    case -15:
        return " - RAD SDK: The requested file operation failed!";
    case -16:
        return " - RAD SDK: Session already active!";
    case -17:
        return " - RAD SDK: A file was detected as corrupt!";
    case -18:
        return " - RAD SDK: A given directory path was invalid!";
    case -19:
        return " - RAD SDK: An invalid parameter was provided to a function call!";
    case -100:
        return " - RAD SDK: The advertising subsystem has been globally disabled for this application!";
    default:
        return " - RAD SDK: Unknown error!";
    }
}

} // namespace QL
