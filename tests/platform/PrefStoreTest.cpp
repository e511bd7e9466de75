// Preference store: values survive a restart, writes are atomic, unreadable files are set aside.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/PrefStore.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
namespace fs = std::filesystem;

// The first store lives in its own block and is destroyed before the second opens the same folder,
// so the values checked below can only have come from the file.
TEST(PrefStore, ValuesOfEachKindSurviveARestart) {
    test::TempDir dir;
    {
        PrefStore store(dir.str());
        store.SetInt("Brain", 40);
        store.SetFloat("Volume", 0.25f);
        store.SetString("FirstTimeStart", "2026-12-23 04:41:35");
        // Set and then deleted, to show that a removal reaches the file as well and the key does
        // not come back on the next start.
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    PrefStore store(dir.str());
    EXPECT_EQ(store.GetInt("Brain"), 40);
    // 0.25 has an exact binary form, so the float can be compared for equality after its trip
    // through text.
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("FirstTimeStart"), "2026-12-23 04:41:35");
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    EXPECT_EQ(store.GetInt("Volume", -1), -1) << "a value of another kind reads as the fallback";
    // ToJson puts the keys of all kinds side by side in one flat object, while the file keeps them
    // in sections such as "ints" and "floats". Comparing the whole object also catches a key that
    // should not be there.
    EXPECT_EQ(store.ToJson(),
              (nlohmann::json{{"Brain", 40}, {"FirstTimeStart", "2026-12-23 04:41:35"}, {"Volume", 0.25}}));
}

TEST(PrefStore, AnUnreadableFileGivesDefaultsAnErrorLineAndIsKeptAside) {
    // Not a store file at all: also a "format" or "version" of the wrong kind, which used to abort the game
    // at every start, and a number too large to read.
    const char* garbage[] = {"not json {",
                             "",
                             R"(["a", "list"])",
                             R"({"format": 5, "version": 1, "ints": {"Brain": 3}})",
                             R"({"format": null, "version": 1})",
                             R"({"format": "lightbulb-prefs", "version": "1", "ints": {"Brain": 3}})",
                             R"({"format": "lightbulb-prefs", "version": null})",
                             R"({"format": "lightbulb-prefs", "version": 2})",
                             R"({"format": "lightbulb-prefs", "version": 1, "ints": {"Brain": 1e400}})"};
    // Each text gets a folder of its own, so a copy set aside for one case cannot satisfy the
    // check of the next.
    for (const char* text : garbage) {
        test::TempDir dir;
        const fs::path file = dir.path() / PrefStore::kFileName;
        test::WriteFile(file, text);
        test::LogCapture log;
        PrefStore store(dir.str());
        // Three of the texts do contain a Brain entry. It must not be picked up, because a file
        // refused for its header or its syntax is refused as a whole.
        EXPECT_FALSE(store.HasKey("Brain")) << text;
        // Asserted rather than expected, because the next line indexes the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_NE(log.Errors()[0].find("is unreadable"), std::string::npos);
        EXPECT_EQ(test::ReadFile(dir.path() / "prefs.json.corrupt"), text)
            << "the bad file is kept as it was";
        // The first store is still open when the second one reads the folder, so the new value
        // must have been written by SetInt itself and not by a destructor.
        store.SetInt("Brain", 1);
        EXPECT_EQ(PrefStore(dir.str()).GetInt("Brain"), 1) << "a fresh file replaces it";
    }
}

