/*
 * Checks which answer a message box gives when nobody can click it, what it prints and what it
 * records. On a terminal the typed line decides; otherwise TL_MESSAGEBOX_ANSWER does, with the
 * default button as the fallback. Both the variable and the record outlive a single call, so the
 * fixture clears them before and after each test.
 */
#include <platform/windows/MessageBox.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard input replaced for the test: /dev/null (not a terminal) unless a descriptor is given.
class StdinRedirect {
public:
    // Keeps a duplicate of the real standard input so that the destructor can put it back.
    explicit StdinRedirect(int fd = -1) : m_saved(dup(STDIN_FILENO)) {
        int source = fd >= 0 ? fd : open("/dev/null", O_RDONLY);
        dup2(source, STDIN_FILENO);
        // Closes only what was opened here; a descriptor passed in stays with the caller.
        if (fd < 0)
            close(source);
        // An end of file seen earlier sticks to stdin and would make later reads fail even on a
        // new source.
        clearerr(stdin);
    }
    ~StdinRedirect() {
        dup2(m_saved, STDIN_FILENO);
        close(m_saved);
        clearerr(stdin);
    }

private:
    int m_saved;
};

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("TL_MESSAGEBOX_ANSWER");
        ClearMessageBoxRecords();
    }
    void TearDown() override {
        unsetenv("TL_MESSAGEBOX_ANSWER");
        ClearMessageBoxRecords();
    }
    // Built anew for each test, so the box does not wait for input when the suite is started from
    // a terminal.
    StdinRedirect m_stdin;
};

} // namespace

TEST_F(MessageBoxTest, AnswerComesFromTheEnvironmentElseTheDefaultButton) {
    struct Case {
        unsigned int flags;
        const char* answer; // null: unset
        int expected;
    };
    // Answers are trimmed and matched in any case. Text that names no button of the given box is
    // ignored, as "cancel" is for a box with only OK, and the default button is taken.
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, "NO", IDNO},
        {MB_YESNO, " yes\n", IDYES},
        {MB_YESNO, nullptr, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, nullptr, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, "Maybe", IDNO},  // not a button name
        {MB_YESNO, "OK", IDYES},                    // not a button of this box
        {MB_YESNO | MB_DEFBUTTON3, nullptr, IDYES}, // no third button: the first
        {MB_OK, nullptr, IDOK},
        {MB_OK, "cancel", IDOK},
        {MB_OKCANCEL, "Cancel", IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, nullptr, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, "ignore", IDIGNORE},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "", IDIGNORE},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, nullptr, IDCANCEL},
        {MB_RETRYCANCEL, "RETRY", IDRETRY},
    };
    for (const Case& c : cases) {
        if (c.answer)
            setenv("TL_MESSAGEBOX_ANSWER", c.answer, 1);
        else
            unsetenv("TL_MESSAGEBOX_ANSWER");
        EXPECT_EQ(MessageBoxA(nullptr, "Question?", "Title", c.flags), c.expected)
            << "flags " << std::hex << c.flags << " answer " << (c.answer ? c.answer : "(unset)");
    }
}

// The record keeps the bytes as passed in, while the printed copy is converted to UTF-8.
TEST_F(MessageBoxTest, EveryBoxIsRecordedWithItsOriginalBytes) {
    setenv("TL_MESSAGEBOX_ANSWER", "no", 1);
    testing::internal::CaptureStderr();
    // The literals are split because a hex escape takes in every hex digit that follows: "\xDF"
    // directly before "e" would be read as one longer escape.
    MessageBoxA(nullptr,
                "Gr\xFC\xDF"
                "e im M\xE4rz",
                "\xDC"
                "berblick",
                MB_YESNO | MB_ICONQUESTION);
    // The second box must not see the answer meant for the first.
    unsetenv("TL_MESSAGEBOX_ANSWER");
    MessageBoxA(nullptr, "Second", "Info", MB_OK);
    const std::string shown = testing::internal::GetCapturedStderr();

    const std::vector<MessageBoxRecord>& records = GetMessageBoxRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, "Gr\xFC\xDF"
                               "e im M\xE4rz");
    EXPECT_EQ(records[0].caption, "\xDC"
                                  "berblick");
    EXPECT_EQ(records[0].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(records[0].answer, IDNO);
    EXPECT_EQ(records[1].text, "Second");
    EXPECT_EQ(records[1].answer, IDOK);

    // The single byte FC has become the pair C3 BC, DF has become C3 9F, and E4 has become C3 A4.
    EXPECT_NE(shown.find("Gr\xC3\xBC\xC3\x9F"
                         "e im M\xC3\xA4rz"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\xC3\x9C"
                         "berblick"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("NO"), std::string::npos) << shown;

    ClearMessageBoxRecords();
    EXPECT_TRUE(GetMessageBoxRecords().empty());
}

TEST_F(MessageBoxTest, OnATerminalTheTypedAnswerCounts) {
    // A pseudo terminal gives the box an input that counts as a terminal: what the test writes to
    // the master arrives on the slave as typed lines.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    {
        // Lives in an inner scope so that standard input is restored before the slave is closed.
        StdinRedirect terminal(slave);
        setenv("TL_MESSAGEBOX_ANSWER", "YES", 1); // a terminal wins over the environment
        // Three lines typed ahead: "maybe" is refused, "  No " answers the first box after
        // trimming, and the empty line is left for the second box.
        const char typed[] = "maybe\n  No \n\n";
        // The size is reduced by one so that the string's terminator is not typed as well.
        ASSERT_EQ(write(master, typed, sizeof(typed) - 1), static_cast<ssize_t>(sizeof(typed) - 1));
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, "Really?", "Question", MB_YESNO), IDNO);
        // The empty line takes the default button.
        EXPECT_EQ(MessageBoxA(nullptr, "Really?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
        const std::string prompts = testing::internal::GetCapturedStderr();
        // The prompt appears twice in a row because the refused "maybe" makes the same box ask
        // again.
        EXPECT_NE(prompts.find("Answer [YES/NO, Enter = YES]: Answer [YES/NO, Enter = YES]: "), std::string::npos)
            << prompts;
    }
    close(slave);
    close(master);
    // Asking again adds no record; there is one per box.
    ASSERT_EQ(GetMessageBoxRecords().size(), 2u);
    EXPECT_EQ(GetMessageBoxRecords()[0].answer, IDNO);
}
