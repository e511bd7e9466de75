// Preference store: values survive a restart, writes are atomic, unreadable files are set aside.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/store/PrefStore.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
namespace fs = std::filesystem;

TEST(PrefStore, ValuesOfEachKindSurviveARestart) {
    test::TempDir dir;
    {
        PrefStore store(dir.str());
        store.SetInt("Brain", 40);
        store.SetFloat("Volume", 0.25f);
        store.SetString("FirstTimeStart", "2026-12-23 04:41:35");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    PrefStore store(dir.str());
    EXPECT_EQ(store.GetInt("Brain"), 40);
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("FirstTimeStart"), "2026-12-23 04:41:35");
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    EXPECT_EQ(store.GetInt("Volume", -1), -1) << "a value of another kind reads as the fallback";
    EXPECT_EQ(store.ToJson(),
              (nlohmann::json{{"Brain", 40}, {"FirstTimeStart", "2026-12-23 04:41:35"}, {"Volume", 0.25}}));
}

TEST(PrefStore, AnUnreadableFileGivesDefaultsAnErrorLineAndIsKeptAside) {
    const char* garbage[] = {"not json {", "",
                             R"({"format": "lightbulb-prefs", "version": 1, "ints": {"Brain": "x"}})",
                             R"(["a", "list"])"};
    for (const char* text : garbage) {
        test::TempDir dir;
        const fs::path file = dir.path() / PrefStore::kFileName;
        test::WriteFile(file, text);
        test::LogCapture log;
        PrefStore store(dir.str());
        EXPECT_FALSE(store.HasKey("Brain")) << text;
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_NE(log.Errors()[0].find("is unreadable"), std::string::npos);
        EXPECT_EQ(test::ReadFile(dir.path() / "prefs.json.corrupt"), text)
            << "the bad file is kept as it was";
        store.SetInt("Brain", 1);
        EXPECT_EQ(PrefStore(dir.str()).GetInt("Brain"), 1) << "a fresh file replaces it";
    }
}

TEST(PrefStore, AWriteCutOffBeforeItsRenameLeavesTheOldFileInForce) {
    test::TempDir dir;
    {
        PrefStore store(dir.str());
        store.SetInt("Brain", 10);
    }
    // What a kill between writing the temporary file and renaming it leaves behind.
    test::WriteFile(dir.path() / "prefs.json.tmp",
                    R"({"format": "lightbulb-prefs", "version": 1, "ints": {"Br)");
    test::LogCapture log;
    PrefStore store(dir.str());
    EXPECT_EQ(store.GetInt("Brain"), 10);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
}

TEST(PrefStore, KillingTheWriterAtAnyMomentNeverLeavesATornFile) {
    test::TempDir dir;
    for (int round = 0; round < 12; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PrefStore store(dir.str());
            store.SetInt("B", store.GetInt("A"));  // an earlier kill may have left B one behind
            for (int i = store.GetInt("A") + 1;; ++i) {
                store.SetInt("A", i);
                store.SetInt("B", i);
                if (started[1] >= 0) {  // one pair written: the parent's clock starts now
                    const char go = 1;
                    (void)!write(started[1], &go, 1);
                    close(started[1]);
                    started[1] = -1;
                }
            }
        }
        close(started[1]);
        char go = 0;
        ASSERT_EQ(read(started[0], &go, 1), 1);  // a loaded machine may take a while to run the writer
        close(started[0]);
        usleep(500 + round * 1500);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        test::LogCapture log;
        PrefStore store(dir.str());
        EXPECT_TRUE(log.Errors().empty()) << "round " << round << ": " << log.Errors().front();
        const int a = store.GetInt("A"), b = store.GetInt("B");
        EXPECT_TRUE(a == b || a == b + 1) << "A " << a << " B " << b;
    }
    EXPECT_GT(PrefStore(dir.str()).GetInt("A"), 12) << "the writers got some writes done";
}

TEST(PrefStore, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    test::TempDir dir;
    const fs::path blocked = dir.path() / "file-not-folder";
    test::WriteFile(blocked, "x");
    test::LogCapture log;
    PrefStore store(blocked.string());
    store.SetInt("Brain", 5);
    store.SetInt("Brain", 6);
    EXPECT_EQ(store.GetInt("Brain"), 6) << "the value stays in memory";
    EXPECT_EQ(log.Count("Preferences could not be saved"), 1);
    EXPECT_FALSE(store.Save());
}

TEST(PrefStore, WithoutAFolderNothingTouchesTheDisk) {
    PrefStore store("");
    store.SetInt("Brain", 3);
    EXPECT_EQ(store.GetInt("Brain"), 3);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.path(), "");
}

}  // namespace
}  // namespace lb
