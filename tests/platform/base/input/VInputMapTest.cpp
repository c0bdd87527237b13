/*
 * Tests the map that ties numbered triggers to device controls. Each trigger has a fixed number of
 * alternative slots, and a slot holds a plain value, an axis made of two controls, or a single hit
 * that fires on an edge. Tests fill slots, inject events, step the device manager one frame and
 * read the trigger state. For single hits the reading itself matters, because it uses up the hit,
 * so the number and order of GetTriggerState calls are part of what is tested. Devices are shared
 * static state and are reset around each test.
 */
#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>
#include <platform/base/input/VInputMap.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class VInputMapTest : public ::testing::Test {
protected:
    void SetUp() override { VInputInjection::Reset(); }
    void TearDown() override { VInputInjection::Reset(); }

    static VKeyboardPC& Keyboard() { return VInputDeviceManagerPC::GetKeyboard(); }
    static VJoypadPC& Pad0() { return VInputDeviceManagerPC::GetPad(0); }
    static void Frame() { VInputDeviceManagerPC::Update(); }
};

// Steps one frame per character: 'd' key down, 'u' key up, 't' a tap (down and up), '.' nothing.
std::string HitsPerFrame(VInputMap& map, int iTrigger, int iCode, const std::string& steps) {
    std::string hits;
    for (char step : steps) {
        // A tap passes both conditions and queues down before up, ahead of a single Update.
        if (step == 'd' || step == 't')
            VInputInjection::KeyDown(iCode);
        if (step == 'u' || step == 't')
            VInputInjection::KeyUp(iCode);
        VInputDeviceManagerPC::Update();
        // Reads exactly once in each frame. A second reading would find a single hit used up, and
        // a skipped frame would lose it.
        hits += map.GetTriggerState(iTrigger) == 1.f ? '1' : '0';
    }
    return hits;
}

} // namespace

TEST_F(VInputMapTest, ValueMappingTreatsItsParameterAsADeadZone) {
    VInputMap map(4, 2);
    VInputInjection::PadConnect(0, 1);
    // The alternative -1 asks for a free slot, and the return value is the index of the slot
    // taken, here 0.
    EXPECT_EQ(map.MapInputDeviceControlValue(1, -1, Pad0(), CT_PAD_LEFT_THUMB_STICK_RIGHT, 102.f / 255.f), 0);
    const struct {
        float fStick;
        // The dead zone is 102 / 255 = 0.4. A stick at exactly 0.4 still reads 0, and 0.41 comes
        // through as 0.41, not rescaled to start from zero.
        float fExpected;
    } cases[] = {{0.3f, 0.f}, {0.4f, 0.f}, {0.41f, 0.41f}, {0.9f, 0.9f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_RIGHT, c.fStick);
        Frame();
        EXPECT_FLOAT_EQ(map.GetTriggerState(1), c.fExpected) << c.fStick;
    }
}

// Down on the second control gives +1 and on the first -1. With Left and Right both held, 1 - 1
// cancels to 0.
TEST_F(VInputMapTest, AxisIsSecondMinusFirst) {
    VInputMap map(40, 8);
    map.MapInputDeviceControlAxis(32, -1, Keyboard(), CT_KB_LEFT, CT_KB_RIGHT, 0.f);
    map.MapInputDeviceControlAxis(33, -1, Keyboard(), CT_KB_UP, CT_KB_DOWN, 0.f);
    VInputInjection::KeyDown(CT_KB_RIGHT);
    VInputInjection::KeyDown(CT_KB_UP);
    Frame();
    EXPECT_EQ(map.GetTriggerState(32), 1.f);
    EXPECT_EQ(map.GetTriggerState(33), -1.f);
    VInputInjection::KeyDown(CT_KB_LEFT);
    Frame();
    EXPECT_EQ(map.GetTriggerState(32), 0.f);

    VInputInjection::PadConnect(0, 1);
    // Adds a second alternative to trigger 32 beside the arrow keys. Those are released below and
    // read 0, so the stick decides the result.
    map.MapInputDeviceControlAxis(32, -1, Pad0(), CT_PAD_LEFT_THUMB_STICK_LEFT, CT_PAD_LEFT_THUMB_STICK_RIGHT, 0.4f);
    VInputInjection::KeyUp(CT_KB_LEFT);
    VInputInjection::KeyUp(CT_KB_RIGHT);
    VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_LEFT, 0.7f);
    VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_RIGHT, 0.3f); // under the dead zone
    Frame();
    // The dead zone applies to each control before the subtraction: 0.3 becomes 0 and 0 - 0.7
    // gives -0.7. Subtracting first would give -0.4.
    EXPECT_FLOAT_EQ(map.GetTriggerState(32), -0.7f);
}

