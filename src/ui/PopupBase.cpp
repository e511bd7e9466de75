// Popups.
#include "ui/PopupBase.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/RectTransform.h"

namespace lb {

void PopupBase::Reflect(FieldsOf<PopupBase>& f) {
    f.Field("mainPanel", &PopupBase::mainPanel).Field("isAnim", &PopupBase::isAnim).Field("isStack", &PopupBase::isStack);
}

void PopupBase::OnShow() { gameObject()->SetActive(true); }
void PopupBase::OnHide() { gameObject()->SetActive(false); }
void PopupBase::DoAppear() {}
void PopupBase::OnEnable() {}
void PopupBase::OnDisable() {}

}  // namespace lb
