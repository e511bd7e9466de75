// TextLocaloserBase: a component on a text label that shows the text of one table key and follows
// "LANGUAGE_CHANGE".
#pragma once

#include <string>

#include "foundation/CountryCode.h"
#include "foundation/Observer.h"
#include "platform/scene/Component.h"

namespace lb {

class Label;

/// Each activation starts a timed task that waits, frame by frame, for the event bus and then adds one
/// more "LANGUAGE_CHANGE" callback, so a label that was active once follows language changes while it is
/// inactive. Callbacks are bound to the label: once it is destroyed they are skipped, and they are taken
/// off the bus when it is destroyed.
class TextLocaloserBase : public Component {
public:
    LB_OBJECT(TextLocaloserBase, Component)
    static void Reflect(FieldsOf<TextLocaloserBase>& f);

    /// The label whose text is set.
    Ref<Label> tmpText;
    /// The table key the label shows.
    std::string key;
    /// Not used by the game's code.
    std::string value;

    /// Nothing in the base.
    virtual void OnInit(std::string value);
    /// Shows the key's text in the stored language; `code` itself is not used.
    virtual void ChangeLanguage(CountryCode code);
    /// Sets the key only; the label changes at the next OnInit or ChangeLanguage.
    virtual void SetKey(std::string key);

    void OnEnable() override;
    void OnDestroy() override;

protected:
    /// tmpText's text = the localised text of `key`; nothing without a label or a localisation system.
    void ShowLocalisedText();

private:
    Coroutine IAddLanguageListener();
    void OnLanguageChange(EventParam param);

    int listenerCount_ = 0;  // callbacks this label has added to the bus
};

}  // namespace lb
