/*
 * Tests how the sound library reads its XML file and how its groups pick sounds at random. Sets
 * hold groups and groups hold records; a record is found by its position in the group but also has
 * an index that runs through the whole file. Groups with several records deal them from a playlist
 * that is refilled in random order. The picks draw on one shared generator, so tests that expect
 * exact sequences seed it first.
 */
#include "media/sound/SoundLibrary.h"

#include "game/support/MersenneTwister.h"
#include "media/sound/SoundType.h"

#include <platform/core/app/VisFile_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace QL;

namespace {

class SoundLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        Vision::File.RemoveAllDataDirectories();
        ASSERT_TRUE(Vision::File.AddDataDirectory(tltest::FixturePath("sound").c_str()));
        // The generator is global; seeding it here makes the picks independent of the tests that
        // ran before.
        GetRandomGenerator().Seed(MersenneTwister::kDefaultSeed);
    }
    void TearDown() override { Vision::File.RemoveAllDataDirectories(); }
};

// Position counts within the group, index through the whole file: the first sound of LOWER has
// position 0 but index 4, after the four of FLAGS.
struct RecordCase {
    const char* group;
    int position;
    int index;
    const char* filename;
    bool loop;
    bool cc;
    float speed;
};

} // namespace

TEST_F(SoundLibraryTest, ReadsEveryAttributeByItsOwnRule) {
    SoundLibrary library("sounds.xml");
    // The two flags are read by different rules: "yes" turns loop on but leaves cc off, while
    // "True" turns cc on. For speed the leading number counts, so "2.5 3" gives 2.5, and text
    // without a number gives 1.0 as a missing attribute does.
    const RecordCase cases[] = {
        {"FLAGS", 0, 0, "yes.ogg", true, false, 2.5f},   // loop "yes", cc "yes", speed "2.5 3"
        {"FLAGS", 1, 1, "upper.ogg", false, true, 1.0f}, // loop "FALSE", cc "True"
        {"FLAGS", 2, 2, "missing.ogg", false, false, 1.0f},
        {"FLAGS", 3, 3, "text.ogg", true, false, 1.0f}, // speed without a number
        {"LOWER", 0, 4, "lower.ogg", false, false, 1.0f},
        {"UNTYPED", 0, 7, "", false, false, 1.0f},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.position));
        SoundRecord* record = library.GetSound("SET_A", c.group, c.position);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_index, c.index);
        EXPECT_EQ(record->m_filename, c.filename);
        EXPECT_EQ(record->m_loop, c.loop);
        EXPECT_EQ(record->m_cc, c.cc);
        EXPECT_FLOAT_EQ(record->m_speed, c.speed);
    }

    // Track data, with the file's ISO-8859-15 bytes passed through.
    SoundRecord* track = library.GetSound("SET_A", "FLAGS", 3);
    // The literal is split because a hex escape takes in all hex digits that follow: in one piece,
    // the c of "ck" would become part of the escape.
    EXPECT_EQ(track->m_trackname, "Tr\xe4"
                                  "ck");
    EXPECT_EQ(track->m_artistname, "Artist");
    EXPECT_EQ(track->m_coverFilename, "cover.png");
    EXPECT_EQ(library.GetSound("SET_A", "FLAGS", 0)->m_trackname, "");

    EXPECT_EQ(library.FindGroup("SET_A", "FLAGS")->GetType(), SOUND);
    EXPECT_EQ(library.FindGroup("SET_A", "LOWER")->GetType(), 0);
    EXPECT_EQ(library.FindGroup("SET_A", "MUSIC_GROUP")->GetType(), MUSIC);
    EXPECT_EQ(library.FindGroup("SET_A", "VOICE_GROUP")->GetType(), VOICE);
    EXPECT_EQ(library.FindGroup("SET_A", "UNTYPED")->GetType(), 0);

    SoundSet* set = library.FindSet("SET_A");
    ASSERT_NE(set, nullptr);
    // The record holds just "yes.ogg"; the set puts its folder and "pre_" in front. The set below
    // has no such prefix.
    EXPECT_EQ(set->GetFileName(*library.GetSound("SET_A", "FLAGS", 0)), "sound\\a\\pre_yes.ogg");
    EXPECT_EQ(library.FindSet("SET_B")->GetFileName(*library.GetSound("SET_B", "ONE", 0)), "sound\\b\\a.ogg");
}

