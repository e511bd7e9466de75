// The localisation system: first start, the stored language read on every lookup, and its failures.
#include <gtest/gtest.h>

#include "foundation/EventsKey.h"
#include "foundation/LocalisationFixture.h"
#include "foundation/TextFormat.h"

namespace lb {
namespace {

using LocalisationSystemTest = test::LocalisationTest;

// Runs the localisation system on the fixture's small four-language table, then checks two text
// helpers that need no engine. The system sets itself up at its first step or at the first lookup,
// whichever comes first, and builds one map per language. It reads the stored language number
// again on each lookup, so a test changes language just by writing the preference. A listener has
// to be added before the setup to hear the first-start post.
TEST_F(LocalisationSystemTest, FirstStartStoresEnglishAndAnnouncesItOnce) {
    test::LanguageListener* listener = Listen();
    LocalisationSystem* system = AddSystem();
    EXPECT_FALSE(system->isInit);
    Step();
    EXPECT_TRUE(system->isInit);
    // The default of -1 tells a stored 0, which is English, from no stored value at all.
    EXPECT_EQ(PlayerPrefs::GetInt(LanguagePrefKey::CurrentLanguage, -1), 0);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->last, 0);
    EXPECT_EQ(system->GetLocalisedValue("hello"), "Hello");
    ASSERT_EQ(system->allCountriesTrans.size(), 4u);
    // The maps are indexed by language number, so index 2 holds the INDIA column.
    EXPECT_EQ(system->allCountriesTrans[2].at("hello"), "नमस्ते");
    Steps(3);
    EXPECT_EQ(listener->calls, 1) << "announced once";
}

TEST_F(LocalisationSystemTest, AStoredLanguageIsKeptAndNotAnnounced) {
    // The preference is written before the system starts, because the setup decides from it
    // whether this is a first start.
    StoreLanguage(int(CountryCode::BRA));
    test::LanguageListener* listener = Listen();
    LocalisationSystem* system = AddSystem();
    Step();
    EXPECT_EQ(listener->calls, 0);
    EXPECT_EQ(system->currCountryCode, CountryCode::BRA);
    EXPECT_EQ(system->GetLocalisedValue("hello"), "Olá");
}

TEST_F(LocalisationSystemTest, LookupsFollowTheStoredLanguageOnEveryCall) {
    LocalisationSystem* system = AddSystem();
    Step();
    const struct {
        int stored;
        const char* key;
        const char* text;
    } cases[] = {
        {0, "bye", "Bye"},
        {1, "bye", "Dah"},
        {2, "bye", "अलविदा"},
        {3, "bye", "Tchau"},
        {1, "english_only", ""},  // missing in that language: empty, no fallback to
                                  // English
        {0, "no_such_key", ""},
        {4, "bye", "bye"},  // not one of the four: the key itself
        {-1, "hello", "hello"},
    };
    // One system serves all the cases, so nothing may be left over from the language before. The
    // stored number is taken over even when it names no language: after 4 or -1, currCountryCode
    // holds that same number, and code that uses it as an index has to check its range first.
    for (const auto& c : cases) {
        StoreLanguage(c.stored);
        EXPECT_EQ(system->GetLocalisedValue(c.key), c.text) << c.stored << " " << c.key;
        EXPECT_EQ(int(system->currCountryCode), c.stored);
    }
}

TEST_F(LocalisationSystemTest, ChangingTheLanguagePostsNothing) {
    LocalisationSystem* system = AddSystem();
    Step();
    // The listener joins after the first step, so the first-start post is already over and the
    // count starts clean at 0.
    test::LanguageListener* listener = Listen();
    system->SaveGameChangeLanguage(CountryCode::IDN);
    EXPECT_EQ(PlayerPrefs::GetInt(LanguagePrefKey::CurrentLanguage), 1);
    EXPECT_EQ(system->GetCurrentLanguage(), CountryCode::IDN);
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(LocalisationSystemTest, TheFirstLookupBuildsTheMapsOnceEvenWhenTheAnnouncementLooksUpTexts) {
    // Something that reads a text when the first-start language is announced, before the system started.
    LocalisationSystem* system = AddSystem();
    test::LanguageListener* listener = Listen();
    std::string seen;
    // This lookup runs inside the other one: asking for "bye" starts the setup, the setup posts
    // the language, and the post asks for "hello". The maps must be complete and the setup marked
    // as begun before the post goes out, or the inner call would find no text or build the maps a
    // second time.
    listener->onCall = [&] { seen = system->GetLocalisedValue("hello"); };
    EXPECT_EQ(system->GetLocalisedValue("bye"), "Bye");
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(seen, "Hello");
    EXPECT_EQ(system->allCountriesTrans.size(), 4u) << "one map per language, built once";
    // With four maps, 5 is past the end, so the key comes back and no map is indexed.
    StoreLanguage(5);
    EXPECT_EQ(system->GetLocalisedValue("bye"), "bye");
    Step();
    EXPECT_EQ(system->allCountriesTrans.size(), 4u) << "starting later builds nothing more";
}

TEST_F(LocalisationSystemTest, WithoutATableTextsAreEmptyAndTheGameGoesOn) {
    // The fixture wrote the table and started the engine already. Removing the file now still
    // counts, because the table is read only when the system sets itself up.
    std::filesystem::remove(content_.path() / "localization.csv");
    LocalisationSystem* system = AddSystem();
    Step();
    EXPECT_TRUE(log_.Has("Text resource \"localization\" not found"));
    EXPECT_EQ(system->GetLocalisedValue("hello"), "");
    EXPECT_EQ(PlayerPrefs::GetInt(LanguagePrefKey::CurrentLanguage, -1), 0);
}

TEST(FormatText, FillsNumberedPlaceholders) {
    const struct {
        const char* format;
        std::initializer_list<std::string_view> args;
        const char* result;
    } cases[] = {
        {"Level {0}", {"12"}, "Level 12"},
        {"लेवल {0}", {"3"}, "लेवल 3"},
        {"<color=green>{0}</color>/{1}", {"0", "40"}, "<color=green>0</color>/40"},
        {"({0}/2)", {"1"}, "(1/2)"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"{1} {x} { {0", {"a"}, "{1} {x} { {0"},  // no argument or no placeholder: kept as written
        {"", {"a"}, ""},
    };
    // Doubled braces become one literal brace and shield what they enclose: "{{0}} {0}" with "x"
    // gives "{0} x". An index with no argument stays as written, so a wrong format shows in the
    // text and raises nothing.
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.result) << c.format;
}

TEST(ShortCount, KeepsACountWithinFiveCharactersAndNeverShowsMoreThanThereIs) {
    const struct {
        int count;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-9999, "-9999"},
        {10000, "10.0k"},
        {10999, "10.9k"},
        {11000, "11.0k"},
        {-12345, "-12.3k"},
        {99999, "99.9k"},
        {100000, "100k"},
        {999999, "999k"},
        {1000000, "1.0M"},
        {123456789, "123M"},
        {2147483647, "2.1B"},
        {-2147483647 - 1, "-2.1B"},
    };
    // Digits are cut, not rounded: 10999 is 10.9k, and 99999 is 99.9k where rounding would give
    // 100.0k. From 100000 the decimal is dropped to keep the text short. The last case is the
    // smallest int, whose positive counterpart does not fit an int, so the sign cannot be removed
    // by negating it in that type.
    for (const auto& c : cases) EXPECT_EQ(ShortCount(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace lb
