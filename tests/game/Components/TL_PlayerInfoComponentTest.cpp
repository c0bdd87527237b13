/*
 * Checks a component that turns a blueprint's properties into typed attributes of its entity and
 * draws a team label for a while after the debug toggle. The players come from a fixture file or
 * from WithProperties, which sets up a component by hand; Labels fires one think and reads back
 * what reached the null renderer's draw list, and ClockFrames moves the game time on. The time
 * manager, the attribute type registry and the draw list are shared by the whole process, so the
 * helpers and TearDown clear what a test leaves there.
 */
#include "Game/Components/TL_PlayerInfoComponent.h"

#include "game/attributes/AttributeTypeRegistry.h"
#include "game/core/TimeManager.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <platform/core/render/VisNullRenderer_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Names the tests give attributes; those the process had not registered before are taken out again.
const char* const kTestNames[] = {"Shirt", "Speed", "Nick", "Count", "x_i_Shirt", "Ratio", "I_Upper", "i", "Neg"};

class TL_PlayerInfoComponentTest : public gametest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // Must run before a test adds attributes: a name already registered here belongs to
        // someone else and has to survive TearDown, so it stays out of the list.
        for (const char* name : kTestNames)
            if (!AttributeTypeRegistry::Contains(name))
                m_newNames.push_back(name);
    }

    void TearDown() override {
        // The entities go first, while the clock with their timers and the attribute types still
        // exist.
        FreeAllEntities();
        TimeManager::DestroyInstance();
        for (const std::string& name : m_newNames)
            AttributeTypeRegistry::Remove(name);
        ComponentTest::TearDown();
    }

    // An entity in the game with a component set up from the properties (name, value), in that order.
    static GameEntity* WithProperties(const std::vector<std::pair<std::string, std::string>>& properties,
                                      GameEntity* entity = nullptr) {
        static const std::string blueprint = tltest::FixturePath("blueprints/PlayerInfoOnly.xml");
        if (!entity)
            entity = NewEntity("player", blueprint.c_str());
        Blueprint node;
        for (const auto& [name, value] : properties)
            node.SetAttribute(name, value);
        // AddComponent hands the component to the entity, so nothing here deletes it. The set-up
        // comes before that, so the properties are in place when the entity takes it in and
        // initialises.
        auto* info = new TL_PlayerInfoComponent();
        info->SetupFromBlueprint(node);
        entity->AddComponent(info);
        entity->InitFunction();
        return entity;
    }

    static AttributeRecord Record(const GameEntity* entity, const std::string& name) {
        std::vector<AttributeRecord> records;
        entity->GetAttributes(records);
        for (const AttributeRecord& record : records)
            if (record.GetName() == name)
                return record;
        // A missing name gives a default record; its type kAttributeNone is how the tests
        // recognise an absent attribute.
        return AttributeRecord();
    }

    // The team labels drawn by one think of the entity.
    static std::vector<VisDrawList_cl::Item3D> Labels(GameEntity* entity) {
        VisDrawList_cl& list = VisNullRenderer_cl::GetInstance().GetCurrentDrawList();
        // Emptied before the think so that earlier drawing is not counted, and again afterwards so
        // that these items do not leak into a later reading.
        list.Clear();
        entity->Fire<void>(Signals::Think);
        std::vector<VisDrawList_cl::Item3D> labels;
        for (const VisDrawList_cl::Item3D& item : list.Get3D())
            if (item.m_kind == "message")
                labels.push_back(item);
        list.Clear();
        return labels;
    }

    // Running frames of the game clock at the fixed frame time (0.1 s).
    static void ClockFrames(int count) {
        // The engine timer steps first, then the time manager takes its step; 100 rounds make 10 s
        // at time scale 1.
        for (int i = 0; i < count; ++i) {
            Vision::Timer.Update(0.0f);
            TimeManager::GetInstance()->OnUpdateSceneBegin();
        }
    }

    static void ToggleDebugDisplay(int value) {
        SignalRegistry::GetInstance()->Fire<int>(Signals::ToggleDebugDisplay, value);
    }

    std::vector<std::string> m_newNames;
};

TEST_F(TL_PlayerInfoComponentTest, ABlueprintsPropertiesBecomeAttributesTypedByTheirPrefix) {
    GameEntity* player = CreateEntity("player", tltest::FixturePath("blueprints/PlayerInfo.xml").c_str());
    ASSERT_NE(player, nullptr);
    auto* info = player->GetComponentOfType<TL_PlayerInfoComponent>();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetComponentName(), "TL_PlayerInfoComponent");
    EXPECT_TRUE(TakeReports().empty());

    // Plain byte order: upper case before lower case.
    std::vector<std::string> order;
    for (const auto& property : info->GetProperties())
        order.push_back(property.first);
    EXPECT_EQ(order, (std::vector<std::string>{"Team", "f_Speed", "i_Shirt", "s_Nick"}));

    // The prefix picks the type and is cut off the name: i_ gives an int, f_ a float, s_ a string.
    // Team has no prefix and becomes a string under its full name.
    EXPECT_EQ(Record(player, "Shirt").GetType(), kAttributeInt);
    EXPECT_EQ(player->GetIntAttribute(AttributeId::FromName("Shirt")), 7);
    EXPECT_EQ(Record(player, "Speed").GetType(), kAttributeFloat);
    EXPECT_FLOAT_EQ(player->GetFloatAttribute(AttributeId::FromName("Speed")), 1.5f);
    EXPECT_EQ(Record(player, "Nick").GetType(), kAttributeString);
    EXPECT_EQ(player->GetStringAttribute(AttributeId::FromName("Nick")), "Ace");
    EXPECT_EQ(Record(player, "Team").GetType(), kAttributeString);
    EXPECT_EQ(player->GetStringAttribute(AttributeId::FromName("Team")), "Home");
    for (const char* prefixed : {"i_Shirt", "f_Speed", "s_Nick"})
        EXPECT_EQ(Record(player, prefixed).GetType(), kAttributeNone) << prefixed;
}