TEST_F(SoundLibraryTest, CountsSoundsOverTheWholeFileAndLetLaterNamesReplaceEarlierOnes) {
    SoundLibrary library("sounds.xml");
    // The replaced group's sound was counted: its successor is the tenth sound of the file.
    SoundGroup* duplicate = library.FindGroup("SET_A", "DUPLICATE");
    ASSERT_NE(duplicate, nullptr);
    ASSERT_EQ(duplicate->GetSoundCount(), 1);
    EXPECT_EQ(duplicate->GetSound(0)->m_filename, "second.ogg");
    EXPECT_EQ(duplicate->GetSound(0)->m_index, 9);
    EXPECT_EQ(duplicate->GetType(), MUSIC);

    // The second set continues the numbering of the first.
    EXPECT_EQ(library.GetSound("SET_B", "ONE", 0)->m_index, 10);
    // ONE takes index 10, so the two sounds of TWO get 11 and 12.
    EXPECT_EQ(library.GetSound("SET_B", "TWO", 1)->m_index, 12);

    SoundSet* replaced = library.FindSet("SET_DUPLICATE");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetPath(), "new\\");
    // A later set with the same name replaces the earlier one as a whole; their groups are not
    // merged.
    EXPECT_EQ(replaced->FindGroup("OLD"), nullptr);
    // The replaced set's sound was counted as well: the 21 sounds of SET_B take 10 to 30, the
    // replaced one 31, and this one follows with 32.
    EXPECT_EQ(library.GetSound("SET_DUPLICATE", "NEW", 0)->m_index, 32);
    EXPECT_EQ(library.GetSetCount(), 3);

    // Names are compared exactly.
    EXPECT_EQ(library.FindSet("set_a"), nullptr);
    EXPECT_EQ(library.FindGroup("SET_A", "flags"), nullptr);
    EXPECT_EQ(library.FindGroup("NO_SET", "FLAGS"), nullptr);
    EXPECT_EQ(library.PickSound("SET_A", "NO_GROUP"), nullptr);
    // FLAGS has positions 0 to 3, so 4 is the first one out of range.
    EXPECT_EQ(library.GetSound("SET_A", "FLAGS", 4), nullptr);
    EXPECT_EQ(library.PickSound("SET_A", "EMPTY"), nullptr);
    EXPECT_EQ(library.PickSoundIndex("SET_A", "EMPTY"), -1);
    // Answers the index within the file, 10, and not the position in the group, which would be 0.
    EXPECT_EQ(library.PickSoundIndex("SET_B", "ONE"), 10);
}

TEST_F(SoundLibraryTest, GroupsAreListedByNameAndCanBeRemoved) {
    SoundLibrary library("sounds.xml");
    SoundSet* set = library.FindSet("SET_B");
    std::vector<std::string> names;
    for (SoundGroup* group : set->GetGroups())
        names.push_back(group->GetIdName());
    // Alphabetical order, not the order of the file.
    EXPECT_EQ(names, (std::vector<std::string>{"FIVE", "FOUR", "ONE", "SIX", "THREE", "TWO"}));
    set->RemoveGroup("FOUR");
    EXPECT_EQ(set->FindGroup("FOUR"), nullptr);
    EXPECT_EQ(set->GetGroups().size(), 5u);

    // A removed record leaves the playlist too.
    SoundGroup* three = set->FindGroup("THREE");
    ASSERT_NE(three->PickSound(), nullptr);
    // The first pick fills the playlist with all three records and takes one, which leaves two.
    ASSERT_EQ(three->GetPlaylist().size(), 2u);
    SoundRecord* listed = three->GetPlaylist().front();
    // RemoveSound takes a position while the playlist holds pointers, so the position is found by
    // comparing addresses.
    const int position = listed == three->GetSound(0) ? 0 : (listed == three->GetSound(1) ? 1 : 2);
    three->RemoveSound(position);
    EXPECT_EQ(three->GetSoundCount(), 2);
    EXPECT_EQ(three->GetPlaylist().size(), 1u);
    // After the removal the pointer serves only as an address to search for and must not be
    // dereferenced.
    EXPECT_EQ(std::count(three->GetPlaylist().begin(), three->GetPlaylist().end(), listed), 0);
    // A position out of range is ignored.
    three->RemoveSound(7);
    EXPECT_EQ(three->GetSoundCount(), 2);
}

