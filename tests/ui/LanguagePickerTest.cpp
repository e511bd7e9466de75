// The language picker: what each entry shows, switching the language, and the entries' event callbacks.
#include <gtest/gtest.h>

#include "foundation/EventsKey.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/TextLocaliserUI.h"
#include "platform/store/PrefStore.h"
#include "ui/ItemLanguageCountry.h"
#include "ui/PopupLanguage.h"
#include "ui/ScreenHome.h"
#include "ui/ShellFixture.h"

namespace lb {
namespace {

using test::MakeWidget;

/// Counts "LANGUAGE_CHANGE" posts and keeps the last payload.
class LanguagePosts : public Component {
public:
    LB_OBJECT(LanguagePosts, Component)
    void OnChange(EventParam p) {
        // Counting calls as well as keeping the value lets a test tell one post from several with
        // the same language.
        ++calls;
        last = ParamAsInt(p);
    }
    // -1 stands for no post yet; the language codes used here start at 0.
    int calls = 0, last = -1;
};

// Builds a home screen with a language button and a picker with four entries, wired by hand as
// content would be. The tests act through taps, so the picker's own opening, selecting and closing
// code runs.
class LanguagePickerTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        home = AddScreen<ScreenHome>("Home", true);
        home->btnLanguage = AddButton(home->gameObject(), "Language", {300, 700});
        picker = AddPopup<PopupLanguage>("PopupLanguage", false);
        picker->btnClose = AddButton(picker->gameObject(), "Close", {400, 850});
        float y = 450;
        // The order must match the values of CountryCode, because Entry() uses the code as an
        // index. Rows are 200 high and 250 apart (y 450, 200, -50, -300), so they do not overlap
        // and a tap meets one entry.
        for (CountryCode code : {CountryCode::EN, CountryCode::IDN, CountryCode::INDIA, CountryCode::BRA}) {
            entries.push_back(AddEntry(code, y));
            y -= 250;
        }
        // Runs the start-up with all references in place, before the first tap.
        Step();
    }

    // Builds one row: its select button, the mark for the current language, the native name, and
    // the translated name with its localiser.
    ItemLanguageCountry* AddEntry(CountryCode code, float y) {
        GameObject* row = MakeWidget(picker->gameObject(), EnumName(code), {0, y}, {800, 200});
        // MakeWidget gives an image that takes rays. Here, as on the mark and both labels, that is
        // switched off, so that a tap reaches the select button and is not caught by something
        // drawn over or around it.
        row->GetComponent<Image>()->raycastTarget = false;
        auto* item = row->AddComponent<ItemLanguageCountry>();
        item->countryCode = code;
        item->btnSelect = AddButton(row, "Select");
        item->imgSlected = MakeWidget(row, "Selected", {350, 0}, {50, 50})->GetComponent<Image>();
        item->imgSlected->raycastTarget = false;
        item->tmpCountryName = AddLabel(row, "Name");
        item->tmpCountryName->raycastTarget = false;
        item->tmpCountryNameTranslate = AddLabel(row, "Translated");
        item->tmpCountryNameTranslate->raycastTarget = false;
        // The localiser sits on the translated label only: that text changes with the language,
        // while the native name stays.
        auto* localiser = item->tmpCountryNameTranslate->gameObject()->AddComponent<TextLocaliserUI>();
        localiser->tmpText = item->tmpCountryNameTranslate;
        item->textLocaliserUI = localiser;
        return item;
    }
    ItemLanguageCountry* Entry(CountryCode code) { return entries[std::size_t(code)]; }
    // Reads the mark's own flag, not whether its parents are active, so the answer does not depend
    // on the picker being open.
    static bool Marked(ItemLanguageCountry* e) { return e->imgSlected->gameObject()->activeSelf(); }
    static bool ShowsTranslation(ItemLanguageCountry* e) {
        return e->tmpCountryNameTranslate->gameObject()->activeSelf();
    }
    // Counts whatever listens for the language, not just the entries, which is why the test below
    // compares two counts instead of expecting a fixed one.
    int LanguageListeners() { return int(bus->dicListeners[EventsKey::LANGUAGE_CHANGE].Count()); }
    // A failed assertion in here only returns from Open(); the calling test goes on, with the
    // failure recorded.
    void Open() {
        Tap(home->btnLanguage);
        ASSERT_TRUE(Active(picker));
    }

    ScreenHome* home = nullptr;
    PopupLanguage* picker = nullptr;
    std::vector<ItemLanguageCountry*> entries;
};

