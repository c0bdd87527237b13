/*
 * Pins how a record pairs an id with a value that may be of another kind. The tests build records
 * directly from an id and a typed value, then read them back through the getters. Between them
 * they cover the blank record, Assign, which replaces the value but fills in the id only where
 * none is set, and the getters, which convert among bool, int and float and fall back to a zero or
 * empty result elsewhere.
 */
#include "game/attributes/AttributeRecord.h"

#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace QL;

namespace {

TEST(AttributeRecordTest, ABlankRecordIsVoidWithIntZero) {
    const AttributeRecord blank;
    EXPECT_EQ(blank.GetType(), kAttributeNone);
    EXPECT_EQ(blank.GetName(), "Void");
    EXPECT_EQ(blank.GetValueType(), kAttributeInt);
    EXPECT_EQ(blank.GetInt(), 0);
}

TEST(AttributeRecordTest, AssignTakesTheIdOnlyIntoABlankOrNamelessRecord) {
    const AttributeRecord source(AttributeId(kAttributeInt, "KeeperState"), AttributeValue(std::in_place_type<int>, 5));
    struct Case {
        const char* label;
        AttributeId target;
        AttributeId expected;
    };
    const Case cases[] = {
        {"blank", AttributeRecord().GetId(), AttributeId(kAttributeInt, "KeeperState")},
        {"nameless", AttributeId(kAttributeBool, ""), AttributeId(kAttributeInt, "KeeperState")},
        {"code 0", AttributeId(kAttributeNone, "Other"), AttributeId(kAttributeInt, "KeeperState")},
        {"existing", AttributeId(kAttributeString, "Other"), AttributeId(kAttributeString, "Other")},
    };
    // Each target starts with a string value, so an int 5 afterwards proves that the kind of the
    // value was replaced along with its content, even in the "existing" case where the id stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AttributeRecord target(c.target, AttributeValue(std::in_place_type<std::string>, "old"));
        target.Assign(source);
        EXPECT_EQ(target.GetId(), c.expected);
        EXPECT_EQ(target.GetValueType(), kAttributeInt);
        EXPECT_EQ(target.GetInt(), 5);
    }
}

TEST(AttributeRecordTest, GettersConvertBetweenNumbersAndGiveZeroForOtherKinds) {
    VisTypedEngineObject_cl object;
    struct Case {
        const char* label;
        AttributeValue value;
        bool b;
        int i;
        float f;
    };
    // Float to int drops the fraction towards zero, so -2.75 gives -2, and 0.25 is true as a bool
    // although it is 0 as an int. A float beyond the int range, 1e20, stops at the largest int.
    // The string "7" isn't parsed and reads as 0.
    const Case cases[] = {
        {"true", AttributeValue(std::in_place_type<bool>, true), true, 1, 1.0f},
        {"false", AttributeValue(std::in_place_type<bool>, false), false, 0, 0.0f},
        {"int", AttributeValue(std::in_place_type<int>, -3), true, -3, -3.0f},
        {"int 0", AttributeValue(std::in_place_type<int>, 0), false, 0, 0.0f},
        {"float", AttributeValue(std::in_place_type<float>, -2.75f), true, -2, -2.75f},
        {"small float", AttributeValue(std::in_place_type<float>, 0.25f), true, 0, 0.25f},
        {"huge float", AttributeValue(std::in_place_type<float>, 1e20f), true, std::numeric_limits<int>::max(), 1e20f},
        {"string", AttributeValue(std::in_place_type<std::string>, "7"), false, 0, 0.0f},
        {"vector", AttributeValue(std::in_place_type<VisVector_cl>, VisVector_cl(1, 2, 3)), false, 0, 0.0f},
        {"object", AttributeValue(std::in_place_type<VisTypedEngineObject_cl*>, &object), false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The id says int for every case, so the results show that the getters go by the kind of
        // the value held, not by the type in the id.
        const AttributeRecord record(AttributeId(kAttributeInt, "X"), c.value);
        EXPECT_EQ(record.GetBool(), c.b);
        EXPECT_EQ(record.GetInt(), c.i);
        EXPECT_EQ(record.GetFloat(), c.f);
    }

    // NaN compares false with every bound, so a range check alone wouldn't catch it; the result
    // has to be 0.
    const AttributeRecord nan(AttributeId(kAttributeFloat, "X"),
                              AttributeValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(nan.GetInt(), 0);

    const AttributeRecord text(AttributeId(kAttributeString, "X"),
                               AttributeValue(std::in_place_type<std::string>, "a"));
    EXPECT_EQ(text.GetString(), "a");
    EXPECT_EQ(text.GetVector(), VisVector_cl(0, 0, 0));
    EXPECT_EQ(text.GetObject(), nullptr);
    const AttributeRecord number(AttributeId(kAttributeInt, "X"), AttributeValue(std::in_place_type<int>, 4));
    EXPECT_EQ(number.GetString(), "");
    const AttributeRecord pointer(AttributeId(kAttributeObject, "X"),
                                  AttributeValue(std::in_place_type<VisTypedEngineObject_cl*>, &object));
    EXPECT_EQ(pointer.GetObject(), &object);
    EXPECT_EQ(pointer.GetVector(), VisVector_cl(0, 0, 0));
}

} // namespace