TEST_F(TL_PlayerInfoComponentTest, PrefixesAreCaseSensitiveAtTheStartAndValuesReadAsTheCLibraryDoes) {
    // One property and the attribute expected from it. Just the value field that fits the type is
    // compared; the other two are fillers.
    struct Case {
        const char* property;
        const char* value;
        const char* attribute;
        int type;
        std::string text;
        int integer;
        float number;
    };
    // A prefix in the middle, in upper case or without its underscore does not count, so the whole
    // name stays and the value is text. Numbers skip leading blanks and stop at the first
    // character that does not fit: "  -12abc" gives -12, "2.5e1xyz" gives 25 and "abc" gives 0.
    const Case cases[] = {
        {"x_i_Shirt", "7", "x_i_Shirt", kAttributeString, "7", 0, 0.0f},
        {"i_Count", "abc", "Count", kAttributeInt, "", 0, 0.0f},
        {"i_Neg", "  -12abc", "Neg", kAttributeInt, "", -12, 0.0f},
        {"f_Ratio", "2.5e1xyz", "Ratio", kAttributeFloat, "", 0, 25.0f},
        {"I_Upper", "3", "I_Upper", kAttributeString, "3", 0, 0.0f},
        {"i", "4", "i", kAttributeString, "4", 0, 0.0f},
    };
    std::vector<std::pair<std::string, std::string>> properties;
    for (const Case& c : cases)
        properties.emplace_back(c.property, c.value);
    GameEntity* player = WithProperties(properties);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const AttributeRecord record = Record(player, c.attribute);
        EXPECT_EQ(record.GetType(), c.type);
        const AttributeId id = AttributeId::FromName(c.attribute);
        if (c.type == kAttributeString)
            EXPECT_EQ(player->GetStringAttribute(id), c.text);
        else if (c.type == kAttributeInt)
            EXPECT_EQ(player->GetIntAttribute(id), c.integer);
        else
            EXPECT_FLOAT_EQ(player->GetFloatAttribute(id), c.number);
    }
}

TEST_F(TL_PlayerInfoComponentTest, AddingNeverOverwritesAndTheFirstNameInByteOrderWins) {
    GameEntity* player = NewEntity("player", tltest::FixturePath("blueprints/PlayerInfoOnly.xml").c_str());
    // Added before the component arrives, so i_Shirt = 7 finds the name taken and 99 stays.
    player->AddIntAttributeByName("Shirt", 99);
    // "Nick" sorts before "s_Nick", so its value is the one the attribute gets.
    WithProperties({{"i_Shirt", "7"}, {"s_Nick", "Ace"}, {"Nick", "Bob"}}, player);
    EXPECT_EQ(player->GetIntAttribute(AttributeId::FromName("Shirt")), 99);
    EXPECT_EQ(player->GetStringAttribute(AttributeId::FromName("Nick")), "Bob");
}

TEST_F(TL_PlayerInfoComponentTest, ALaterEqualNameOverwritesTheStoredProperty) {
    Blueprint node;
    node.SetAttribute("s_Nick", "Ace");
    TL_PlayerInfoComponent info;
    info.SetupFromBlueprint(node);
    Blueprint second;
    second.SetAttribute("s_Nick", "Bob");
    // A second set-up of the same component: the key stays single and holds the later value.
    info.SetupFromBlueprint(second);
    ASSERT_EQ(info.GetProperties().size(), 1u);
    EXPECT_EQ(info.GetProperties().at("s_Nick"), "Bob");
}

