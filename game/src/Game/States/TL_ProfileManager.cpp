/*
 * Keeps two kinds of numbers apart: what the running game has earned, held in members, and what
 * the profile owns, held as text in the store and read afresh on each query. Adding changes the
 * members, committing writes stored plus earned, and the end of a game adds the round's statistics
 * and saves. The store has one selected section, so each method that touches values selects its
 * own first. Signals drive the cycle: a game start resets earnings and stamp, a profile change
 * writes the login time and reloads the bindings.
 */
#include "Game/States/TL_ProfileManager.h"

#include "Game/States/TL_StatisticManager.h"
#include "game/core/WorldManager.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/StringUtils.h"
#include "settings/config/ControlsConfig.h"
#include "settings/database/AssetRecord.h"
#include "settings/database/DatabaseManager.h"
#include "settings/profile/ProfileStore.h"

#include <platform/windows/Time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>

namespace QL {

namespace {

const char* const kSectionData = "data";
const char* const kSectionAchievements = "achievements";
const char* const kSectionStats = "stats";
const char* const kSectionControls = "controls";

const char* const kKeyCredits = "credits";
// The odd spelling is part of the stored data: with another one an existing balance would read as
// empty and so as 0.
const char* const kKeyExperiencePoints = "experientspoints";
const char* const kKeyAssets = "assets";
const char* const kKeyLastLogin = "lastlogin";
const char* const kKeyBindings = "map";

// The spellings are the stored keys.
const char* const kGeneralAchievementPrefix = "General_Achivements";
const char* const kGeneralAchievementFiveThousandXpsSuffix = "_FIVE_K_XPS";
// Like an empty value, this text means not won; any other text counts as the stamp of the winning
// game.
const char* const kNotWon = "-1";

// An entity with this tag marks the training mini-game, during which no experience is earned and
// neither balance is committed.
const char* const kTrainingTag = "MiniGameTrainingLogic";

// Pairs a statistic's name, without its team suffix, with the key of its running total in the
// stats section.
struct LifetimeStatistic {
    const char* statistic;
    const char* key;
};

// Matched against the statistics of the home team (name + " Home").
const LifetimeStatistic kLifetimeStatistics[] = {{"Score", "goals"},
                                                 {"Goal shots kept", "kept"},
                                                 {"Throws on target", "targetThrows"},
                                                 {"Throws", "totalThrows"},
                                                 {"Ballpossession", "ballPoss"}};

// An empty result means the level has no medal. Methods that are handed a level test for it before
// building a key, since the bare id would be one key shared by all invalid levels.
const char* MedalSuffix(int level) {
    switch (level) {
    case 1:
        return "_BRONZE";
    case 2:
        return "_SILVER";
    case 3:
        return "_GOLD";
    case 4:
        return "_PLATIN";
    case 5:
        return "_SPECIAL";
    default:
        return "";
    }
}

// Sums are formed in 64 bits and narrowed here, so a balance stops at 2147483647 instead of
// wrapping to a negative number, which would block further earning.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The profile file is outside input: a damaged or edited number must not overflow what is computed from it.
// Leading blanks, a sign and digits, as strtol reads them; no number gives 0.
int32_t LeadingNumber(const std::string& text) {
    // strtoll stops at the first non-digit and saturates at the 64-bit ends, so "12abc" gives 12
    // and "99999999999" gives 2147483647 after the clamp.
    return ClampToInt32(static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
}

// Truncated toward zero; NaN counts as 0.
int64_t TruncatedStatistic(float value) {
    if (std::isnan(value))
        return 0;
    // The clamp comes before the cast because converting an out-of-range floating value to an
    // integer is undefined. The limit also leaves room to add a 32-bit total without overflow.
    const double limit = 9.0e15; // far beyond the 32-bit range, and exact in a double
    return static_cast<int64_t>(std::clamp<double>(value, -limit, limit));
}

std::string DecimalText(int64_t value) { return FormatString("%lld", static_cast<long long>(value)); }

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + DecimalText(value); }

ProfileStore& Store() { return *ProfileStore::GetInstance(); }

} // namespace

// The closing Reset provides a game stamp at once. A medal awarded before the first game start
// would otherwise be stored with an empty stamp and read as not won.
TL_ProfileManager::TL_ProfileManager() : m_globalSignals(SignalRegistry::GetInstance()) {
    Connect(Signals::GameEnded, &TL_ProfileManager::OnGameEnded, this);
    Connect(Signals::ProfileChanged, &TL_ProfileManager::OnProfileChanged, this);
    Connect(Signals::GameStarted, &TL_ProfileManager::OnGameStarted, this);
    Connect(Signals::StartNewGame, &TL_ProfileManager::OnStartNewGame, this);
    m_globalSignals->RegisterPorts(*this);
    Reset();
}

// Unregisters while the object behind the handlers still exists; the shared pointer keeps the
// registry alive until then.
TL_ProfileManager::~TL_ProfileManager() { m_globalSignals->UnregisterPorts(*this); }

// Uncommitted earnings are dropped here, so the commits have to come before the next game start.
void TL_ProfileManager::Reset() {
    m_gameExperiencePoints = 0;
    m_gameCredits = 0;
    // The time in seconds tells this game's awards from earlier ones; resets within the same
    // second share a stamp.
    m_gameStamp = DecimalText(static_cast<uint32_t>(_time64(nullptr)));
    m_roundStatisticsAdded = false;
}

void TL_ProfileManager::OnGameStarted() { Reset(); }

void TL_ProfileManager::OnStartNewGame(std::string) { Reset(); }

// Without a world manager there is no world to search, which counts as no training.
bool TL_ProfileManager::IsTrainingRunning() const {
    if (!WorldManager::HasInstance())
        return false;
    return WorldManager::GetInstance()->FindEntityByTag(kTrainingTag) != nullptr;
}

// Negative balances collapse to one value, so "-250" reads as -1. The add methods take a negative
// result as a refusal to earn.
int32_t TL_ProfileManager::GetStoredBalance(const char* key) {
    Store().SetSection(kSectionData);
    const std::string text = Store().GetValue(key);
    if (text.empty())
        return 0;
    const int32_t value = LeadingNumber(text);
    return value < 0 ? -1 : value;
}

int32_t TL_ProfileManager::GetCredits() { return GetStoredBalance(kKeyCredits); }

int32_t TL_ProfileManager::GetExperiencePoints() { return GetStoredBalance(kKeyExperiencePoints); }

// A deduction takes no more than the game has earned: with 300 earned, -500 becomes -300 and
// leaves 0. With nothing earned it becomes 0 and the result is false. The stored balance is only
// read here.
bool TL_ProfileManager::AddCredits(int32_t amount) {
    // Widened before the negation because the negative of the lowest 32-bit value does not fit in
    // 32 bits.
    if (amount < 0 && m_gameCredits < -static_cast<int64_t>(amount))
        amount = -m_gameCredits;
    if (amount == 0 || GetCredits() < 0)
        return false;
    m_gameCredits = ClampToInt32(static_cast<int64_t>(m_gameCredits) + amount);
    return true;
}

// Follows the rules of AddCredits, with the training check in front.
bool TL_ProfileManager::AddExperiencePoints(int32_t amount) {
    if (IsTrainingRunning())
        return false;
    if (amount < 0 && m_gameExperiencePoints < -static_cast<int64_t>(amount))
        amount = -m_gameExperiencePoints;
    if (amount == 0 || GetExperiencePoints() < 0)
        return false;
    m_gameExperiencePoints = ClampToInt32(static_cast<int64_t>(m_gameExperiencePoints) + amount);
    return true;
}

// Replaces the stored text with the sum: 1200 stored and 300 earned give "1500". The earnings are
// not cleared, so a second commit before the next reset would add the 300 again.
void TL_ProfileManager::CommitBalance(const char* key, int32_t stored, int32_t earned) {
    Store().SetSection(kSectionData);
    Store().SetValue(key, DecimalText(ClampToInt32(static_cast<int64_t>(stored) + earned)));
}

void TL_ProfileManager::CommitCredits() {
    if (IsTrainingRunning())
        return;
    CommitBalance(kKeyCredits, GetCredits(), m_gameCredits);
}

void TL_ProfileManager::CommitExperiencePoints() {
    if (IsTrainingRunning())
        return;
    CommitBalance(kKeyExperiencePoints, GetExperiencePoints(), m_gameExperiencePoints);
}

// Equal stamps mean won in this game, any other stamp means won earlier. A new game stamp
// therefore turns the first state into the second without a write to the profile.
int TL_ProfileManager::GetStoredAchievementState(const std::string& key) {
    Store().SetSection(kSectionAchievements);
    // An empty key names no achievement; reading it would enter an empty key into the profile.
    const std::string stamp = key.empty() ? std::string() : Store().GetValue(key);
    if (stamp.empty() || stamp == kNotWon)
        return ACHIEVEMENT_NOT_WON;
    return stamp == m_gameStamp ? ACHIEVEMENT_WON_THIS_GAME : ACHIEVEMENT_WON_BEFORE;
}

// Levels outside 1 to 5 have no suffix and go on as an empty key, which reads as not won.
int TL_ProfileManager::GetAchievementState(const std::string& id, int level) {
    if (level == 0)
        return ACHIEVEMENT_NOT_WON;
    const char* suffix = MedalSuffix(level);
    return GetStoredAchievementState(*suffix ? id + suffix : std::string());
}

int TL_ProfileManager::GetAchievementLevel(const std::string& id) {
    Store().SetSection(kSectionAchievements);
    // Searches from the top, so the first medal found is the highest; a gold without a silver
    // still gives 3.
    for (int level = 5; level >= 1; --level) {
        const std::string stamp = Store().GetValue(id + MedalSuffix(level));
        if (!stamp.empty() && stamp != kNotWon)
            return level;
    }
    return 0;
}

// Awards a medal once per profile: a stamp from any game blocks a second award. Lower levels are
// neither required nor filled in.
bool TL_ProfileManager::AwardAchievement(const std::string& id, int level) {
    if (level == 0)
        return false;
    if (GetAchievementState(id, level) != ACHIEVEMENT_NOT_WON)
        return false;
    const char* suffix = MedalSuffix(level);
    // A level without a medal stores nothing, so it is no award.
    if (!*suffix)
        return false;
    Store().SetSection(kSectionAchievements);
    Store().SetValue(id + suffix, m_gameStamp);
    return true;
}

// Only one kind has a key. Other non-zero kinds are looked up with an empty key and so read as not
// won.
int TL_ProfileManager::GetGeneralAchievementState(int kind) {
    if (kind == 0)
        return ACHIEVEMENT_NOT_WON;
    if (kind != kGeneralAchievementFiveThousandXps)
        return GetStoredAchievementState(std::string());
    return GetStoredAchievementState(std::string(kGeneralAchievementPrefix) + kGeneralAchievementFiveThousandXpsSuffix);
}

// The state check keeps the first stamp, so a repeat in a later game returns false. The experience
// milestone relies on this to pay its credits once.
bool TL_ProfileManager::AwardGeneralAchievement(int kind) {
    if (GetGeneralAchievementState(kind) != ACHIEVEMENT_NOT_WON)
        return false;
    // Other kinds have no key of their own: storing them would report every later award as new.
    if (kind != kGeneralAchievementFiveThousandXps)
        return false;
    Store().SetSection(kSectionAchievements);
    Store().SetValue(std::string(kGeneralAchievementPrefix) + kGeneralAchievementFiveThousandXpsSuffix, m_gameStamp);
    return true;
}

// Ids unknown to the database are left out of the list but stay in the profile. A word without a
// leading number becomes id 0 and counts only if the database has that id.
TL_ProfileManager::AssetList& TL_ProfileManager::GetOwnedAssets(AssetList& list, const std::string& type) {
    Store().SetSection(kSectionData);
    const std::vector<std::string> words = ParseNameList(Store().GetValue(kKeyAssets));
    AssetList owned;
    for (const std::string& word : words) {
        AssetRecord* asset = GetAssetById(LeadingNumber(word));
        if (asset && (type.empty() || asset->Type == type))
            owned.push_back(asset);
    }
    // Swapping replaces the caller's previous entries instead of adding to them.
    list.swap(owned);
    return list;
}

TL_ProfileManager::AssetList& TL_ProfileManager::GetAvailableAssets(AssetList& list, const std::string& type) {
    AssetList available;
    // The loop has to take references: the list points at the database's own records, and the
    // address of a copy would be dead after each step.
    for (auto& entry : DatabaseManager::GetInstance()->GetAssets()) {
        if (type.empty() || entry.second.Type == type)
            available.push_back(&entry.second);
    }
    list.swap(available);
    return list;
}

// Whole tokens are compared, so with "3,12" stored, id 1 is not mistaken for part of 12 and the
// text becomes "3,12,1". The id is not checked against the database.
bool TL_ProfileManager::AddOwnedAsset(int id) {
    Store().SetSection(kSectionData);
    std::string assets = Store().GetValue(kKeyAssets);
    const std::string idText = DecimalText(id);
    std::vector<std::string> tokens;
    Tokenize(assets, tokens, ",");
    if (std::find(tokens.begin(), tokens.end(), idText) != tokens.end())
        return false;
    if (!assets.empty())
        assets += ",";
    assets += idText;
    Store().SetValue(kKeyAssets, assets);
    return true;
}

AssetRecord* TL_ProfileManager::GetAssetById(int id) {
    DatabaseManager::AssetMap& assets = DatabaseManager::GetInstance()->GetAssets();
    const auto found = assets.find(id);
    return found == assets.end() ? nullptr : &found->second;
}

void TL_ProfileManager::Tokenize(const std::string& text, std::vector<std::string>& tokens,
                                 const std::string& delimiters) {
    // For ",3,,12" split at commas, start moves to 1 and yields "3", then to 4 and yields "12". No
    // delimiter follows, so the loop ends.
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::string::size_type end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
}

// Adds the home team's numbers to the profile's totals: 40 stored goals and a score of 3 give
// "43". Fractions are dropped each round, so 2.7 adds 2. The section selected at the top has to
// stay selected through both loops.
void TL_ProfileManager::AddRoundToLifetimeStatistics() {
    Store().SetSection(kSectionStats);
    int32_t totals[std::size(kLifetimeStatistics)];
    for (size_t i = 0; i < std::size(kLifetimeStatistics); ++i) {
        const std::string text = Store().GetValue(kLifetimeStatistics[i].key);
        totals[i] = text.empty() ? 0 : LeadingNumber(text);
    }
    TL_StatisticManager* statistics = TL_StatisticManager::GetInstance();
    for (size_t i = 0; i < std::size(kLifetimeStatistics); ++i) {
        float value = 0.f;
        // A statistic that was not recorded this round leaves its stored total as it is.
        if (!statistics->GetStatistic(std::string(kLifetimeStatistics[i].statistic) + " Home", value))
            continue;
        Store().SetValue(kLifetimeStatistics[i].key, DecimalText(ClampToInt32(TruncatedStatistic(value) + totals[i])));
    }
}

void TL_ProfileManager::OnGameEnded(int) {
    // Every end of a game reports here, the removal of the game logic at shutdown too: a round's statistics
    // count once, until the next reset starts a new round.
    if (!m_roundStatisticsAdded) {
        AddRoundToLifetimeStatistics();
        m_roundStatisticsAdded = true;
    }
    // Saves on a repeated end too, so values written since the last save, such as committed
    // earnings, are included.
    Store().Save();
}

void TL_ProfileManager::OnProfileChanged() {
    const __time64_t now = _time64(nullptr);
    struct tm local = {};
    // If the local time cannot be determined, the previous login text stays.
    if (_localtime64_s(&local, &now) == 0) {
        // tm_mon counts from 0 and tm_year from 1900, so month 2 prints as "03" and year 99 as
        // 1999.
        const std::string lastLogin =
            FormatString("%s.%s.%d - %s:%s", TwoDigits(local.tm_mday).c_str(), TwoDigits(local.tm_mon + 1).c_str(),
                         local.tm_year + 1900, TwoDigits(local.tm_hour).c_str(), TwoDigits(local.tm_min).c_str());
        Store().SetSection(kSectionData);
        Store().SetValue(kKeyLastLogin, lastLogin);
    }
    Store().SetSection(kSectionControls);
    const std::string bindings = Store().GetValue(kKeyBindings);
    ControlsConfig::GetInstance()->LoadBindings(bindings.c_str(), true);
}

} // namespace QL
