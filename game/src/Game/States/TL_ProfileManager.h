#pragma once

#include "game/signals/SignalPortTable.h"
#include "game/support/SingletonGuard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QL {

class SignalRegistry;
struct AssetRecord;

// The player's progress on top of the profile store: the credits and experience points earned in the running
// game and their commit to the active profile, medals and general achievements, owned shop assets, lifetime
// statistics, the last login and the player's bindings. Every value kept between runs lives in the active
// user's sections; getters and setters leave their section selected in the store. Only OnGameEnded saves.
class TL_ProfileManager : public SignalPortTable, public Singleton<TL_ProfileManager> {
    friend class Singleton<TL_ProfileManager>;

public:
    // Records of the game database, shared with it: the shop sets their owned flags through these pointers.
    using AssetList = std::vector<AssetRecord*>;

    enum AchievementState { ACHIEVEMENT_NOT_WON = 0, ACHIEVEMENT_WON_THIS_GAME = 1, ACHIEVEMENT_WON_BEFORE = 2 };
    static constexpr int kGeneralAchievementFiveThousandXps = 6;

    int32_t GetGameExperiencePoints() const { return m_gameExperiencePoints; }
    int32_t GetGameCredits() const { return m_gameCredits; }
    // A new game: earnings back to 0 and a new game stamp.
    void OnGameStarted();

    // "data"/"credits" and "data"/"experientspoints": 0 when empty, -1 when negative.
    int32_t GetCredits();
    int32_t GetExperiencePoints();
    // Changes only the earnings, which never drop below 0. False for 0, for a balance stored negative and,
    // for experience points, during the training mini-game.
    bool AddCredits(int32_t amount);
    bool AddExperiencePoints(int32_t amount);
    // Writes stored + earned; nothing during the training mini-game. The earnings stay until the next reset.
    void CommitCredits();
    void CommitExperiencePoints();

    // Medal levels 1 "_BRONZE" to 5 "_SPECIAL".
    int GetAchievementState(const std::string& id, int level);
    // The highest level won, 0 for none.
    int GetAchievementLevel(const std::string& id);
    // Records the game stamp; false when the medal is won already or the level names none.
    bool AwardAchievement(const std::string& id, int level);
    int GetGeneralAchievementState(int kind);
    bool AwardGeneralAchievement(int kind);

    // The owned assets the database knows, of the type (any for an empty type), in the profile's order.
    AssetList& GetOwnedAssets(AssetList& list, const std::string& type);
    // Every database asset of the type (all for an empty type) in ascending id order.
    AssetList& GetAvailableAssets(AssetList& list, const std::string& type);
    // False when the id is owned already.
    bool AddOwnedAsset(int id);
    // None for an id the database does not know.
    AssetRecord* GetAssetById(int id);

    // Appends every maximal run of characters that holds none of the delimiters; empty runs give nothing.
    static void Tokenize(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters);

    // Signal handlers.
    void OnGameEnded(int result);
    void OnProfileChanged();
    void OnStartNewGame(std::string gameName);

private:
    TL_ProfileManager();
    ~TL_ProfileManager();

    void Reset();
    bool IsTrainingRunning() const;
    int32_t GetStoredBalance(const char* key);
    void CommitBalance(const char* key, int32_t stored, int32_t earned);
    int GetStoredAchievementState(const std::string& key);
    void AddRoundToLifetimeStatistics();

    int32_t m_gameExperiencePoints = 0;
    int32_t m_gameCredits = 0;
    std::string m_gameStamp;
    // The statistics of the round since the last reset have been added to "stats".
    bool m_roundStatisticsAdded = false;
    std::shared_ptr<SignalRegistry> m_globalSignals;
};

} // namespace QL