// The alternatives are neither added nor taken in slot order. First -0.8 beats 0.5 by size and
// keeps its sign, then 0.9 beats -0.8.
TEST_F(VInputMapTest, TriggerReadsTheAlternativeOfLargestMagnitudeWithItsSign) {
    VInputMap map(2, 3);
    VInputInjection::PadConnect(0, 1);
    map.MapInputDeviceControlValue(0, 0, Pad0(), CT_PAD_RIGHT_TRIGGER, 0.f);
    map.MapInputDeviceControlAxis(0, 1, Pad0(), CT_PAD_LEFT_THUMB_STICK_LEFT, CT_PAD_LEFT_THUMB_STICK_RIGHT, 0.f);
    VInputInjection::PadControl(0, CT_PAD_RIGHT_TRIGGER, 0.5f);
    VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_LEFT, 0.8f);
    Frame();
    EXPECT_FLOAT_EQ(map.GetTriggerState(0), -0.8f);
    VInputInjection::PadControl(0, CT_PAD_RIGHT_TRIGGER, 0.9f);
    Frame();
    EXPECT_FLOAT_EQ(map.GetTriggerState(0), 0.9f);
    EXPECT_EQ(map.GetTriggerState(1), 0.f) << "unmapped trigger";
    EXPECT_EQ(map.GetTriggerState(2), 0.f) << "out of range";
    EXPECT_EQ(map.GetTriggerState(-1), 0.f) << "out of range";
}

TEST_F(VInputMapTest, AlternativesAndResults) {
    VInputMap map(3, 2);
    // 99 is neither a slot index nor the failure value, so the checks prove that the call wrote
    // the result.
    int iResult = 99;
    EXPECT_EQ(map.MapInputDeviceControlValue(0, -1, Keyboard(), CT_KB_A, 0.f, &iResult), 0);
    EXPECT_EQ(iResult, 0);
    EXPECT_EQ(map.MapInputDeviceControlValue(0, -1, Keyboard(), CT_KB_S, 0.f, &iResult), 1);
    EXPECT_EQ(iResult, 1);
    // Both slots are taken, so asking for a free one fails and must leave the existing mappings
    // alone.
    EXPECT_EQ(map.MapInputDeviceControlValue(0, -1, Keyboard(), CT_KB_D, 0.f, &iResult), -1) << "full";
    EXPECT_EQ(iResult, -1);
    EXPECT_EQ(map.GetMapping(0, 1)->iControl, CT_KB_S);

    // Naming an occupied slot overwrites it, kind included; only -1 searches for a free one.
    EXPECT_EQ(map.MapInputDeviceControlValueSingleHit(0, 1, Keyboard(), CT_KB_D, 1, &iResult), 1) << "replaces";
    EXPECT_EQ(map.GetMapping(0, 1)->eKind, VInputMap::MAPPING_SINGLE_HIT);
    EXPECT_EQ(map.GetMapping(0, 1)->iControl, CT_KB_D);

    map.UnmapInput(0, 0);
    EXPECT_EQ(map.GetMapping(0, 0), nullptr);
    EXPECT_EQ(map.MapInputDeviceControlAxis(0, -1, Keyboard(), CT_KB_A, CT_KB_D, 0.f), 0) << "lowest free";

    const struct {
        int iTrigger;
        int iAlternative;
        // In order: a trigger past the end, a negative trigger, an alternative past the two slots,
        // a negative alternative other than -1, and hit types just outside 1 to 3.
        int iHitType;
    } refused[] = {{3, -1, 1}, {-1, 0, 1}, {0, 2, 1}, {0, -2, 1}, {1, 0, 0}, {1, 0, 4}};
    for (const auto& r : refused) {
        iResult = 99;
        EXPECT_EQ(map.MapInputDeviceControlValueSingleHitPerFrame(r.iTrigger, r.iAlternative, Keyboard(), CT_KB_A,
                                                                  r.iHitType, &iResult),
                  -1);
        EXPECT_EQ(iResult, -1);
    }
    // The refused hit types named this valid, empty slot, which must still be empty.
    EXPECT_EQ(map.GetMapping(1, 0), nullptr);

    // Unmapping outside the table does nothing; -1 in particular is no wildcard that clears
    // mappings.
    map.UnmapInput(5, 0);
    map.UnmapInput(0, 7);
    map.UnmapInput(-1, -1);
    EXPECT_NE(map.GetMapping(0, 0), nullptr);
}

