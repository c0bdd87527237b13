#pragma once

#include <platform/core/animation/IVisAnimResultGenerator_cl.h>
#include <platform/core/animation/VisAnimEventList_cl.h>
#include <platform/core/animation/VisAnimSequence_cl.h>

#include <vector>

class VisTypedEngineObject_cl;

// Control flags: bit 0 loops; bit 1 is kept for the game and has no effect here.
enum VisAnimControlFlags_e : unsigned int { VIS_ANIMCONTROL_LOOP = 0x1, VIS_ANIMCONTROL_FLAG2 = 0x2 };

// Plays one sequence: its time advances by the frame time x speed while it plays and is not paused. A looping
// control wraps; any other stops exactly at the length (or at 0 backwards) and stays there. Key events met on the
// way go to the listeners as message 0x10000 (see VisAnimManager_cl).
class VisAnimControl_cl : public IVisAnimResultGenerator_cl {
public:
    VisAnimControl_cl(VisSkeleton_cl* skeleton, VisAnimSequence_cl* sequence, unsigned int flags, float speed,
                      bool play);
    ~VisAnimControl_cl() override;

    VisAnimSequence_cl* GetAnimSequence() const { return m_spSequence; }
    float GetSequenceLength() const { return m_spSequence ? m_spSequence->GetLength() : 0.0f; }

    unsigned int GetFlags() const { return m_uiFlags; }
    void SetFlags(unsigned int flags) { m_uiFlags = flags; }
    bool IsLooping() const { return (m_uiFlags & VIS_ANIMCONTROL_LOOP) != 0; }

    float GetSpeed() const { return m_fSpeed; }
    // A negative speed plays backwards.
    void SetSpeed(float speed) { m_fSpeed = speed; }

    float GetCurrentSequenceTime() const { return m_fTime; }
    float GetCurrentSequencePosition() const;
    // Jumps to a fraction of the length, clamped to [0, 1]; no events fire for the span skipped.
    void SetCurrentSequencePosition(float position);

    // Clears the paused flag and runs from the current time; the argument changes nothing.
    void Play(bool flag = false);
    bool IsPlaying() const { return m_bPlaying; }
    void SetPaused(bool paused) { m_bPaused = paused; }
    bool IsPaused() const { return m_bPaused; }

    VisAnimEventList_cl* GetEventList() { return &m_events; }
    // Each listener at most once; false when it was already there (add) or not there (remove).
    bool AddEventListener(VisTypedEngineObject_cl* listener);
    bool RemoveEventListener(VisTypedEngineObject_cl* listener);
    bool HasEventListener(const VisTypedEngineObject_cl* listener) const;
    int GetEventListenerCount() const { return static_cast<int>(m_listeners.size()); }
    // For the listener registry of Vision::Animations: drops the listener without telling the registry.
    void ForgetEventListener(VisTypedEngineObject_cl* listener);

protected:
    // A stretch of sequence time covered by one step, met repeat times (whole loops); includeEnd when the step
    // reached the stretch's end point.
    struct Span {
        float m_fFrom;
        float m_fTo;
        bool m_bIncludeEnd;
        int m_iRepeat;
    };

    void Step(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events) override;
    // The stretches the last step covered, in the order met.
    virtual void OnTimeAdvanced(const std::vector<Span>& spans) = 0;

private:
    VSmartPtr<VisAnimSequence_cl> m_spSequence;
    unsigned int m_uiFlags;
    float m_fSpeed;
    float m_fTime = 0.0f;
    bool m_bPlaying;
    bool m_bPaused = false;
    VisAnimEventList_cl m_events;
    std::vector<VisTypedEngineObject_cl*> m_listeners;
};