TEST_F(SoundLibraryTest, AnUnreadableFileGivesAnEmptyLibrary) {
    // Three ways to fail, from a file that isn't there to one without the expected root. The
    // constructor still succeeds, and lookups answer null.
    for (const char* name : {"absent.xml", "sounds_malformed.xml", "sounds_noroot.xml"}) {
        SCOPED_TRACE(name);
        SoundLibrary library(name);
        EXPECT_EQ(library.GetSetCount(), 0);
        EXPECT_EQ(library.FindSet("SET_A"), nullptr);
        EXPECT_EQ(library.PickSound("SET_A", "G"), nullptr);
    }
}

TEST_F(SoundLibraryTest, AOneRecordGroupAlwaysAnswersItAndDrawsNothing) {
    SoundLibrary library("sounds.xml");
    SoundRecord* only = library.GetSound("SET_B", "ONE", 0);
    // With one record there is nothing to choose, so the generator must not advance; otherwise
    // such a pick would shift the sequence of the other groups. The playlist stays unused as well.
    const int draws = GetRandomGenerator().GetDrawCount();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(library.PickSound("SET_B", "ONE"), only);
    EXPECT_EQ(GetRandomGenerator().GetDrawCount(), draws);
    EXPECT_TRUE(library.FindGroup("SET_B", "ONE")->GetPlaylist().empty());
}

TEST_F(SoundLibraryTest, PicksFollowTheGeneratorsSequenceFromItsStartState) {
    SoundLibrary library("sounds.xml");
    struct Case {
        // Each string covers two full cycles, for example "BCA" and "CBA" for THREE. The draw
        // count is checked too, since a different way of shuffling could give the same picks but
        // leave the generator elsewhere.
        const char* group;
        const char* picks;
        int draws;
    };
    // Letters are records in file order.
    const Case cases[] = {
        {"TWO", "BABA", 10},        {"THREE", "BCACBA", 12},     {"FOUR", "DBACABDC", 18},
        {"FIVE", "BDECAEADCB", 22}, {"SIX", "DABEFCBCEDFA", 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Seeded anew for each group, which also starts the draw count at zero, so the rows don't
        // depend on their order.
        GetRandomGenerator().Seed(MersenneTwister::kDefaultSeed);
        SoundGroup* group = library.FindGroup("SET_B", c.group);
        std::string picks;
        // The records' file names start with a, b, c and so on, and that letter in upper case
        // stands for the record.
        for (size_t i = 0; i < std::string(c.picks).size(); ++i)
            picks += static_cast<char>('A' + (group->PickSound()->m_filename[0] - 'a'));
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(GetRandomGenerator().GetDrawCount(), c.draws);
    }

    GetRandomGenerator().Seed(MersenneTwister::kDefaultSeed);
    // Playlists belong to the groups, and TWO has been picked from above, so a new library is
    // needed to begin afresh.
    SoundLibrary fresh("sounds.xml");
    std::string alternation;
    for (int i = 0; i < 6; ++i)
        alternation += fresh.PickSound("SET_B", "TWO")->m_filename[0];
    // With two records and no repeat from one cycle to the next, strict alternation is the only
    // possible result.
    EXPECT_EQ(alternation, "bababa");
}

TEST_F(SoundLibraryTest, EveryCycleIsAPermutationThatDoesNotRepeatTheLastPick) {
    SoundLibrary library("sounds.xml");
    for (const char* name : {"THREE", "FOUR", "FIVE", "SIX"}) {
        SCOPED_TRACE(name);
        SoundGroup* group = library.FindGroup("SET_B", name);
        // Cycles are counted in steps of n picks. That fits the group's own cycles because the
        // library is new and nothing has been picked from it yet.
        const int n = group->GetSoundCount();
        // Null for the first cycle, which has no earlier pick to differ from.
        SoundRecord* previous = nullptr;
        for (int cycle = 0; cycle < 50; ++cycle) {
            std::set<SoundRecord*> seen;
            SoundRecord* first = nullptr;
            SoundRecord* last = nullptr;
            for (int i = 0; i < n; ++i) {
                last = group->PickSound();
                ASSERT_NE(last, nullptr);
                if (i == 0)
                    first = last;
                seen.insert(last);
            }
            // n picks with n different records: each came exactly once.
            EXPECT_EQ(static_cast<int>(seen.size()), n) << "cycle " << cycle;
            // The first pick of a cycle must differ from the last one of the cycle before, so a
            // sound isn't heard twice in a row when the playlist is refilled.
            EXPECT_NE(first, previous) << "cycle " << cycle;
            previous = last;
        }
    }
}
