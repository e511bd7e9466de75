// A running engine whose content folder holds a small four-language table, with the event bus.
#pragma once

#include <string>

#include "foundation/CountryCode.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/Observer.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "support/TestSupport.h"

namespace lb::test {

/// Counts "LANGUAGE_CHANGE" posts and keeps the last payload.
class LanguageListener : public Component {
public:
    LB_OBJECT(LanguageListener, Component)
    void OnChange(EventParam p) {
        ++calls;
        last = ParamAsInt(p);
        if (onCall) onCall();
    }
    int calls = 0, last = -1;
    std::function<void()> onCall;
};

class LocalisationTest : public EngineTest {
protected:
    static constexpr const char* kTable =
        "\"KEY\", \"EN\", \"IDN\", \"INDIA\", \"BRA\"\n"
        "hello,Hello,Halo,नमस्ते,Olá\n"
        "bye,Bye,Dah,अलविदा,Tchau\n"
        "english_only,Only English\n";

    void SetUp() override {
        WriteFile(content_.path() / "localization.csv", kTable);
        EngineOptions options;
        options.contentDir = content_.str();
        StartEngine(options);
        bus = engine().scene().CreateGameObject("Observer")->AddComponent<Observer>();
    }
    /// A LocalisationSystem on a new object; it initialises when it starts (the next frame).
    LocalisationSystem* AddSystem() {
        return engine().scene().CreateGameObject("LocalisationSystem")->AddComponent<LocalisationSystem>();
    }
    LanguageListener* Listen() {
        auto* l = engine().scene().CreateGameObject("Listener")->AddComponent<LanguageListener>();
        bus->AddListener(EventsKey::LANGUAGE_CHANGE, EventCallback(l, &LanguageListener::OnChange));
        return l;
    }
    void StoreLanguage(int code) { PlayerPrefs::SetInt(LanguagePrefKey::CurrentLanguage, code); }
    int ListenerCount() { return int(bus->dicListeners[EventsKey::LANGUAGE_CHANGE].Count()); }

    TempDir content_;
    Observer* bus = nullptr;
};

}  // namespace lb::test
