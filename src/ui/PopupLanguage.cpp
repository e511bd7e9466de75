// The language picker.
#include "ui/PopupLanguage.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"

namespace lb {

// Wires the close button to hide the popup; the language entries do the switching themselves, so
// closing has nothing to save or undo.
void PopupLanguage::Reflect(FieldsOf<PopupLanguage>& f) {
    f.Field("btnClose", &PopupLanguage::btnClose);
}

void PopupLanguage::OnInit() {
    if (btnClose) btnClose->onClick.Add(Action<>(this, &PopupLanguage::OnBtnCloseClick));
}

void PopupLanguage::OnBtnCloseClick() {
    OnHide();
}

}  // namespace lb
