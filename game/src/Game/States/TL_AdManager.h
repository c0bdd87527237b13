#pragma once

#include "game/signals/SignalPortTable.h"
#include "game/support/SingletonGuard.h"

#include <platform/advertising/RadSdk.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class VisBaseEntity_cl;
class VisBoundingBox_cl;
class VisVector_cl;

namespace QL {

class SignalRegistry;

// Banner content on the billboards "AdBanner00" to "AdBanner06" of the game scenes, and how well each is seen,
// through the ad kit. Every kit call runs on the manager's worker thread; the main thread posts byte messages
// to it through one mutex-guarded queue and, in game, measures the banners every frame.
class TL_AdManager : public SignalPortTable, public Singleton<TL_AdManager> {
    friend class Singleton<TL_AdManager>;

public:
    enum AdCommand : uint8_t {
        AD_START_SESSION = 0,
        AD_REFRESH_CACHE = 1,
        AD_STOP_SESSION = 2,
        AD_COMMIT_IMPRESSIONS = 3,
        AD_SEND_IMPRESSIONS = 4,
        AD_FREE_CONTENT = 5,
        AD_SELECT_CONTENT = 6,
        AD_LOAD_CONTENT = 7,
        AD_TRACK_CELL = 8,
    };

    static constexpr int kBannerCount = 7;
    static constexpr int kRefreshItemCount = 20;
    // One second of seven banners at 60 frames a second: further track commands are dropped, so a run on a
    // fixed step faster than real time cannot pile them up without bound.
    static constexpr size_t kMaxQueuedTrackCommands = 420;
    // The folder characters that fit the session record with their terminator.
    static constexpr size_t kMaxFolderLength = 512;
    static constexpr const char* kTitleIdValue = "AdTitleId";
    static constexpr const char* kDefaultTitleId = "0000";
    static constexpr const char* kBannerSurface = "iga_surface";

    // Copies the base folder and the title identifier, then posts 0 and 1 with 20.
    void StartSession();
    // Builds the message of the code; for 8 the integer is the cell index, the first float the screen share and
    // the second the angle. Arguments the code does not carry are ignored.
    void PostCommand(int code, int argument = 0, float first = 0.0f, float second = 0.0f);

    void OnGameStateChanged(std::string stateName);
    void OnStartNewGame(std::string gameName);
    void OnGameOver();
    void OnUpdateSceneBegin();

    static const char* GetResultText(int result);

    // The session record for the base folder ("\" becomes "/"; a folder longer than kMaxFolderLength leaves the
    // field empty) and the four title digits.
    static void FillSessionRecord(RadSessionRecord& record, const std::string& baseFolder, const std::string& titleId);
    // The title identifier setting: exactly four digits, else kDefaultTitleId.
    static std::string ReadTitleId();
    // The four screen corners of the banner's face and its normal; false when a corner does not project.
    static bool ProjectBannerFace(const VisBoundingBox_cl& box, const VisVector_cl& direction, float x[4], float y[4],
                                  VisVector_cl& normal);
    // The area of the quadrilateral as a percentage of the screen.
    static float ComputeScreenShare(const float x[4], const float y[4], int width, int height);
    // Whether the content record is one a texture may be made from.
    static bool IsUsableContent(const RadImageContent* content);

    // Track commands waiting in the queue.
    size_t GetQueuedTrackCount();
    // Whether the content of the latest StartNewGame is published to the main thread.
    bool HasPublishedContent() const;
    VisBaseEntity_cl* GetBanner(int index) const;

private:
    TL_AdManager();
    ~TL_AdManager();

    static void WorkerProc(TL_AdManager* manager);
    void RunCommand(uint8_t code, const std::vector<uint8_t>& message);
    void BindBanners();
    void ApplyBannerTexture(int index, RadCell* cells);

    // Published by the worker after loading content, withdrawn by the main thread at game over.
    std::atomic<RadCell*> m_cells{nullptr};
    // Counts command 7 runs: the table is used only once the load of the latest StartNewGame has been published,
    // never a load that finished after its game was over (its cells are then freed and reloaded by the worker).
    std::atomic<uint32_t> m_publishedLoads{0};
    uint32_t m_requestedLoads = 0;

    std::mutex m_mutex;
    std::deque<std::vector<uint8_t>> m_queue;
    size_t m_queuedTracks = 0;
    // Written under the mutex by StartSession, copied under it by the worker when it takes command 0.
    std::string m_baseFolder;
    std::string m_titleId;

    std::unique_ptr<VisBaseEntity_cl*[]> m_banners;
    bool m_inGame = false;
    bool m_bannersBound = false;

    // Worker only.
    std::unique_ptr<RadSessionRecord> m_session;
    std::unique_ptr<RadCell[]> m_workerCells;
    std::string m_workerBaseFolder;
    std::string m_workerTitleId;

    std::shared_ptr<SignalRegistry> m_globalSignals;
    std::thread m_worker;
};

} // namespace QL
