// Localised labels: their first text, following language changes, and what happens when they go.
#include <gtest/gtest.h>

#include "foundation/EventsKey.h"
#include "foundation/LocalisationFixture.h"
#include "foundation/TextLocaliserUI.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Label.h"

namespace lb {
namespace {

class TextLocaliserTest : public test::LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        system = AddSystem();
    }
    /// A localised label on a new object (the label's text on the same object unless `text` is given).
    TextLocaliserUI* AddLabel(const std::string& key, Label* text = nullptr) {
        GameObject* g = engine().scene().CreateGameObject("Label_" + key);
        auto* localiser = g->AddComponent<TextLocaliserUI>();
        localiser->tmpText = text ? text : g->AddComponent<Label>();
        localiser->key = key;
        return localiser;
    }
    /// What the language picker does: store the language, then announce it.
    void ChangeLanguage(CountryCode code) {
        system->SaveGameChangeLanguage(code);
        bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, int(code));
    }
    static const std::string& Text(TextLocaliserUI* l) { return l->tmpText->text; }

    LocalisationSystem* system = nullptr;
};

TEST_F(TextLocaliserTest, ALabelShowsItsKeyInTheStoredLanguageWhenItStarts) {
    StoreLanguage(int(CountryCode::INDIA));
    TextLocaliserUI* label = AddLabel("hello");
    TextLocaliserUI* missing = AddLabel("english_only");
    missing->tmpText->SetText("placeholder");
    Step();
    EXPECT_EQ(Text(label), "नमस्ते");
    EXPECT_EQ(Text(missing), "") << "a key missing in this language leaves the label empty";
}

TEST_F(TextLocaliserTest, ActiveAndOnceActiveLabelsFollowALanguageChange) {
    TextLocaliserUI* active = AddLabel("hello");
    TextLocaliserUI* hidden = AddLabel("bye");
    TextLocaliserUI* neverActive = AddLabel("hello");
    neverActive->gameObject()->SetActive(false);
    Steps(2);  // started, and the callbacks are on the bus
    hidden->gameObject()->SetActive(false);
    neverActive->tmpText->SetText("untouched");

    ChangeLanguage(CountryCode::IDN);
    EXPECT_EQ(Text(active), "Halo");
    EXPECT_EQ(Text(hidden), "Dah") << "an inactive label keeps its callback";
    EXPECT_EQ(Text(neverActive), "untouched");

    // The text follows the stored language, whatever code the post carries.
    system->SaveGameChangeLanguage(CountryCode::BRA);
    bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, int(CountryCode::EN));
    EXPECT_EQ(Text(active), "Olá");
}

TEST_F(TextLocaliserTest, ALabelWaitsForTheEventBusBeforeItListens) {
    Destroy(bus->gameObject());
    Step();
    ASSERT_EQ(Observer::Instance(), nullptr);
    TextLocaliserUI* label = AddLabel("hello");
    Steps(3);
    EXPECT_EQ(Text(label), "Hello");

    bus = engine().scene().CreateGameObject("LateObserver")->AddComponent<Observer>();
    EXPECT_EQ(ListenerCount(), 0);
    Step();
    EXPECT_EQ(ListenerCount(), 1);
    ChangeLanguage(CountryCode::BRA);
    EXPECT_EQ(Text(label), "Olá");
}

TEST_F(TextLocaliserTest, ADestroyedLabelIsLeftAloneAndItsCallbacksGo) {
    TextLocaliserUI* stays = AddLabel("hello");
    Label* shared = engine().scene().CreateGameObject("SharedText")->AddComponent<Label>();
    TextLocaliserUI* goes = AddLabel("bye", shared);
    Steps(2);
    goes->gameObject()->SetActive(false);
    goes->gameObject()->SetActive(true);  // a second activation, a second callback
    Steps(2);
    EXPECT_EQ(ListenerCount(), 3);

    Destroy(goes->gameObject());
    Step();
    EXPECT_EQ(ListenerCount(), 1) << "both of the destroyed label's callbacks are gone";
    shared->SetText("kept");
    ChangeLanguage(CountryCode::IDN);
    EXPECT_EQ(shared->text, "kept") << "the text it pointed at is not touched";
    EXPECT_EQ(Text(stays), "Halo");
}

}  // namespace
}  // namespace lb