TEST_F(TL_PlayerInfoComponentTest, TheTeamLabelShowsForFifteenSecondsOfGameTimeAndASecondToggleRestartsIt) {
    GameEntity* player = WithProperties({{"Team", "Home"}});
    player->SetPosition(120.0f, -40.0f, 95.0f);
    // Lets the clock run; without this the timer behind the label would stand still.
    TimeManager::GetInstance()->SetRunLevel(2);

    EXPECT_TRUE(Labels(player).empty());
    ToggleDebugDisplay(1);
    std::vector<VisDrawList_cl::Item3D> labels = Labels(player);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].m_text, "Team: Home");
    // The label takes x and y from the player but lies at z 10, although he stands at 95.
    EXPECT_EQ(labels[0].m_position, VisVector_cl(120.0f, -40.0f, 10.0f));

    ClockFrames(100);
    EXPECT_EQ(Labels(player).size(), 1u);
    ToggleDebugDisplay(1);
    // 20 s after the first toggle but 10 s after the second, so the label is there only if the
    // second one restarted the time.
    ClockFrames(100);
    EXPECT_EQ(Labels(player).size(), 1u) << "the second toggle restarted the 15 seconds";
    // 149 frames after the restart are 14.9 s, still inside the limit; the two frames after that
    // make 15.1 s. Staying a frame clear on both sides keeps rounding out of the result.
    ClockFrames(49);
    EXPECT_EQ(Labels(player).size(), 1u);
    ClockFrames(2);
    EXPECT_TRUE(Labels(player).empty());

    // An expired label can be started again, and a toggle with 0 ends it at once instead of
    // waiting for the timer.
    ToggleDebugDisplay(1);
    EXPECT_EQ(Labels(player).size(), 1u);
    ToggleDebugDisplay(0);
    EXPECT_TRUE(Labels(player).empty());
}

TEST_F(TL_PlayerInfoComponentTest, TheLabelCountsGameTimeOnlyWhileTheClockRuns) {
    GameEntity* player = WithProperties({{"Team", "Guest"}});
    ToggleDebugDisplay(1);
    // A stopped clock advances no timer.
    ClockFrames(200);
    std::vector<VisDrawList_cl::Item3D> labels = Labels(player);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].m_text, "Team: Guest");
    TimeManager::GetInstance()->SetRunLevel(2);
    // At half speed 200 frames of 0.1 s are 10 s of game time; 120 more add 6 s and pass the 15.
    TimeManager::GetInstance()->m_timeScale = 0.5f;
    ClockFrames(200);
    EXPECT_EQ(Labels(player).size(), 1u) << "10 s of game time";
    ClockFrames(120);
    EXPECT_TRUE(Labels(player).empty());
}

TEST_F(TL_PlayerInfoComponentTest, TogglingKeepsOneClockRecordAndTheComponentTakesItAlong) {
    GameEntity* player = WithProperties({{"Team", "Home"}});
    auto* info = player->GetComponentOfType<TL_PlayerInfoComponent>();
    ASSERT_NE(info, nullptr);
    TimeManager* clock = TimeManager::GetInstance();
    // Measured against a starting count, because the clock may already hold timers that are not
    // the component's.
    const size_t before = clock->m_timers.size();
    for (int i = 0; i < 10; ++i)
        ToggleDebugDisplay(1);
    EXPECT_EQ(clock->m_timers.size(), before + 1);
    ASSERT_NE(info->GetLabelTimer(), nullptr);
    EXPECT_TRUE(info->GetLabelTimer()->m_running);
    // Compared by id: the newest record in the clock has to be the one the component reports.
    EXPECT_EQ(clock->m_timers.back()->m_id, info->GetLabelTimer()->m_id);

    player->Free();
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(clock->m_timers.size(), before);
}

TEST_F(TL_PlayerInfoComponentTest, AClockDestroyedFirstLeavesTheComponentWithoutALabel) {
    GameEntity* player = WithProperties({{"Team", "Home"}});
    auto* info = player->GetComponentOfType<TL_PlayerInfoComponent>();
    ASSERT_NE(info, nullptr);
    ToggleDebugDisplay(1);
    // The label is on at this moment, so the component has to notice that its timer is gone rather
    // than keep a stale pointer.
    TimeManager::DestroyInstance();
    EXPECT_EQ(info->GetLabelTimer(), nullptr);
    EXPECT_TRUE(Labels(player).empty());
    player->Free();
    Vision::Game.FreeRemovedEntities();
    // Drawing and freeing after the clock's end must not bring a new clock into being.
    EXPECT_FALSE(TimeManager::HasInstance());
}

TEST_F(TL_PlayerInfoComponentTest, TheArchiveHoldsTheComponentDataAVersionByteAndTheEndMarker) {
    TL_PlayerInfoComponent info;
    Blueprint node;
    node.SetAttribute("s_Nick", "Ace");
    info.SetupFromBlueprint(node);
    // The qualified call writes the base part alone, which tells where the component's own bytes
    // begin.
    const std::vector<uint8_t> base = Archive([&](VArchive& ar) { info.IVObjectComponent::Serialize(ar); });
    const std::vector<uint8_t> bytes = Archive([&](VArchive& ar) { info.Serialize(ar); });
    ASSERT_EQ(bytes.size(), base.size() + 5);
    // The component adds five bytes: a single 1 and four more that close the record.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + base.size(), bytes.end()),
              (std::vector<uint8_t>{1, 0xA1, 0xA1, 0xA1, 0x00}));

    TL_PlayerInfoComponent loaded;
    VArchive ar("test", bytes.data(), bytes.size());
    loaded.Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    EXPECT_EQ(ar.GetRemainingBytes(), 0);
    // The properties are not part of the archive, so s_Nick does not come back even though the
    // saved component held it.
    EXPECT_TRUE(loaded.GetProperties().empty());
}

} // namespace
