// Localised labels: the base's language-change wiring.
#include "foundation/TextLocaloserBase.h"

#include <functional>

#include "foundation/EventsKey.h"
#include "foundation/LocalisationSystem.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Label.h"

namespace lb {

// Language changes travel from the bus to the label: OnEnable starts a task that subscribes
// OnLanguageChange, which turns the event's integer into a CountryCode for the virtual
// ChangeLanguage, and the base version of that looks the key up again. The listener count ties the
// two ends of the label's life together, since OnDestroy takes off as many callbacks as the tasks
// have added.
void TextLocaloserBase::Reflect(FieldsOf<TextLocaloserBase>& f) {
    f.Field("tmpText", &TextLocaloserBase::tmpText)
        .Field("key", &TextLocaloserBase::key)
        .Field("value", &TextLocaloserBase::value);
}

void TextLocaloserBase::OnInit(std::string) {}

void TextLocaloserBase::ChangeLanguage(CountryCode) {
    ShowLocalisedText();
}

void TextLocaloserBase::SetKey(std::string newKey) {
    key = std::move(newKey);
}

void TextLocaloserBase::ShowLocalisedText() {
    LocalisationSystem* localisation = LocalisationSystem::Instance();
    // The lookup takes only the key, so the localisation system must already hold the new language
    // when the event arrives.
    if (tmpText && localisation) tmpText->SetText(localisation->GetLocalisedValue(key));
}

void TextLocaloserBase::OnEnable() {
    StartCoroutine(IAddLanguageListener());
}

Coroutine TextLocaloserBase::IAddLanguageListener() {
    const std::function<bool()> busExists = [] { return Observer::Instance() != nullptr; };
    // A label can be enabled before the bus exists; without this wait the next statement would go
    // through a null pointer.
    co_await WaitUntil(busExists);
    Observer::Instance()->AddListener(EventsKey::LANGUAGE_CHANGE,
                                      EventCallback(this, &TextLocaloserBase::OnLanguageChange));
    // Counted only once the callback is on the bus, so a task still waiting leaves OnDestroy
    // nothing to remove.
    ++listenerCount_;
}

void TextLocaloserBase::OnLanguageChange(EventParam param) {
    ChangeLanguage(static_cast<CountryCode>(ParamAsInt(param)));
}

void TextLocaloserBase::OnDestroy() {
    // A destroyed label's callbacks would be skipped anyway; dropping them keeps the bus's list from
    // growing with every label that comes and goes.
    if (Observer* bus = Observer::Instance())
        for (; listenerCount_ > 0; --listenerCount_)
            bus->RemoveListener(EventsKey::LANGUAGE_CHANGE,
                                EventCallback(this, &TextLocaloserBase::OnLanguageChange));
}

}  // namespace lb