TEST_F(VInputMapTest, UnmappedAndRemappedTriggersReadZero) {
    VInputMap map(1, 1);
    map.MapInputDeviceControlValue(0, 0, Keyboard(), CT_KB_SPACE, 0.f);
    VInputInjection::KeyDown(CT_KB_SPACE);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
    map.UnmapInput(0, 0);
    // No frame passes after the unmapping and Space is still held, so the change acts on the very
    // next reading.
    EXPECT_EQ(map.GetTriggerState(0), 0.f);
}

// Type 1 fires when the control goes down, type 2 when it comes up, type 3 on both. A tap reads
// down for one frame and up in the next, so "t.." with type 3 gives "110", although both events
// arrived before the first update.
TEST_F(VInputMapTest, SingleHitTypesFireOnlyInTheFrameOfTheirEdge) {
    const struct {
        int iType;
        const char* szSteps;
        const char* szHits;
    } cases[] = {
        {1, "d..u..", "100000"}, {2, "d..u..", "000100"}, {3, "d..u..", "100100"}, {1, "t.", "10"},
        {2, "t.", "01"},         {3, "t..", "110"},       {1, "dudu", "1010"},     {2, "dudu", "0101"},
    };
    for (const auto& c : cases) {
        // Drops keys and queued events of the previous case, and the new map starts without any
        // hit history.
        VInputInjection::Reset();
        VInputMap map(1, 1);
        map.MapInputDeviceControlValueSingleHit(0, 0, Keyboard(), CT_KB_ESCAPE, c.iType);
        EXPECT_EQ(HitsPerFrame(map, 0, CT_KB_ESCAPE, c.szSteps), c.szHits) << "type " << c.iType << " " << c.szSteps;
    }
}

// Both triggers watch the release of one key. The single hit returns 1 once and then 0 within the
// same frame, while the per-frame kind returns 1 for every reading until the next update.
TEST_F(VInputMapTest, SingleHitGoesToTheFirstReadingOnlyAndPerFrameToEvery) {
    VInputMap map(2, 1);
    map.MapInputDeviceControlValueSingleHit(0, 0, Keyboard(), CT_KB_ESCAPE, 2);
    map.MapInputDeviceControlValueSingleHitPerFrame(1, 0, Keyboard(), CT_KB_ESCAPE, 2);
    VInputInjection::KeyDown(CT_KB_ESCAPE);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 0.f);
    VInputInjection::KeyUp(CT_KB_ESCAPE);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
    EXPECT_EQ(map.GetTriggerState(0), 0.f);
    EXPECT_EQ(map.GetTriggerState(1), 1.f);
    EXPECT_EQ(map.GetTriggerState(1), 1.f);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 0.f);
    EXPECT_EQ(map.GetTriggerState(1), 0.f);
}

TEST_F(VInputMapTest, AHitNotReadInItsFrameIsGone) {
    VInputMap map(1, 1);
    map.MapInputDeviceControlValueSingleHit(0, 0, Keyboard(), CT_KB_SPACE, 1);
    VInputInjection::KeyDown(CT_KB_SPACE);
    // The hit belongs to the first of these two frames. Nobody reads it there, and it isn't
    // carried over to the second.
    Frame();
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 0.f);
}

// One reading consumes the pending hits of every alternative, not just the one that supplied the
// value. If A's hit survived, the second reading would return 1 again for the same frame.
TEST_F(VInputMapTest, ReadingATriggerUsesUpTheHitsOfAllItsAlternatives) {
    VInputMap map(1, 3);
    VInputInjection::PadConnect(0, 1);
    map.MapInputDeviceControlValueSingleHit(0, -1, Keyboard(), CT_KB_ENTER, 1);
    map.MapInputDeviceControlValueSingleHit(0, -1, Pad0(), CT_PAD_A, 1);
    map.MapInputDeviceControlValueSingleHitPerFrame(0, -1, Keyboard(), CT_KB_SPACE, 1);
    VInputInjection::KeyDown(CT_KB_ENTER);
    VInputInjection::PadControl(0, CT_PAD_A, 1.f);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
    EXPECT_EQ(map.GetTriggerState(0), 0.f) << "both single hits were used by the first reading";

    // Enter and A are still held and make no new edge, so the 1 comes from Space alone.
    VInputInjection::KeyDown(CT_KB_SPACE);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
    EXPECT_EQ(map.GetTriggerState(0), 1.f) << "the per-frame alternative keeps firing";
}

