// Text resources by name: which file is found, that its bytes are kept, and which names are refused.
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/content/TextAsset.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Builds a small content folder in a temporary directory, starts the engine on it, and checks what
// loading a text by name returns and logs. One file is written beside the content folder, so a
// name that climbs out of it has a real file to reach and a refusal can't be confused with a plain
// miss. Each test calls the static loader directly and then reads the result and the captured
// error log.
class ResourcesTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::WriteFile(content_.path() / "secret.csv", "outside the content folder");
        EngineOptions options;
        options.contentDir = (content_.path() / "content").string();
        // Both files share a stem but differ in text, so the loaded text tells which extension
        // won. Mixing \r\n and \n makes a conversion in either direction visible.
        test::WriteFile(content_.path() / "content" / "both.csv", "from csv\r\nline 2\n");
        test::WriteFile(content_.path() / "content" / "both.txt", "from txt");
        test::WriteFile(content_.path() / "content" / "notes.txt", "plain text");
        test::WriteFile(content_.path() / "content" / "texts" / "credits.csv", "credits");
        StartEngine(options);
    }
    test::TempDir content_;
};

TEST_F(ResourcesTest, FindsTheCsvFileThenTheTxtFileAndKeepsTheBytes) {
    TextAsset* both = Resources::LoadText("both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->text, "from csv\r\nline 2\n") << "no line-end conversion";
    // Compares pointers, so a second load that returned equal text in a new object would fail.
    EXPECT_EQ(Resources::LoadText("both"), both) << "loaded once and kept";

    TextAsset* notes = Resources::LoadText("notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text, "plain text");

    TextAsset* credits = Resources::LoadText("texts/credits");
    ASSERT_TRUE(credits) << "a subfolder stays inside the content folder";
    EXPECT_EQ(credits->text, "credits");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(ResourcesTest, MissingOrEscapingNamesGiveNothingAndOneErrorLine) {
    // The name "texts/../../secret" goes down one folder and up two, ending at secret.csv beside
    // the content folder; a check of the leading characters alone would miss it.
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing", "Text resource \"missing\" not found"},
        {"../secret", "must stay inside the content folder"},
        {"texts/../../secret", "must stay inside the content folder"},
        {"/etc/hostname", "must stay inside the content folder"},
        {"..\\secret", "must stay inside the content folder"},
        {"emoji:x", "must stay inside the content folder"},
        {"", "must stay inside the content folder"},
    };
    for (const auto& c : cases) {
        // Without this, errors from earlier cases would add to the count of exactly one expected
        // below.
        log_.Clear();
        EXPECT_EQ(Resources::LoadText(c.name), nullptr) << c.name;
        // Must stop the test on failure, because the next line reads element 0.
        ASSERT_EQ(log_.Errors().size(), 1u) << c.name;
        EXPECT_NE(log_.Errors()[0].find(c.error), std::string::npos) << log_.Errors()[0];
    }
}

}  // namespace
}  // namespace lb
