/*
 * Writes values, strings, raw blocks and object graphs to archives and reads them back, checking
 * exact bytes, failures on damaged data and the callbacks at the end of a load. Save runs a writer
 * on a byte vector, and the tests load its result whole or cut short, or load bytes made by hand.
 * Loading finds classes by name through the type manager, so the fixture registers the module
 * around each test. ArNode and ArOther count their live instances and TearDown expects zero, so a
 * test must delete what it creates or loads.
 */
#include <platform/base/VArchive.h>
#include <platform/base/VMemoryInStream.h>
#include <platform/base/VMemoryOutStream.h>
#include <platform/base/VModule.h>
#include <platform/base/VSerializationContext.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

VModule g_archiveModule("Archive Test Module", "Test Author", "Classes the archive tests write");

// A graph node: two references, a value, and whether it asks for the deserialisation callback.
class ArNode : public VTypedObject {
    V_DECLARE_DYNCREATE(ArNode)
    static int s_alive;
    ArNode() { ++s_alive; }
    ~ArNode() override { --s_alive; }

    // Both branches must keep the same order, since nothing in the data names the fields. Loading
    // takes the first reference through ReadObject and the second through the operator, which
    // covers both ways.
    void Serialize(VArchive& ar) override {
        if (ar.IsSaving()) {
            // A node with two null references takes 21 bytes: version 4, value 4, flag 1,
            // references 4 + 4, end marker 4.
            ar << int32_t(1) << m_value << m_wantsCallback;
            ar.WriteObject(m_first);
            ar.WriteObject(m_second);
            ar << VArchive::kEndMarker;
        } else {
            // Reading the version and the marker moves the archive past them, so whatever follows
            // the node starts at the right byte.
            int32_t version = 0, marker = 0;
            ar >> version >> m_value >> m_wantsCallback;
            m_first = ar.ReadObject<ArNode>();
            ar >> m_second;
            ar >> marker;
        }
    }
    // The answer comes from a field that Serialize loads, so it is right only once the node has
    // been read.
    bool WantsDeserializationCallback(const VSerializationContext&) override { return m_wantsCallback; }
    void OnDeserializationCallback(const VSerializationContext& context) override {
        ++m_callbackCount;
        // Kept just to compare addresses; the pointer is stale once the archive is gone.
        m_callbackArchive = context.m_pArchive;
    }

    int32_t m_value = 0;
    bool m_wantsCallback = false;
    // The node does not own its references: they may be shared or lead back to the node itself, so
    // the destructor leaves them alone and DeleteGraph frees the whole graph.
    ArNode* m_first = nullptr;
    ArNode* m_second = nullptr;
    int m_callbackCount = 0;
    VArchive* m_callbackArchive = nullptr;
};
int ArNode::s_alive = 0;

// Shares only the base class with ArNode, which makes it the wrong type wherever an ArNode is
// expected.
class ArOther : public VTypedObject {
    V_DECLARE_DYNCREATE(ArOther)
    static int s_alive;
    ArOther() { ++s_alive; }
    ~ArOther() override { --s_alive; }
    void Serialize(VArchive& ar) override {
        // When loading, the variable takes the version and then the end marker, and neither is
        // kept.
        int32_t version = 1;
        if (ar.IsSaving())
            ar << version << VArchive::kEndMarker;
        else
            ar >> version >> version;
    }
};
int ArOther::s_alive = 0;

V_IMPLEMENT_DYNCREATE(ArNode, VTypedObject, &g_archiveModule)
V_IMPLEMENT_DYNCREATE(ArOther, VTypedObject, &g_archiveModule)

void CollectNodes(ArNode* node, std::set<ArNode*>& nodes) {
    // insert reports false for a node seen before, which ends the walk at shared nodes and cycles.
    // Without that, a graph whose b points back to root would recurse forever.
    if (node && nodes.insert(node).second) {
        CollectNodes(node->m_first, nodes);
        CollectNodes(node->m_second, nodes);
    }
}

