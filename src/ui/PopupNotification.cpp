// The notice popup.
#include "ui/PopupNotification.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Label.h"

namespace lb {

void PopupNotification::Reflect(FieldsOf<PopupNotification>& f) {
    f.Field("tmpNotiContent", &PopupNotification::tmpNotiContent).Field("endShowValue", &PopupNotification::endShowValue);
}

void PopupNotification::OnShow() { PopupBase::OnShow(); }
void PopupNotification::SetNotification(const std::string&) {}

}  // namespace lb
