#include <platform/base/VFileHelper.h>
#include <platform/base/VFileStreamManager.h>
#include <platform/base/XMLHelper.h>

#include "platform/base/TestZip.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using tltest::FixturePath;
using tltest::MakeTempDir;
using tltest::ReadTextFile;
using tltest::WriteTextFile;

TEST(XMLHelperTest, LoadsThroughMountedFoldersAndArchives) {
    const std::string zip = MakeTempDir("zip") + "/gui.zip";
    ASSERT_TRUE(tltest::WriteZip(zip, {{"gui/Dialogs/menu.xml", "<?xml version=\"1.0\"?><menu items=\"3\"/>"}}));
    VFileStreamManager manager;
    ASSERT_TRUE(manager.AddDataDirectory(FixturePath("data").c_str()));
    ASSERT_TRUE(manager.AddDataDirectory(zip.c_str()));

    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadDocument(doc, "XMLdata\\X.xml", &manager));
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->Attribute("source"), "fixtures");
    EXPECT_STREQ(doc.Value(), "XMLdata\\X.xml");

    ASSERT_TRUE(XMLHelper::LoadDocument(doc, "GUI\\dialogs\\MENU.xml", &manager));
    EXPECT_STREQ(doc.RootElement()->Value(), "menu");
    EXPECT_EQ(doc.RootElement()->NextSiblingElement(), nullptr) << "old content dropped";
}

TEST(XMLHelperTest, ReportsMissingEmptyAndMalformedFiles) {
    const std::string root = MakeTempDir("bad");
    WriteTextFile(root + "/empty.xml", "");
    WriteTextFile(root + "/broken.xml", "<a><b></a>");
    VFileStreamManager manager;
    ASSERT_TRUE(manager.AddDataDirectory(root.c_str()));

    const struct {
        const char* path;
        int error;
    } cases[] = {
        {"missing.xml", TiXmlBase::TIXML_ERROR_OPENING_FILE},
        {"empty.xml", TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY},
        {"broken.xml", TiXmlBase::TIXML_ERROR_READING_END_TAG},
    };
    for (const auto& c : cases) {
        TiXmlDocument doc;
        EXPECT_FALSE(XMLHelper::LoadDocument(doc, c.path, &manager)) << c.path;
        EXPECT_TRUE(doc.Error()) << c.path;
        EXPECT_EQ(doc.ErrorId(), c.error) << c.path;
    }
    TiXmlDocument doc;
    EXPECT_FALSE(XMLHelper::LoadDocument(doc, static_cast<IVFileInStream*>(nullptr)));
}

TEST(XMLHelperTest, LoadsHostPathsWithoutManager) {
    TiXmlDocument doc;
    const std::string path = FixturePath("data") + "\\xmldata\\x.XML";
    ASSERT_TRUE(XMLHelper::LoadDocument(doc, path.c_str()));
    EXPECT_STREQ(doc.RootElement()->Value(), "root");
}

TEST(XMLHelperTest, Latin9BytesPassThroughUnchanged) {
    VFileStreamManager manager;
    ASSERT_TRUE(manager.AddDataDirectory(FixturePath("data").c_str()));
    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadDocument(doc, "XMLData\\latin.xml", &manager));
    TiXmlElement* player = doc.RootElement();
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->Attribute("name"), "M\xFCller");
    EXPECT_STREQ(player->Attribute("club"), "Gr\xFCn-Wei\xDF");
    ASSERT_NE(player->FirstChildElement("nick"), nullptr);
    EXPECT_STREQ(player->FirstChildElement("nick")->GetText(), "G\xF6tz");

    // Without any declaration the bytes are kept too.
    TiXmlDocument bare;
    const std::string root = MakeTempDir("bare");
    WriteTextFile(root + "/bare.xml", "<p name=\"\xFC\" />");
    ASSERT_TRUE(XMLHelper::LoadDocument(bare, (root + "/bare.xml").c_str()));
    EXPECT_STREQ(bare.RootElement()->Attribute("name"), "\xFC");

    // Writing puts the byte itself into the file: no character reference, no UTF-8 sequence.
    const std::string out = root + "/out.xml";
    ASSERT_TRUE(XMLHelper::SaveDocument(doc, out.c_str()));
    const std::string bytes = ReadTextFile(out);
    EXPECT_NE(bytes.find("name=\"M\xFCller\""), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\xC3\xBC"), std::string::npos);
    EXPECT_EQ(bytes.find("&#x"), std::string::npos);
}

