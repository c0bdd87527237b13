/*
 * Runs the round clock from signals: SetRunLevel starts and stops it, UpdateSceneBegin advances
 * it, and GameStarted and GameEnded reset it. Each running frame first moves the sums and the
 * timers, then publishes a time text, and only then tests the limit. A training round leaves
 * before that test, so it does not end by time here. The limit acts in two stages, kept apart by
 * m_timeEnded and a delay measured in game time.
 */
#include "game/core/TimeManager.h"

#include "game/core/IGameLayerServices.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/StringUtils.h"
#include "media/sound/SoundSystem.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisTimer_cl.h>

#include <algorithm>
#include <cstdint>

#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"

namespace QL {

namespace {
constexpr int kSerializeVersion = 1;
// The countdown sounds during the last seconds before the limit; the round ends this long after the limit.
constexpr float kCountdownSeconds = 4.0f;
constexpr float kEndDelaySeconds = 4.0f;
} // namespace

TimeManager::TimeManager() : m_registry(SignalRegistry::GetInstance()) {
    m_ports.Connect(Signals::GameStarted, &TimeManager::Reset, this);
    m_ports.Connect(Signals::GameEnded, &TimeManager::OnGameEnded, this);
    m_ports.Connect(Signals::UpdateSceneBegin, &TimeManager::OnUpdateSceneBegin, this);
    m_ports.Connect(Signals::SetRunLevel, &TimeManager::SetRunLevel, this);
    m_registry->RegisterPorts(m_ports);

    // Reset leaves these three alone, so they get their first values here.
    m_lastTimerId = 0;
    m_frameCount = 0;
    m_resetOnStart = true;
    Reset();
}

// The shared pointer keeps the registry alive until the ports are withdrawn.
TimeManager::~TimeManager() { m_registry->UnregisterPorts(m_ports); }

GameTimer* TimeManager::CreateTimer() {
    ++m_lastTimerId;
    // The timer has its own heap block, so the returned pointer survives growth of the list and is
    // valid until RemoveTimer.
    m_timers.push_back(std::make_unique<GameTimer>(m_lastTimerId, m_frameCount));
    return m_timers.back().get();
}

void TimeManager::RemoveTimer(int id) {
    for (const std::unique_ptr<GameTimer>& timer : m_timers) {
        if (timer->m_id == id)
            timer->m_running = false;
    }
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [id](const std::unique_ptr<GameTimer>& timer) { return timer->m_id == id; }),
                   m_timers.end());
}

void TimeManager::Reset() {
    m_timeScale = 1.0f;
    m_scaledFrameTime = 0.0f;
    m_frameTime = 0.0f;
    m_gameTime = 0.0f;
    m_realTime = 0.0f;
    m_timeLimit = -1.0f;
    m_countdownAccumulator = 0.0f;
    m_running = false;
    m_timeEnded = false;
}

