// The user interface's localised label.
#include "foundation/TextLocaliserUI.h"

namespace lb {

void TextLocaliserUI::Start() {
    OnInit("");
}

void TextLocaliserUI::OnInit(std::string) {
    ShowLocalisedText();
}

void TextLocaliserUI::ChangeLanguage(CountryCode code) {
    TextLocaloserBase::ChangeLanguage(code);
}

}  // namespace lb