TEST(XMLHelperTest, TextsEndingInACutUtf8CharacterAreRefused) {
    const std::string declared = "<?xml version=\"1.0\"?>";
    const std::string cuts[] = {"\xC3", "\xE6\x97", "\xF0\x9F\x98"};
    struct Case {
        std::string name;
        std::string text;
    };
    std::vector<Case> cases = {{"the 25-byte file", declared + "<a>\xE6"},
                               {"after the root", declared + "<a/>\xE6\x97"},
                               {"utf-8 named", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>\xC3"},
                               {"byte order mark", "\xEF\xBB\xBF<a/>\xF0\x9F\x98"}};
    for (const std::string& cut : cuts) {
        const std::string size = std::to_string(cut.size());
        cases.push_back({"element name, " + size, declared + "<a" + cut});
        cases.push_back({"text, " + size, declared + "<a>x" + cut});
        cases.push_back({"attribute value, " + size, declared + "<a b=\"x" + cut});
    }
    ASSERT_EQ(cases[0].text.size(), 25u);

    const std::string root = MakeTempDir("cut");
    VFileStreamManager manager;
    ASSERT_TRUE(manager.AddDataDirectory(root.c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextFile(root + "/cut.xml", c.text);
        TiXmlDocument doc;
        EXPECT_FALSE(XMLHelper::LoadDocument(doc, "cut.xml", &manager));
        EXPECT_TRUE(doc.Error());
    }

    // Read one byte per character, the same last bytes are whole characters.
    const struct {
        const char* name;
        std::string text;
        TiXmlEncoding encoding;
    } kept[] = {
        {"iso-8859-15", "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?><a>\xE6</a>\xE6", TIXML_DEFAULT_ENCODING},
        {"no declaration", "<a/>\xC3", TIXML_DEFAULT_ENCODING},
        {"legacy asked for", declared + "<a/>\xC3", TIXML_ENCODING_LEGACY},
        {"whole character", declared + "<a>\xE6\x97\xA5</a>\xC3\xA4", TIXML_DEFAULT_ENCODING},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.name);
        WriteTextFile(root + "/kept.xml", c.text);
        TiXmlDocument doc;
        EXPECT_TRUE(XMLHelper::LoadDocument(doc, "kept.xml", &manager, c.encoding)) << doc.ErrorDesc();
        EXPECT_STREQ(doc.RootElement()->Value(), "a");
    }
}

TEST(XMLHelperTest, TinyXmlGetsTheTextFollowedByZerosInsideTheStreamLength) {
    const std::string text = "<a>\xE6";
    const std::vector<char> input = XMLHelper::ParserInput(text.data(), text.size());
    ASSERT_GE(XMLHelper::kParserPadding, 4u);
    ASSERT_EQ(input.size(), text.size() + XMLHelper::kParserPadding);
    EXPECT_EQ(std::string(input.data(), text.size()), text);
    EXPECT_EQ(std::vector<char>(input.begin() + static_cast<long>(text.size()), input.end()),
              std::vector<char>(XMLHelper::kParserPadding, '\0'));

    // The text ends at its first zero byte, as TinyXML reads it.
    const std::string zero("<a/>\0<b>\xE6", 9);
    EXPECT_EQ(XMLHelper::ParserInput(zero.data(), zero.size()).size(), 4 + XMLHelper::kParserPadding);
    EXPECT_EQ(XMLHelper::ParserInput(nullptr, 0), std::vector<char>(XMLHelper::kParserPadding, '\0'));
}

TEST(XMLHelperTest, EveryByteOfAnIsoDocumentReadsBack) {
    std::string value;
    for (int byte = 0xA0; byte <= 0xFF; ++byte)
        value += static_cast<char>(byte);
    const std::string root = MakeTempDir("iso");
    WriteTextFile(root + "/profile.cfg", "<?xml version=\"1.0\" encoding=\"iso-8859-15\" ?>\r\n<user name=\"" + value +
                                             "\">" + value + "</user>");
    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadDocument(doc, (root + "/profile.cfg").c_str()));
    EXPECT_EQ(doc.RootElement()->Attribute("name"), value);
    EXPECT_EQ(doc.RootElement()->GetText(), value);
}