TEST_F(VInputMapTest, SingleHitCountsAControlAsDownAboveHalf) {
    VInputMap map(1, 1);
    VInputInjection::PadConnect(0, 1);
    map.MapInputDeviceControlValueSingleHitPerFrame(0, 0, Pad0(), CT_PAD_LEFT_TRIGGER, 1);
    // Down means above 0.5, so 0.5 itself doesn't fire and 0.51 does. 0.9 is still the same press;
    // the trigger has to drop to 0.2 before 1.0 counts as a new one.
    const struct {
        float fValue;
        float fExpected;
    } steps[] = {{0.5f, 0.f}, {0.51f, 1.f}, {0.9f, 0.f}, {0.2f, 0.f}, {1.f, 1.f}};
    for (const auto& s : steps) {
        VInputInjection::PadControl(0, CT_PAD_LEFT_TRIGGER, s.fValue);
        Frame();
        EXPECT_EQ(map.GetTriggerState(0), s.fExpected) << s.fValue;
    }
}

TEST_F(VInputMapTest, AMappingMadeAfterTheEdgeDoesNotRepeatThatFramesHit) {
    VInputMap map(1, 1);
    map.MapInputDeviceControlValueSingleHit(0, 0, Keyboard(), CT_KB_ESCAPE, 1);
    VInputInjection::KeyDown(CT_KB_ESCAPE);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
    // Applying the bindings again in the same frame rebuilds the slot.
    map.UnmapInput(0, 0);
    map.MapInputDeviceControlValueSingleHit(0, -1, Keyboard(), CT_KB_ESCAPE, 1);
    // The new mapping must not see Escape, still held, as freshly pressed. Otherwise a single
    // press could act twice when its handler rebuilds the bindings.
    EXPECT_EQ(map.GetTriggerState(0), 0.f);
    VInputInjection::KeyUp(CT_KB_ESCAPE);
    Frame();
    VInputInjection::KeyDown(CT_KB_ESCAPE);
    Frame();
    // Only a release and a new press give the rebuilt slot its first hit.
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
}

TEST_F(VInputMapTest, GetTriggerStateIsVirtual) {
    struct Switchable : VInputMap {
        Switchable() : VInputMap(1, 1) {}
        float GetTriggerState(int iTrigger) override { return bEnabled ? VInputMap::GetTriggerState(iTrigger) : 0.f; }
        bool bEnabled = false;
    } derived;
    // Reading through the base reference is the point: were the call not virtual, it would ignore
    // bEnabled and return 1 at once.
    VInputMap& map = derived;
    map.MapInputDeviceControlValue(0, 0, Keyboard(), CT_KB_SPACE, 0.f);
    VInputInjection::KeyDown(CT_KB_SPACE);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 0.f);
    derived.bEnabled = true;
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
}

// Two mappings in different maps are equal when their device, controls and dead zone match. The
// later steps change one of these at a time, first the dead zone to 0.5, then the device to pad 1
// with the dead zone back at 0.
TEST_F(VInputMapTest, MappingsCompareByWhatTheyRead) {
    VInputMap a(1, 1);
    VInputMap b(1, 1);
    a.MapInputDeviceControlAxis(0, 0, Keyboard(), CT_KB_LEFT, CT_KB_RIGHT, 0.f);
    b.MapInputDeviceControlAxis(0, 0, Keyboard(), CT_KB_LEFT, CT_KB_RIGHT, 0.f);
    EXPECT_TRUE(a.GetMapping(0, 0)->SameMapping(*b.GetMapping(0, 0)));
    b.MapInputDeviceControlAxis(0, 0, Keyboard(), CT_KB_LEFT, CT_KB_RIGHT, 0.5f);
    EXPECT_FALSE(a.GetMapping(0, 0)->SameMapping(*b.GetMapping(0, 0)));
    b.MapInputDeviceControlAxis(0, 0, VInputDeviceManagerPC::GetPad(1), CT_KB_LEFT, CT_KB_RIGHT, 0.f);
    EXPECT_FALSE(a.GetMapping(0, 0)->SameMapping(*b.GetMapping(0, 0)));
}