// Deletes every reachable node once; a null root does nothing. The nodes are gathered first
// because a walk that deletes as it goes would read the references of freed nodes.
void DeleteGraph(ArNode* root) {
    std::set<ArNode*> nodes;
    CollectNodes(root, nodes);
    for (ArNode* node : nodes)
        delete node;
}

// Expects the writer to succeed, so a test of failing writes must build its own archive. The
// archive is closed before its error state is checked and the bytes are returned.
std::vector<uint8_t> Save(const std::function<void(VArchive&)>& write) {
    std::vector<uint8_t> bytes;
    VArchive ar("Save", bytes);
    write(ar);
    ar.Close();
    EXPECT_FALSE(ar.IsError()) << ar.GetErrorText();
    return bytes;
}

class VArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { Vision::GetTypeManager().RegisterModule(&g_archiveModule); }
    void TearDown() override {
        Vision::GetTypeManager().UnregisterModule(&g_archiveModule);
        // The counts are static, so a node leaked by one test also fails the tests that run after
        // it in the same process.
        EXPECT_EQ(ArNode::s_alive, 0);
        EXPECT_EQ(ArOther::s_alive, 0);
    }
};

TEST_F(VArchiveTest, ScalarsAreWrittenLittleEndian) {
    // Pins the stored bytes themselves, because a round trip would not notice a change made to
    // both writing and reading. A string is a 4-byte length and its characters without a
    // terminator: "ab" becomes 2, 0, 0, 0, 'a', 'b'. Null text looks like an empty string, and a
    // null object is a zero reference.
    struct Case {
        const char* what;
        std::function<void(VArchive&)> write;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"int32", [](VArchive& ar) { ar << int32_t(0x01020304); }, {0x04, 0x03, 0x02, 0x01}},
        {"int32 -2", [](VArchive& ar) { ar << int32_t(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"uint32", [](VArchive& ar) { ar << uint32_t(0xA1B2C3D4u); }, {0xD4, 0xC3, 0xB2, 0xA1}},
        {"uint16", [](VArchive& ar) { ar << uint16_t(0xABCD); }, {0xCD, 0xAB}},
        {"int16", [](VArchive& ar) { ar << int16_t(-1); }, {0xFF, 0xFF}},
        {"float 1", [](VArchive& ar) { ar << 1.0f; }, {0x00, 0x00, 0x80, 0x3F}},
        {"double 1", [](VArchive& ar) { ar << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"bools", [](VArchive& ar) { ar << true << false; }, {0x01, 0x00}},
        {"chars", [](VArchive& ar) { ar << 'A' << static_cast<unsigned char>(0xFE); }, {0x41, 0xFE}},
        {"int64", [](VArchive& ar) { ar << int64_t(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"end marker", [](VArchive& ar) { ar << VArchive::kEndMarker; }, {0xA1, 0xA1, 0xA1, 0x00}},
        {"string", [](VArchive& ar) { ar.WriteStringBinary("ab"); }, {2, 0, 0, 0, 'a', 'b'}},
        {"null text", [](VArchive& ar) { ar << static_cast<const char*>(nullptr); }, {0, 0, 0, 0}},
        {"null object", [](VArchive& ar) { ar.WriteObject(nullptr); }, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Save(c.write), c.bytes) << c.what;
}

TEST_F(VArchiveTest, ScalarsRoundTrip) {
    std::vector<uint8_t> bytes = Save([](VArchive& ar) {
        ar << int32_t(INT_MIN) << int32_t(123456) << uint32_t(UINT_MAX) << uint16_t(65535) << int16_t(-32768);
        // 1e-38f lies below the smallest normal float, about 1.18e-38, so it would come back as 0
        // if such values were flushed.
        ar << 3.25f << -0.0f << 1e-38f << 2.718281828459045 << true << false << 'z';
        ar << static_cast<unsigned char>(200) << static_cast<signed char>(-100) << int64_t(-5000000000LL);
        ar << uint64_t(0xFFFFFFFFFFFFFFFFull);
    });
    VArchive ar("Load", bytes.data(), bytes.size());
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_FALSE(ar.IsSaving());
    int32_t i1, i2;
    uint32_t u;
    uint16_t u16;
    int16_t i16;
    float f1, f2, f3;
    double d;
    bool b1, b2;
    char c;
    unsigned char uc;
    signed char sc;
    int64_t i64;
    uint64_t u64;
    // The archive stores no type tags, so the variables must have the types of the write, in the
    // same order.
    ar >> i1 >> i2 >> u >> u16 >> i16 >> f1 >> f2 >> f3 >> d >> b1 >> b2 >> c >> uc >> sc >> i64 >> u64;
    EXPECT_FALSE(ar.IsError()) << ar.GetErrorText();
    EXPECT_EQ(i1, INT_MIN);
    EXPECT_EQ(i2, 123456);
    EXPECT_EQ(u, UINT_MAX);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(f1, 3.25f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that the sign survived.
    EXPECT_TRUE(std::signbit(f2));
    EXPECT_EQ(f3, 1e-38f);
    EXPECT_EQ(d, 2.718281828459045);
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_EQ(c, 'z');
    EXPECT_EQ(uc, 200);
    EXPECT_EQ(sc, -100);
    EXPECT_EQ(i64, -5000000000LL);
    EXPECT_EQ(u64, 0xFFFFFFFFFFFFFFFFull);
    // Nothing left over means the reads together took exactly as many bytes as the writes
    // produced.
    EXPECT_EQ(ar.GetRemainingBytes(), 0);
}

TEST_F(VArchiveTest, StringsRoundTripEmptyShortLongAndWithZeroBytes) {
    const std::string longText(100000, 'x');
    // The explicit length keeps the bytes after the zero; built from the literal alone, the string
    // would end after "a".
    const std::string withZero("a\0b", 3);
    std::vector<uint8_t> bytes = Save([&](VArchive& ar) {
        ar.WriteStringBinary("");
        ar.WriteStringBinary("Locator_01");
        ar.WriteStringBinary(longText);
        ar.WriteStringBinary(withZero);
        ar << ""
           << "blueprint" << longText << std::string("\xE4\xF6\xFC");
    });
    VArchive ar("Load", bytes.data(), bytes.size());
    char buffer[256];
    std::string s1, s2, s3, t1, t2, t3, t4;
    EXPECT_EQ(ar.ReadStringBinary(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // The buffer form returns the length without the terminator, here 10 characters.
    EXPECT_EQ(ar.ReadStringBinary(buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "Locator_01");
    // The second argument is the greatest length accepted, and a string of exactly that length
    // still passes.
    EXPECT_TRUE(ar.ReadStringBinary(s1, longText.size()));
    EXPECT_TRUE(ar.ReadStringBinary(s2, 3));
    ar >> t1 >> t2 >> t3 >> t4;
    EXPECT_FALSE(ar.IsError()) << ar.GetErrorText();
    EXPECT_EQ(s1, longText);
    EXPECT_EQ(s2, withZero);
    EXPECT_EQ(t1, "");
    EXPECT_EQ(t2, "blueprint");
    EXPECT_EQ(t3, longText);
    // These three bytes are not valid UTF-8 and must come back unchanged, so text is neither
    // checked nor converted.
    EXPECT_EQ(t4, "\xE4\xF6\xFC");
}

TEST_F(VArchiveTest, StringLongerThanTheReadersMaximumFailsCleanly) {
    std::vector<uint8_t> bytes = Save([](VArchive& ar) {
        ar.WriteStringBinary("hello");
        ar.WriteStringBinary("hello!");
        ar << int32_t(42);
    });
    VArchive ar("Load", bytes.data(), bytes.size());
    // Six bytes hold "hello" and its terminator exactly; "hello!" would need seven.
    char fits[6];
    EXPECT_EQ(ar.ReadStringBinary(fits, sizeof fits), 5);
    EXPECT_STREQ(fits, "hello");
    char tooSmall[6];
    // The filler makes sure that the empty string found below was put there by the failed read.
    std::memset(tooSmall, 'q', sizeof tooSmall);
    EXPECT_EQ(ar.ReadStringBinary(tooSmall, sizeof tooSmall), -1);
    EXPECT_STREQ(tooSmall, "");
    EXPECT_TRUE(ar.IsError());
    // A failed archive reads nothing more.
    int32_t next = 7;
    ar >> next;
    EXPECT_EQ(next, 0);

    VArchive again("Load", bytes.data(), bytes.size());
    std::string text = "old";
    // For a std::string the limit counts characters only, with no room for a terminator: 5 admits
    // "hello" and refuses "hello!", which also clears the old text.
    EXPECT_TRUE(again.ReadStringBinary(text, 5));
    EXPECT_FALSE(again.ReadStringBinary(text, 5));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(again.IsError());
}

TEST_F(VArchiveTest, DamagedStringLengthsFailCleanly) {
    // The first length is -1 as a signed number. The second, 0x7F000000, is positive, so only a
    // comparison with the two bytes left can catch it. The third ends in the middle of the length
    // itself.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"longer than the data", {0x00, 0x00, 0x00, 0x7F, 'a', 'b'}},
        {"truncated length", {0x02, 0x00}},
    };
    for (const Case& c : cases) {
        VArchive ar("Load", c.bytes.data(), c.bytes.size());
        std::string text;
        ar >> text;
        EXPECT_TRUE(ar.IsError()) << c.what;
        EXPECT_EQ(text, "") << c.what;
    }
}

TEST_F(VArchiveTest, RawBlockOfOneMegabyteRoundTrips) {
    // Multiplying and shifting the index spreads the values, where a plain counter would repeat
    // every 256 bytes and could hide a chunk that landed in the wrong place.
    std::vector<uint8_t> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    std::vector<uint8_t> bytes = Save([&](VArchive& ar) {
        ar << int32_t(5);
        EXPECT_EQ(ar.Write(block.data(), block.size()), block.size());
        ar << int32_t(6);
    });
    // A raw block is stored without a length, so only the two integers add to it, 4 + 4 bytes. The
    // reader has to know the size.
    ASSERT_EQ(bytes.size(), block.size() + 8);
    VArchive ar("Load", bytes.data(), bytes.size());
    int32_t before = 0, after = 0;
    std::vector<uint8_t> read(block.size());
    ar >> before;
    EXPECT_EQ(ar.GetRemainingBytes(), static_cast<int64_t>(block.size() + 4));
    EXPECT_EQ(ar.Read(read.data(), read.size()), read.size());
    ar >> after;
    EXPECT_FALSE(ar.IsError());
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 6);
    EXPECT_TRUE(read == block);
}

TEST_F(VArchiveTest, StreamFormBuffersAcrossSmallAndLargeWrites) {
    std::vector<uint8_t> data;
    std::vector<uint8_t> block(1000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i);
    // Size 1 is smaller than any integer written, 7 makes integers straddle the end of the buffer,
    // 16 holds four of them, and 4096 takes the whole 1414 bytes at once.
    for (int bufferSize : {1, 7, 16, 4096}) {
        IVFileOutStream* out = new VMemoryOutStream(data, "configs.bin");
        {
            // The archive has a scope of its own so that it is closed and destroyed while the
            // stream it uses is still open.
            VArchive ar("configs.bin", out, nullptr, bufferSize);
            EXPECT_STREQ(ar.GetName(), "configs.bin");
            EXPECT_TRUE(ar.IsSaving());
            for (int32_t i = 0; i < 100; ++i)
                ar << i;
            ar.WriteStringBinary("middle");
            ar.Write(block.data(), block.size());
            ar << 1.5f;
            ar.Close();
            EXPECT_FALSE(ar.IsError());
        }
        out->Close();
        // 100 integers of 4 bytes, "middle" with its length (4 + 6), the block and one float. The
        // same size in each round also shows that a new stream over data does not append to the
        // last one.
        ASSERT_EQ(data.size(), 400u + 10u + 1000u + 4u) << bufferSize;

        IVFileInStream* in = new VMemoryInStream(data, "configs.bin");
        {
            VArchive ar("configs.bin", in, nullptr, bufferSize);
            for (int32_t i = 0; i < 100; ++i) {
                int32_t value = -1;
                ar >> value;
                ASSERT_EQ(value, i) << bufferSize;
            }
            std::string middle;
            ar >> middle;
            EXPECT_EQ(middle, "middle");
            // 1000 block bytes and the 4 of the float. Bytes already fetched into the archive's
            // buffer must be counted as well as those still in the stream.
            EXPECT_EQ(ar.GetRemainingBytes(), 1004);
            std::vector<uint8_t> read(block.size());
            ar.Read(read.data(), read.size());
            EXPECT_TRUE(read == block) << bufferSize;
            float f = 0;
            ar >> f;
            EXPECT_EQ(f, 1.5f);
            EXPECT_FALSE(ar.IsError()) << ar.GetErrorText();
            EXPECT_EQ(ar.GetRemainingBytes(), 0);
        }
        in->Close();
    }
}

TEST_F(VArchiveTest, ReadingPastTheEndFailsAndGivesZero) {
    // An integer needs four bytes. The two present must not turn up as a partial value such as
    // 0x0201.
    std::vector<uint8_t> bytes = {0x01, 0x02};
    VArchive ar("Load", bytes.data(), bytes.size());
    int32_t value = 99;
    ar >> value;
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(ar.IsError());
    EXPECT_STRNE(ar.GetErrorText(), "");
}

TEST_F(VArchiveTest, WrongDirectionAndUseAfterCloseFail) {
    std::vector<uint8_t> bytes;
    VArchive saving("Save", bytes);
    int32_t value = 3;
    saving >> value;
    EXPECT_TRUE(saving.IsError());
    EXPECT_EQ(value, 0);

    std::vector<uint8_t> data = {1, 0, 0, 0};
    VArchive loading("Load", data.data(), data.size());
    loading << int32_t(1);
    EXPECT_TRUE(loading.IsError());

    // A fresh archive, used in its proper direction, so that the error can come only from the use
    // after Close.
    VArchive closed("Load", data.data(), data.size());
    closed.Close();
    closed >> value;
    EXPECT_TRUE(closed.IsError());
}

TEST_F(VArchiveTest, ElementCountsAreCheckedAgainstTheBytesLeft) {
    std::vector<uint8_t> bytes = Save([](VArchive& ar) {
        ar << uint32_t(3) << int32_t(1) << int32_t(2) << int32_t(3);
        ar << uint32_t(1000000) << int32_t(1);
    });
    VArchive ar("Load", bytes.data(), bytes.size());
    uint32_t count = 0;
    // The second argument is the size of one element in bytes. Three elements need 12, and 20 are
    // left after the count, so it is accepted.
    ASSERT_TRUE(ar.ReadCount(count, 4));
    EXPECT_EQ(count, 3u);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t v;
        ar >> v;
    }
    // A million elements would need 4000000 bytes with only 4 left. The count is zeroed as well,
    // so a loop or an allocation based on it does nothing.
    EXPECT_FALSE(ar.ReadCount(count, 4));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(ar.IsError());
}

TEST_F(VArchiveTest, ObjectGraphKeepsIdentityNullsAndRunsEachCallbackOnce) {
    // root -> (a, b); a -> (shared, null); b -> (shared, root): shared is referenced twice, root from inside itself.
    auto* root = new ArNode;
    auto* a = new ArNode;
    auto* b = new ArNode;
    auto* shared = new ArNode;
    root->m_value = 1;
    a->m_value = 2;
    b->m_value = 3;
    shared->m_value = 4;
    root->m_first = a;
    root->m_second = b;
    a->m_first = shared;
    b->m_first = shared;
    b->m_second = root;
    root->m_wantsCallback = true;
    shared->m_wantsCallback = true;
    std::vector<uint8_t> bytes = Save([&](VArchive& ar) {
        ar << int32_t(77);
        // Writes the whole graph, shared included, so the next WriteObject call must store a
        // reference to shared and not a second copy.
        ar << root;
        ar.WriteObject(shared);
        ar.WriteObject(nullptr);
        ar << int32_t(88);
    });
    // With the originals gone, the live count of 4 checked below covers only the loaded nodes.
    DeleteGraph(root);

    VArchive ar("Load", bytes.data(), bytes.size());
    int32_t head = 0, tail = 0;
    ar >> head;
    ArNode* readRoot = ar.ReadObject<ArNode>();
    ArNode* readShared = ar.ReadObject<ArNode>();
    // A stored null is a valid result, so nullptr alone does not mean failure; IsError tells the
    // two apart.
    VTypedObject* readNull = ar.ReadObject(ArNode::GetClassTypeId());
    ar >> tail;
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    ASSERT_NE(readRoot, nullptr);
    EXPECT_EQ(head, 77);
    EXPECT_EQ(tail, 88);
    EXPECT_EQ(readNull, nullptr);

    ArNode* readA = readRoot->m_first;
    ArNode* readB = readRoot->m_second;
    ASSERT_NE(readA, nullptr);
    ASSERT_NE(readB, nullptr);
    EXPECT_EQ(readRoot->m_value, 1);
    EXPECT_EQ(readA->m_value, 2);
    EXPECT_EQ(readB->m_value, 3);
    EXPECT_EQ(readA->m_first, readShared);
    EXPECT_EQ(readB->m_first, readShared);
    // This works only if the archive already knows root while root's own Serialize is still
    // running.
    EXPECT_EQ(readB->m_second, readRoot);
    EXPECT_EQ(readA->m_second, nullptr);
    EXPECT_EQ(readShared->m_value, 4);
    EXPECT_EQ(ArNode::s_alive, 4);

    // Callbacks wait for the end of the load.
    EXPECT_EQ(readRoot->m_callbackCount, 0);
    // Run by hand first, so that the counts of 1 show that Close does not run the callbacks a
    // second time.
    ar.ExecuteDeserializationCallbacks();
    ar.Close();
    EXPECT_EQ(readRoot->m_callbackCount, 1);
    EXPECT_EQ(readShared->m_callbackCount, 1);
    EXPECT_EQ(readA->m_callbackCount, 0);
    EXPECT_EQ(readB->m_callbackCount, 0);
    EXPECT_EQ(readRoot->m_callbackArchive, &ar);
    DeleteGraph(readRoot);
}

TEST_F(VArchiveTest, CloseOfALoadingArchiveRunsTheCallbacks) {
    auto* node = new ArNode;
    node->m_wantsCallback = true;
    // The second entry refers to the same node, which must still get a single callback.
    std::vector<uint8_t> bytes = Save([&](VArchive& ar) { ar << node << node; });
    delete node;
    ArNode* read = nullptr;
    {
        // There is no call to Close: leaving the scope has to run the callbacks, so the node must
        // still be alive at that point.
        VArchive ar("Load", bytes.data(), bytes.size());
        read = ar.ReadObject<ArNode>();
        EXPECT_EQ(ar.ReadObject<ArNode>(), read);
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_callbackCount, 1);
    delete read;
}

TEST_F(VArchiveTest, ObjectOfTheWrongTypeFailsCleanly) {
    auto* other = new ArOther;
    // Written twice so that the data holds the object and then a reference to it, which the second
    // half needs.
    std::vector<uint8_t> bytes = Save([&](VArchive& ar) { ar << other << other; });
    delete other;

    VArchive ar("Load", bytes.data(), bytes.size());
    EXPECT_EQ(ar.ReadObject(ArNode::GetClassTypeId()), nullptr);
    EXPECT_TRUE(ar.IsError());
    // No object may stay behind, since the caller got nullptr and could not delete it.
    EXPECT_EQ(ArOther::s_alive, 0);

    // The same object read once as what it is, then referenced where another class is expected.
    VArchive again("Load", bytes.data(), bytes.size());
    VTypedObject* first = again.ReadObject(VTypedObject::GetClassTypeId());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsOfType(ArOther::GetClassTypeId()));
    // A reference to an object already read needs the type check too, or an ArOther would be
    // handed out as an ArNode.
    EXPECT_EQ(again.ReadObject<ArNode>(), nullptr);
    EXPECT_TRUE(again.IsError());
    again.Close();
    // An object returned before the failure still belongs to the caller.
    delete first;
}

TEST_F(VArchiveTest, ObjectOfAnUnregisteredModuleFailsCleanly) {
    auto* node = new ArNode;
    std::vector<uint8_t> bytes = Save([&](VArchive& ar) { ar << node; });
    delete node;
    // Done only after saving, so the bytes are good and just the lookup of the class fails.
    Vision::GetTypeManager().UnregisterModule(&g_archiveModule);
    VArchive ar("Load", bytes.data(), bytes.size());
    EXPECT_EQ(ar.ReadObject<ArNode>(), nullptr);
    EXPECT_TRUE(ar.IsError());
    EXPECT_EQ(ArNode::s_alive, 0);
}

TEST_F(VArchiveTest, FailedLoadRunsNoCallbacks) {
    auto* node = new ArNode;
    node->m_wantsCallback = true;
    std::vector<uint8_t> bytes = Save([&](VArchive& ar) { ar << node; });
    delete node;
    // The marker is the last thing Serialize reads, so the flag has been loaded as true and only
    // the error can hold the callback back.
    bytes.resize(bytes.size() - 2); // cuts the end marker
    ArNode* read = nullptr;
    {
        VArchive ar("Load", bytes.data(), bytes.size());
        read = ar.ReadObject<ArNode>();
        EXPECT_TRUE(ar.IsError());
    }
    // The node is returned although the load failed, so the test has to delete it.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_callbackCount, 0);
    delete read;
}

TEST_F(VArchiveTest, DamagedObjectReferencesFailCleanly) {
    // A reference of 0xFFFFFFFF is followed by a class name, stored as length and characters;
    // another non-zero number refers to an object read earlier. So 5 fails when nothing has been
    // read, 12 is the length of "VTypedObject", and 0x1000 announces 4096 characters where none
    // follow.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"reference to no object", {0x05, 0x00, 0x00, 0x00}},
        {"unknown class", {0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'C', 'a', 't'}},
        {"abstract class",
         {0xFF, 0xFF, 0xFF, 0xFF, 12, 0, 0, 0, 'V', 'T', 'y', 'p', 'e', 'd', 'O', 'b', 'j', 'e', 'c', 't'}},
        {"class name longer than the data", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x10, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        VArchive ar("Load", c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ar.ReadObject(nullptr), nullptr) << c.what;
        EXPECT_TRUE(ar.IsError()) << c.what;
    }
}

TEST_F(VArchiveTest, DeeplyNestedObjectsStopAtALimit) {
    // 2000 nodes, each the first reference of the one before.
    std::vector<uint8_t> bytes = Save([](VArchive& ar) {
        auto* head = new ArNode;
        ArNode* tail = head;
        for (int i = 1; i < 2000; ++i) {
            tail->m_first = new ArNode;
            tail = tail->m_first;
        }
        // Save expects no error, so writing must manage all 2000 levels; the limit is tested on
        // reading.
        ar << head;
        for (ArNode* node = head; node;) {
            ArNode* next = node->m_first;
            delete node;
            node = next;
        }
    });
    VArchive ar("Load", bytes.data(), bytes.size());
    // ReadObject and Serialize call each other once per level, so without a limit the data would
    // decide how much stack is used.
    ArNode* read = ar.ReadObject<ArNode>();
    EXPECT_TRUE(ar.IsError());
    ar.Close();
    // The part read before the limit is kept as a proper chain whose last reference is null. The
    // walk relies on that to end, and DeleteGraph frees that part.
    int depth = 0;
    for (ArNode* node = read; node; node = node->m_first)
        ++depth;
    EXPECT_GT(depth, 0);
    EXPECT_LT(depth, 2000);
    DeleteGraph(read);
}

} // namespace