TEST(XMLHelperTest, LineEndsAreFoldedAsTinyXmlFileLoadingDoes) {
    const std::string root = MakeTempDir("crlf");
    WriteTextFile(root + "/crlf.xml", "<a v=\"1\r\n2\r3\"/>\r\n");
    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadDocument(doc, (root + "/crlf.xml").c_str()));
    EXPECT_STREQ(doc.RootElement()->Attribute("v"), "1\n2\n3");
}

TEST(XMLHelperTest, SavingWritesWhatTinyXmlWrites) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "iso-8859-15", ""));
    doc.LinkEndChild(new TiXmlComment("Warning: change on own risk!"));
    TiXmlElement* root = new TiXmlElement("Configuration");
    TiXmlElement* name = new TiXmlElement("Name");
    name->LinkEndChild(new TiXmlText("TL Courtwerk & <co>"));
    root->LinkEndChild(name);
    doc.LinkEndChild(root);

    const std::string dir = MakeTempDir("save");
    const std::string reference = dir + "/reference.cfg";
    ASSERT_TRUE(doc.SaveFile(reference.c_str()));

    VFileStreamManager manager;
    ASSERT_TRUE(manager.AddDataDirectory(dir.c_str()));
    ASSERT_TRUE(XMLHelper::SaveDocument(doc, "sub\\game.cfg", &manager));
    EXPECT_EQ(ReadTextFile(dir + "/sub/game.cfg"), ReadTextFile(reference));

    IVFileOutStream* stream = manager.Create("stream.cfg");
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(XMLHelper::SaveDocument(doc, stream));
    EXPECT_EQ(stream->Write("#", 1), 1u) << "the stream stays open";
    stream->Close();
    EXPECT_EQ(ReadTextFile(dir + "/stream.cfg"), ReadTextFile(reference) + "#");

    TiXmlDocument back;
    ASSERT_TRUE(XMLHelper::LoadDocument(back, "SUB/GAME.CFG", &manager));
    EXPECT_STREQ(back.RootElement()->FirstChildElement("Name")->GetText(), "TL Courtwerk & <co>");

    EXPECT_FALSE(XMLHelper::SaveDocument(doc, (dir + "/missing/folder/x.xml").c_str()));
    EXPECT_FALSE(XMLHelper::SaveDocument(doc, static_cast<IVFileOutStream*>(nullptr)));
}

TEST(XMLHelperTest, StringToIntsCountsNumbersSeparatedByBlanksOrCommas) {
    const struct {
        const char* text;
        int max;
        std::vector<int> expected;
    } cases[] = {
        {"1 2 3", 3, {1, 2, 3}},
        {"1,2,3", 3, {1, 2, 3}},
        {" 1 ,\t2 ,, 3 ", 3, {1, 2, 3}},
        {"1 2 3", 2, {1, 2}},
        {"-5,+6", 2, {-5, 6}},
        {"7", 4, {7}},
        {"1.5 2", 2, {1}},
        {"12abc 4", 2, {12}},
        {"1 x 3", 3, {1}},
        {"abc", 1, {}},
        {"+-1", 1, {}},
        {"99999999999", 1, {}},
        {"", 1, {}},
        {"5", 0, {}},
    };
    for (const auto& c : cases) {
        int values[4] = {-99, -99, -99, -99};
        const int count = XMLHelper::StringToInts(c.text, values, c.max);
        EXPECT_EQ(std::vector<int>(values, values + count), c.expected) << c.text;
        if (count < 4) {
            EXPECT_EQ(values[count], -99) << "nothing written past the count: " << c.text;
        }
    }
    EXPECT_EQ(XMLHelper::StringToInts(nullptr, nullptr, 1), 0);
}