// Every fire below runs other code that may read and change the clock (GameEnded even resets it), so each step
// reads the fields afresh.
void TimeManager::OnUpdateSceneBegin() {
    if (!m_running)
        return;

    // The slow-motion scale already slows the engine; the clock slows through its own factor.
    m_frameTime = Vision::Timer.GetUnscaledTimeDifference();
    // A 0.02 s frame at scale 0.5 adds 0.01 s to game time and 0.02 s to real time.
    m_scaledFrameTime = m_frameTime * m_timeScale;
    ++m_frameCount;
    m_gameTime += m_scaledFrameTime;
    m_realTime += m_frameTime;

    for (const std::unique_ptr<GameTimer>& timer : m_timers)
        timer->Advance(m_frameTime, m_timeScale);

    const float remaining = m_timeLimit - m_gameTime;
    if (remaining > 0.0f && remaining < kCountdownSeconds) {
        // With steps of 0.25 s the sum first exceeds 1 at 2.75 s left, then at 1.5 s and 0.25 s,
        // so the counter sounds three times.
        m_countdownAccumulator += m_scaledFrameTime;
        if (m_countdownAccumulator > 1.0f) {
            PlaySound("SOUND_SET_REFEREE", "REFEREE_COUNTDOWN_COUNTER");
            m_countdownAccumulator = 0.0f;
        }
    }

    if (IsTrainingRunning()) {
        m_registry->Fire<std::string>(Signals::GameTimeChanged, FormatGameTime(m_gameTime));
        return;
    }

    // Without a limit (-1) the test fails and nothing is published, nor is it once the limit is
    // passed, so the time left is never shown as negative.
    if (m_timeLimit >= m_gameTime)
        m_registry->Fire<std::string>(Signals::GameTimeChanged, FormatGameTime(m_timeLimit - m_gameTime));

    // Without this return a limit of -1 would count as reached in the first frame.
    if (!(m_timeLimit > 0.0f))
        return;

    // The limit stays reached during the delay; the flag, set before the signals go out, keeps
    // this block from running again in the next frames.
    if (m_timeLimit <= m_gameTime && !m_timeEnded) {
        m_timeEnded = true;
        m_registry->Fire<void>(Signals::GameTimeEnded);
        m_registry->Fire<VisTypedEngineObject_cl*>(Signals::ChangeInputFocus, nullptr);
        StopSelectedPlayer();
        PlaySound("SOUND_SET_GUI", "BUTTON_START_GAME");
        PlaySound("SOUND_SET_REFEREE", "REFEREE_GAMEEND_HORN");
    }

    // A limit of 120 s ends the round in the first frame with game time at 124 s or more. At scale
    // 0.5 the delay takes eight real seconds.
    if (m_timeLimit > 0.0f && m_timeLimit <= m_gameTime - kEndDelaySeconds) {
        m_registry->Fire<int>(Signals::GameEnded, 1);
        m_registry->Fire<void>(Signals::GameOver);
        // OnGameEnded has reset the clock already; this second reset covers what the handlers of
        // GameOver changed.
        Reset();
    }
}

void TimeManager::SetRunLevel(int runLevel) {
    if (runLevel == 0 || runLevel == 1)
        m_running = false;
    else if (runLevel == 2)
        m_running = true;
}

void TimeManager::Serialize(VArchive& ar) {
    if (ar.IsLoading()) {
        int32_t version = 0;
        int32_t endMarker = 0;
        ar >> version >> endMarker;
    } else {
        ar << static_cast<int32_t>(kSerializeVersion) << VArchive::kEndMarker;
    }
}

std::string TimeManager::FormatGameTime(float seconds) {
    const int whole = static_cast<int>(seconds);
    // Digits are cut, not rounded: 59.96 gives 59 and 9, so "59.9". From one minute on the tenths
    // are dropped: 125.7 gives "2:05".
    const int tenth = static_cast<int>((seconds - static_cast<float>(whole)) * 10.0f);
    if (whole < 1)
        return FormatString("0.%d", tenth);
    if (whole < 60)
        return FormatString("%d.%d", whole, tenth);
    const int minutes = whole / 60;
    const int rest = whole % 60;
    if (rest > 9)
        return FormatString("%d:%d", minutes, rest);
    return FormatString("%d:0%d", minutes, rest);
}

void TimeManager::OnGameEnded(int /*result*/) { Reset(); }

bool TimeManager::IsTrainingRunning() const {
    return WorldManager::HasInstance() &&
           WorldManager::GetInstance()->FindEntityByTag("MiniGameTrainingLogic") != nullptr;
}

void TimeManager::StopSelectedPlayer() const {
    IGameLayerServices* services = IGameLayerServices::Get();
    GameEntity* player = services ? services->GetSelectedPlayer() : nullptr;
    if (player)
        player->Fire<void>(Signals::Stop, false);
}

void TimeManager::PlaySound(const char* set, const char* group) const {
    SoundSystem::GetInstance()->PlaySound(set, group, nullptr, false);
}

} // namespace QL
