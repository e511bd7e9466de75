// Screens.
#include "ui/ScreenBase.h"

namespace lb {

void ScreenBase::OnShow() { gameObject()->SetActive(true); }
void ScreenBase::OnHide() { gameObject()->SetActive(false); }

}  // namespace lb