// Unlike a file that cannot be read at all, a file with a valid header is taken key by key: a bad
// value costs that key or is clamped, and the rest stays.
TEST(PrefStore, ABadValueIsDroppedOrHeldToItsRangeAndEveryGoodKeyIsKept) {
    // The file is put together from pieces: head opens the object, the case adds its sections and
    // the test appends the last brace. With 1.5 for Brain it reads {"format": ..., "version": 1,
    // "ints": {"Brain": 1.5, "Good": 7}}. The good piece closes the "ints" section itself.
    const std::string head = R"({"format": "lightbulb-prefs", "version": 1, )";
    const std::string good = R"("Good": 7})";
    struct Case {
        std::string sections;     // what follows the head
        std::string named;        // what the first error line names
        nlohmann::json expected;  // every key the store holds afterwards
    };
    const nlohmann::json kept = {{"Good", 7}};
    // Good is present in each case to prove that the neighbours of a bad value survive. The
    // largest unsigned 64-bit number is included because read as a signed one it would turn into
    // -1 and miss the upper limit. In the last case two sections are bad, and the first error has
    // to name "floats" although "strings" comes first in the file.
    const Case cases[] = {
        // A wrong kind where an integer goes: the key takes its default.
        {R"("ints": {"Brain": 1e30, )" + good, "\"ints\".Brain", kept},
        {R"("ints": {"Brain": 1.5, )" + good, "\"ints\".Brain", kept},
        {R"("ints": {"Brain": "abc", )" + good, "\"ints\".Brain", kept},
        {R"("ints": {"Brain": null, )" + good, "\"ints\".Brain", kept},
        {R"("ints": {"Brain": [[[1]]], )" + good, "\"ints\".Brain", kept},
        // Integers beyond the 32-bit range are held to it instead of wrapping around.
        {R"("ints": {"Brain": 99999999999, )" + good, "\"ints\".Brain", {{"Brain", 2147483647}, {"Good", 7}}},
        {R"("ints": {"Brain": -99999999999, )" + good,
         "\"ints\".Brain",
         {{"Brain", -2147483648LL}, {"Good", 7}}},
        {R"("ints": {"HighestMainLevel": 18446744073709551615, )" + good,
         "\"ints\".HighestMainLevel",
         {{"HighestMainLevel", 2147483647}, {"Good", 7}}},
        // A float beyond the float range would be written back as null and lose the next start.
        {R"("floats": {"Volume": 1e39, "Half": 0.5}, "ints": {)" + good,
         "\"floats\".Volume",
         {{"Half", 0.5}, {"Good", 7}}},
        {R"("strings": {"FirstTimeStart": 12}, "ints": {)" + good, "\"strings\".FirstTimeStart", kept},
        // A section of the wrong shape loses its own keys only.
        {R"("strings": ["a"], "floats": 3, "ints": {)" + good, "\"floats\" is not an object", kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        test::TempDir dir;
        const fs::path file = dir.path() / PrefStore::kFileName;
        test::WriteFile(file, head + c.sections + "}");
        nlohmann::json values;
        {
            test::LogCapture log;
            PrefStore store(dir.str());
            values = store.ToJson();
            EXPECT_EQ(values, c.expected);
            const std::vector<std::string> errors = log.Errors();
            // At least two, since a file with several bad places may give more lines. Only the
            // first and the last are checked: the first names the bad value, the last tells where
            // the original went.
            ASSERT_GE(errors.size(), 2u) << "each bad value, then where the file as it was is kept";
            EXPECT_NE(errors.front().find(c.named), std::string::npos) << errors.front();
            EXPECT_NE(errors.back().find("prefs.json.corrupt"), std::string::npos) << errors.back();
            EXPECT_EQ(test::ReadFile(dir.path() / "prefs.json.corrupt"), head + c.sections + "}");
        }
        // The first store and its log are gone by now, so this log holds only what the second
        // start reports. A clean second start shows that the repaired file needs no further
        // repair.
        test::LogCapture log;
        PrefStore again(dir.str());
        EXPECT_EQ(again.ToJson(), values) << "the file was written again with what the store holds";
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

// JSON has no notation for infinity or NaN, and the library writes them as null, which would be a
// value of the wrong kind at the next start.
TEST(PrefStore, FloatsThatAreNotFiniteAreNeverWritten) {
    test::TempDir dir;
    {
        PrefStore store(dir.str());
        store.SetFloat("Inf", std::numeric_limits<float>::infinity());
        store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("Half", 0.5f);
    }
    EXPECT_EQ(test::ReadFile(dir.path() / PrefStore::kFileName).find("null"), std::string::npos);
    test::LogCapture log;
    PrefStore store(dir.str());
    // The fallback is -1, so reading 0 shows that the key was stored with the value 0 and not left
    // out.
    EXPECT_EQ(store.GetFloat("Inf", -1), 0.0f);
    EXPECT_EQ(store.GetFloat("Half"), 0.5f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(PrefStore, StaleTemporariesOfAnyKindNeverBlockSaving) {
    test::TempDir dir;
    // Left by earlier runs: a folder with something in it where the temporary file used to go, and a file.
    test::WriteFile(dir.path() / "prefs.json.tmp/inside", "x");
    test::WriteFile(dir.path() / "prefs.json.tmp.Ab12Cd", "{\"format\": ");
    PrefStore store(dir.str());
    // Opening the store already clears both leftovers, even the folder that is not empty; no save
    // has happened yet.
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp.Ab12Cd"));
    // One that turns up while the game runs is not in the way either.
    test::WriteFile(dir.path() / "prefs.json.tmp/again", "x");
    test::LogCapture log;
    store.SetInt("Brain", 4);
    EXPECT_FALSE(store.writeFailed());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(PrefStore(dir.str()).GetInt("Brain"), 4);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    // The exact list shows too that the folder created after the store was opened is gone, and
    // that nothing was set aside as corrupt.
    EXPECT_EQ(left, std::vector<std::string>{"prefs.json"}) << "a successful write leaves no temporary";
}

// The hook sees the bytes of each write, so the number of entries in writes is the number of times
// the file was written.
TEST(PrefStore, ABatchReachesTheFileInOneWriteWhenItsOutermostScopeEnds) {
    test::TempDir dir;
    PrefStore store(dir.str());
    std::vector<nlohmann::json> writes;
    store.SetCommitHook(
        [&](std::string_view bytes) { writes.push_back(nlohmann::json::parse(bytes)["ints"]); });
    {
        PrefBatch outer(store);
        store.SetInt("Brain", 10);
        {
            // Ending the inner scope must leave the change pending: the outer batch is still open
            // and Tip is yet to be set.
            PrefBatch inner(store);
            store.SetInt("HighestMainLevel", 1);
        }
        EXPECT_TRUE(writes.empty()) << "an inner batch does not write";
        EXPECT_FALSE(fs::exists(dir.path() / PrefStore::kFileName));
        store.SetInt("Tip", 0);
    }
    // Asserted because writes[0] is read next. That one write has to hold the keys from both
    // scopes.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], (nlohmann::json{{"Brain", 10}, {"HighestMainLevel", 1}, {"Tip", 0}}));
    { PrefBatch nothing(store); }
    // Brain is already 10 here, so the call changes nothing and the count stays at 1; the 20 below
    // is a real change and brings it to 2.
    store.SetInt("Brain", 10);
    EXPECT_EQ(writes.size(), 1u) << "a batch without a change and an unchanged value write nothing";
    store.SetInt("Brain", 20);
    EXPECT_EQ(writes.size(), 2u) << "outside a batch every change is written at once";
}

TEST(PrefStore, AWriteCutOffBeforeItsRenameLeavesTheOldFileInForce) {
    test::TempDir dir;
    {
        PrefStore store(dir.str());
        store.SetInt("Brain", 10);
    }
    // What a kill between writing the temporary file and renaming it leaves behind.
    test::WriteFile(dir.path() / "prefs.json.tmp.x1Y2z3",
                    R"({"format": "lightbulb-prefs", "version": 1, "ints": {"Br)");
    // The half-written temporary is ignored and removed, not read as a damaged store, so there is
    // no error line and the value from the finished file stands.
    test::LogCapture log;
    PrefStore store(dir.str());
    EXPECT_EQ(store.GetInt("Brain"), 10);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp.x1Y2z3"));
}

// A child process writes A and then B in an endless loop and the parent kills it at a different
// moment in each round. What is left must open without errors and show the two writes in order.
TEST(PrefStore, KillingTheWriterAtAnyMomentNeverLeavesATornFile) {
    test::TempDir dir;
    for (int round = 0; round < 12; ++round) {
        // The pipe carries one byte from the child to the parent as the signal that writing has
        // begun.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this block: it loops until it is killed, so it does not run on
        // into the rest of the test or into the destructors of its locals.
        if (pid == 0) {
            PrefStore store(dir.str());
            // If the last round ended with A at 8 and B at 7, this sets B to 8 before the loop
            // goes on with 9. Without it A would be two ahead of B after the next write.
            store.SetInt("B", store.GetInt("A"));  // an earlier kill may have left B one behind
            for (int i = store.GetInt("A") + 1;; ++i) {
                store.SetInt("A", i);
                store.SetInt("B", i);
                if (started[1] >= 0) {  // one pair written: the parent's clock starts now
                    const char go = 1;
                    (void)!write(started[1], &go, 1);
                    close(started[1]);
                    // -1 marks the signal as sent, so later turns of the loop neither write to nor
                    // close the descriptor again.
                    started[1] = -1;
                }
            }
        }
        // The parent closes its copy of the write end, otherwise the read below would wait forever
        // if the child died before sending its byte. With it closed, read returns 0 and the
        // assertion fails.
        close(started[1]);
        char go = 0;
        ASSERT_EQ(read(started[0], &go, 1), 1);  // a loaded machine may take a while to run the writer
        close(started[0]);
        // The wait grows from 500 microseconds in round 0 to 500 + 11 * 1500 = 17000 in round 11,
        // so the kill falls at different points of the writer's work.
        usleep(500 + round * 1500);
        // SIGKILL cannot be caught, so the child gets no chance to finish a write or clean up.
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that the store opened next has no second writer
        // in the same folder.
        waitpid(pid, &status, 0);

        test::LogCapture log;
        PrefStore store(dir.str());
        EXPECT_TRUE(log.Errors().empty()) << "round " << round << ": " << log.Errors().front();
        const int a = store.GetInt("A"), b = store.GetInt("B");
        // Equal values mean the kill came between pairs; A one ahead means it came after A was
        // saved and before B was. Any other pair would be a lost or reordered write.
        EXPECT_TRUE(a == b || a == b + 1) << "A " << a << " B " << b;
    }
    // Each round writes at least one pair before its byte is sent, so twelve rounds alone bring A
    // to 12. Going beyond that needs at least one round that wrote more than its first pair.
    EXPECT_GT(PrefStore(dir.str()).GetInt("A"), 12) << "the writers got some writes done";
}

TEST(PrefStore, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    test::TempDir dir;
    // The path names a regular file, so no folder can be made there and nothing can be stored
    // beneath it.
    const fs::path blocked = dir.path() / "file-not-folder";
    test::WriteFile(blocked, "x");
    test::LogCapture log;
    PrefStore store(blocked.string());
    store.SetInt("Brain", 5);
    store.SetInt("Brain", 6);
    EXPECT_EQ(store.GetInt("Brain"), 6) << "the value stays in memory";
    // Two changes fail to reach the disk but only one line is logged, so a game that saves often
    // does not flood its log.
    EXPECT_EQ(log.Count("Preferences could not be saved"), 1);
    // The log stays quiet after the first failure, but the result of Save still tells the caller.
    EXPECT_FALSE(store.Save());
}

// Save answers true here, in contrast to the blocked folder above: having nowhere to write is a
// mode of its own and not a failure.
TEST(PrefStore, WithoutAFolderNothingTouchesTheDisk) {
    PrefStore store("");
    store.SetInt("Brain", 3);
    EXPECT_EQ(store.GetInt("Brain"), 3);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.path(), "");
}

}  // namespace
}  // namespace lb
