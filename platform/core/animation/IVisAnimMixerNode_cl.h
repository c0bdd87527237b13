#pragma once

#include <platform/core/animation/IVisAnimResultGenerator_cl.h>

#include <vector>

// An ease of one input on the mixer's clock: start and end time, start and end value. All four are -1 when no
// ease runs.
struct VisAnimEaseState_cl {
    float m_fStartTime = -1.0f;
    float m_fEndTime = -1.0f;
    float m_fStartValue = -1.0f;
    float m_fEndValue = -1.0f;

    bool IsActive() const {
        return m_fStartTime != -1.0f && m_fEndTime != -1.0f && m_fStartValue != -1.0f && m_fEndValue != -1.0f;
    }
};

// A node blending several inputs. An input's ease value is its weight: AddMixerInput and SetInputWeight set it
// and eases move it; a bone's effective weight is the value times the input's per-bone mask. Indices are stable:
// removing an input leaves the others' indices as they are. Queries on a bad or removed index give 0 or false,
// operations on one do nothing.
class IVisAnimMixerNode_cl : public IVisAnimResultGenerator_cl {
public:
    explicit IVisAnimMixerNode_cl(VisSkeleton_cl* skeleton);
    ~IVisAnimMixerNode_cl() override;

    // The input's index, or -1 for null.
    int AddMixerInput(IVisAnimResultGenerator_cl* input, float weight);
    bool RemoveMixerInput(int index);
    // Slots, removed ones included.
    int GetMixerInputCount() const { return static_cast<int>(m_inputs.size()); }
    IVisAnimResultGenerator_cl* GetMixerInput(int index) const;

    // Sets the value and cancels both eases of the input.
    void SetInputWeight(int index, float weight);
    float GetEaseValue(int index) const;

    // SetEaseIn(index, 1, 0, time, the current value or 0, 1).
    void EaseIn(int index, float time, bool fromCurrent);
    // SetEaseOut(index, 1, 0, time, the current value or 1, 0).
    void EaseOut(int index, float time, bool fromCurrent);
    // Starts after the delay and runs for the duration, linearly from one value to the other (every mode is
    // linear). Replaces a running ease of the same kind; a duration <= 0 completes at once.
    void SetEaseIn(int index, int mode, float delay, float duration, float from, float to);
    void SetEaseOut(int index, int mode, float delay, float duration, float from, float to);
    // The value stays where it is.
    void RemoveEaseIn(int index);
    void RemoveEaseOut(int index);
    bool IsEasingIn(int index) const;
    bool IsEasingOut(int index) const;
    VisAnimEaseState_cl GetEaseInState(int index) const;
    VisAnimEaseState_cl GetEaseOutState(int index) const;

    // Copies boneCount weights clamped to [0, 1]; bones beyond get 1.
    void ApplyPerBoneWeightingMask(int index, int boneCount, const float* weights);
    float GetEffectiveWeight(int index, int bone) const;

    // The mixer's clock in seconds.
    float GetCurrentTime() const { return static_cast<float>(m_dClock); }

    // Advances the inputs and then this mixer's clock and eases by the time step, and delivers the events met
    // right after. A step of 0 only settles eases that have reached their end: nothing moves, no event is sent.
    virtual void UpdateState(float timeDelta);
    // Releases every input.
    virtual void CleanUp();

    void StepTree(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events) override;

protected:
    struct Ease {
        double m_dStart = -1.0;
        double m_dEnd = -1.0;
        float m_fFrom = -1.0f;
        float m_fTo = -1.0f;

        bool IsActive() const { return m_dStart != -1.0; }
    };
    struct Input {
        VSmartPtr<IVisAnimResultGenerator_cl> m_spGenerator;
        float m_fValue = 0.0f;
        Ease m_easeIn;
        Ease m_easeOut;
        std::vector<float> m_mask;
        // Per bone of this mixer's skeleton, the bone of the input's skeleton, or -1.
        std::vector<int> m_boneMap;
    };

    const std::vector<Input>& GetInputs() const { return m_inputs; }
    // The input's bone for one of this mixer's bones when the input's current pose animates it, else -1.
    static int AnimatedInputBone(const Input& input, int bone);

    void UpdateInputsForFrame(VisAnimFrameContext_cl& context) override;
    void Step(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events) override;

private:
    Input* Find(int index);
    const Input* Find(int index) const;
    void StartEase(int index, bool easeIn, float delay, float duration, float from, float to);
    void AdvanceEase(Input& input, Ease& ease);
    static VisAnimEaseState_cl StateOf(const Ease& ease);

    std::vector<Input> m_inputs;
    double m_dClock = 0.0;
};