TEST_F(LanguagePickerTest, EachEntryShowsItsOwnNameAndTheCurrentOneIsMarked) {
    Open();
    ItemLanguageCountry* english = Entry(CountryCode::EN);
    EXPECT_TRUE(Marked(english));
    EXPECT_FALSE(ShowsTranslation(english));
    EXPECT_EQ(english->tmpCountryName->text, "English");

    // With English as the current language, the second name of each other entry is its English
    // one. The current entry hides that line, as it would repeat the first.
    const struct {
        CountryCode code;
        const char* native;
        const char* inEnglish;
    } others[] = {{CountryCode::IDN, "Bahasa Indonesia", "Indonesian"},
                  {CountryCode::INDIA, "हिंदी", "Hindi"},
                  {CountryCode::BRA, "Português (Brasil)", "Portuguese (Brazil)"}};
    for (const auto& o : others) {
        SCOPED_TRACE(EnumName(o.code));
        ItemLanguageCountry* e = Entry(o.code);
        EXPECT_FALSE(Marked(e));
        EXPECT_TRUE(ShowsTranslation(e));
        EXPECT_EQ(e->tmpCountryName->text, o.native);
        EXPECT_EQ(e->tmpCountryNameTranslate->text, o.inEnglish);
    }

    Tap(picker->btnClose);
    EXPECT_FALSE(Active(picker));
}

TEST_F(LanguagePickerTest, TappingAnEntrySwitchesTheLanguageAtOnce) {
    auto* posts = scene().CreateGameObject("Posts")->AddComponent<LanguagePosts>();
    // The counter listens on the same bus as the entries, so it sees what they see.
    bus->AddListener(EventsKey::LANGUAGE_CHANGE, EventCallback(posts, &LanguagePosts::OnChange));
    Label* title = AddLabel(home->gameObject(), "Title");
    auto* titleText = title->gameObject()->AddComponent<TextLocaliserUI>();
    titleText->tmpText = title;
    titleText->key = LocalisationKeys::main_campain;
    Open();
    // The English text is checked before the switch, so that the text at the end is known to be a
    // change.
    EXPECT_EQ(title->text, "Main Campaign");

    Tap(Entry(CountryCode::IDN)->btnSelect);
    // 1 is the value of CountryCode::IDN; the same number is stored and posted.
    EXPECT_EQ(engine().prefs().GetInt(LanguagePrefKey::CurrentLanguage), 1);
    EXPECT_EQ(localisation->currCountryCode, CountryCode::IDN);
    EXPECT_EQ(posts->calls, 1);
    EXPECT_EQ(posts->last, 1);
    EXPECT_TRUE(Marked(Entry(CountryCode::IDN)));
    EXPECT_FALSE(ShowsTranslation(Entry(CountryCode::IDN)));
    // The entry that was current was not tapped itself, so it can only lose its mark through the
    // language change.
    EXPECT_FALSE(Marked(Entry(CountryCode::EN)));
    EXPECT_TRUE(ShowsTranslation(Entry(CountryCode::EN)));
    EXPECT_EQ(Entry(CountryCode::EN)->tmpCountryNameTranslate->text, "Bahasa Inggris");
    EXPECT_EQ(Entry(CountryCode::EN)->tmpCountryName->text, "English") << "native names never change";
    // This entry is neither the old nor the new language, and its translation must still follow.
    EXPECT_EQ(Entry(CountryCode::BRA)->tmpCountryNameTranslate->text, "Bahasa Portugis (Brasil)");
    EXPECT_EQ(title->text, "Mode Utama") << "every localised label follows";
}

TEST_F(LanguagePickerTest, EntriesListenOnlyWhileThePickerIsOpenAndOnceEach) {
    // Repeated to catch callbacks that pile up: adding one more per opening, or leaving one behind
    // on closing, would show in a later round.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Open();
        Step();
        const int open = LanguageListeners();
        Tap(picker->btnClose);
        // Four entries with one callback each make a difference of 4. Registering twice would give
        // 8 and never unregistering 0.
        EXPECT_EQ(open - LanguageListeners(), int(entries.size())) << "each entry had exactly one callback";
    }
    // Each entry's button has one click handler too: one tap posts once.
    Open();
    // Added after the counting rounds, so its own callback does not disturb them.
    auto* posts = scene().CreateGameObject("Posts")->AddComponent<LanguagePosts>();
    bus->AddListener(EventsKey::LANGUAGE_CHANGE, EventCallback(posts, &LanguagePosts::OnChange));
    Tap(Entry(CountryCode::BRA)->btnSelect);
    EXPECT_EQ(posts->calls, 1);
}

}  // namespace
}  // namespace lb
