// TextLocaliserUI: the localised label of the user interface; shows its key's text when it starts.
#pragma once

#include "foundation/TextLocaloserBase.h"

namespace lb {

class TextLocaliserUI : public TextLocaloserBase {
public:
    LB_OBJECT(TextLocaliserUI, TextLocaloserBase)

    /// Shows the key's text in the stored language; `value` is not used.
    void OnInit(std::string value) override;
    void ChangeLanguage(CountryCode code) override;

    /// OnInit("").
    void Start() override;
};

}  // namespace lb