TEST(XMLHelperTest, StringToFloatsCountsNumbersSeparatedByBlanksOrCommas) {
    const struct {
        const char* text;
        int max;
        std::vector<float> expected;
    } cases[] = {
        {"0.5, -1e2, .25", 3, {0.5f, -100.0f, 0.25f}},
        {"1 2 3 4", 3, {1.0f, 2.0f, 3.0f}},
        {"  +0.75  ", 1, {0.75f}},
        {"3.", 1, {3.0f}},
        {"1,x", 2, {1.0f}},
        {"nan", 1, {}},
        {"inf 1", 1, {}},
        {"", 1, {}},
    };
    for (const auto& c : cases) {
        float values[4] = {};
        const int count = XMLHelper::StringToFloats(c.text, values, c.max);
        EXPECT_EQ(std::vector<float>(values, values + count), c.expected) << c.text;
    }
}

TEST(XMLHelperTest, NumbersToStringReadBackExactly) {
    const float floats[] = {0.7f, -1.25f, 1e-7f, 1.0f};
    const std::string floatText = XMLHelper::FloatsToString(floats, 4);
    EXPECT_EQ(floatText, "0.7,-1.25,1e-07,1");
    float back[4] = {};
    ASSERT_EQ(XMLHelper::StringToFloats(floatText.c_str(), back, 4), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back[i], floats[i]);

    const int ints[] = {1, 0, -3};
    EXPECT_EQ(XMLHelper::IntsToString(ints, 3), "1,0,-3");
    EXPECT_EQ(XMLHelper::IntsToString(ints, 1), "1");
    EXPECT_EQ(XMLHelper::IntsToString(ints, 0), "");
}

TEST(XMLHelperTest, ExchangeReadsAttributesAndKeepsDefaults) {
    TiXmlElement node("animation");
    node.SetAttribute("count", "3");
    node.SetAttribute("speed", " 1.5 ");
    node.SetAttribute("bad", "fast");
    node.SetAttribute("name", "run");

    int count = 1, missingInt = 7, badInt = 8;
    EXPECT_TRUE(XMLHelper::Exchange_Int(&node, "count", count, false));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(XMLHelper::Exchange_Int(&node, "absent", missingInt, false));
    EXPECT_EQ(missingInt, 7);
    EXPECT_FALSE(XMLHelper::Exchange_Int(&node, "bad", badInt, false));
    EXPECT_EQ(badInt, 8);

    float speed = 1.0f, blend = 0.25f;
    EXPECT_TRUE(XMLHelper::Exchange_Float(&node, "speed", speed, false));
    EXPECT_EQ(speed, 1.5f);
    EXPECT_FALSE(XMLHelper::Exchange_Float(&node, "blendtime", blend, false));
    EXPECT_EQ(blend, 0.25f);

    std::string name = "default", absent = "kept";
    EXPECT_TRUE(XMLHelper::Exchange_String(&node, "name", name, false));
    EXPECT_EQ(name, "run");
    EXPECT_FALSE(XMLHelper::Exchange_String(&node, "absent", absent, false));
    EXPECT_EQ(absent, "kept");

    EXPECT_FALSE(XMLHelper::Exchange_Int(nullptr, "count", count, false));
    EXPECT_FALSE(XMLHelper::Exchange_Int(&node, nullptr, count, false));
}

TEST(XMLHelperTest, ExchangeBoolAcceptsWordsAndDigits) {
    const struct {
        const char* text;
        bool read;
        bool value;
    } cases[] = {
        {"true", true, true},   {"TRUE", true, true},   {" True ", true, true}, {"1", true, true},
        {"false", true, false}, {"False", true, false}, {"0", true, false},     {"yes", false, true},
        {"", false, true},      {"10", false, true},    {"truex", false, true},
    };
    for (const auto& c : cases) {
        TiXmlElement node("animation");
        node.SetAttribute("randomStart", c.text);
        bool value = true;
        EXPECT_EQ(XMLHelper::Exchange_Bool(&node, "randomStart", value, false), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    TiXmlElement node("animation");
    bool absent = false;
    EXPECT_FALSE(XMLHelper::Exchange_Bool(&node, "randomStart", absent, false));
    EXPECT_FALSE(absent);
}

TEST(XMLHelperTest, ExchangeWritesAttributesThatReadBack) {
    TiXmlElement node("state");
    int count = 4;
    float speed = 0.7f;
    bool loop = true;
    std::string name = "M\xFCller";
    float position[3] = {1.5f, -2.0f, 300.0f};
    int color[4] = {255, 128, 0, 255};
    ASSERT_TRUE(XMLHelper::Exchange_Int(&node, "count", count, true));
    ASSERT_TRUE(XMLHelper::Exchange_Float(&node, "speed", speed, true));
    ASSERT_TRUE(XMLHelper::Exchange_Bool(&node, "loop", loop, true));
    ASSERT_TRUE(XMLHelper::Exchange_String(&node, "name", name, true));
    ASSERT_TRUE(XMLHelper::Exchange_Floats(&node, "position", position, 3, true));
    ASSERT_TRUE(XMLHelper::Exchange_Ints(&node, "color", color, 4, true));
    EXPECT_STREQ(node.Attribute("speed"), "0.7");
    EXPECT_STREQ(node.Attribute("loop"), "true");
    EXPECT_STREQ(node.Attribute("position"), "1.5,-2,300");

    int countBack = 0;
    float speedBack = 0.0f, positionBack[3] = {};
    bool loopBack = false;
    std::string nameBack;
    int colorBack[4] = {};
    EXPECT_TRUE(XMLHelper::Exchange_Int(&node, "count", countBack, false));
    EXPECT_TRUE(XMLHelper::Exchange_Float(&node, "speed", speedBack, false));
    EXPECT_TRUE(XMLHelper::Exchange_Bool(&node, "loop", loopBack, false));
    EXPECT_TRUE(XMLHelper::Exchange_String(&node, "name", nameBack, false));
    EXPECT_TRUE(XMLHelper::Exchange_Floats(&node, "position", positionBack, 3, false));
    EXPECT_TRUE(XMLHelper::Exchange_Ints(&node, "color", colorBack, 4, false));
    EXPECT_EQ(countBack, 4);
    EXPECT_EQ(speedBack, 0.7f);
    EXPECT_TRUE(loopBack);
    EXPECT_EQ(nameBack, name);
    EXPECT_EQ(std::vector<float>(positionBack, positionBack + 3), std::vector<float>(position, position + 3));
    EXPECT_EQ(std::vector<int>(colorBack, colorBack + 4), std::vector<int>(color, color + 4));
}

TEST(XMLHelperTest, ExchangeVectorsNeedEveryComponent) {
    TiXmlElement node("entity");
    node.SetAttribute("short", "1 2");
    node.SetAttribute("long", "1,2,3,4");
    float vector[3] = {9.0f, 9.0f, 9.0f};
    EXPECT_FALSE(XMLHelper::Exchange_Floats(&node, "short", vector, 3, false));
    EXPECT_EQ(std::vector<float>(vector, vector + 3), (std::vector<float>{9.0f, 9.0f, 9.0f}));
    EXPECT_TRUE(XMLHelper::Exchange_Floats(&node, "long", vector, 3, false));
    EXPECT_EQ(std::vector<float>(vector, vector + 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_FALSE(XMLHelper::Exchange_Floats(&node, "long", vector, 0, false));
}

} // namespace
