// The UI shell's content classes.
#include "ui/UiTypes.h"

#include "platform/scene/TypeInfo.h"
#include "ui/CameraMatchSize.h"
#include "ui/DisplayFps.h"
#include "ui/HandTutorial.h"
#include "ui/ItemLanguageCountry.h"
#include "ui/PopupConsent.h"
#include "ui/PopupLanguage.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotification.h"
#include "ui/PopupResult.h"
#include "ui/PopupTips.h"
#include "ui/ScreenGame.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenLoad.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenSelectLevel.h"
#include "ui/ScreenShop.h"
#include "ui/SelectLevelItem.h"
#include "ui/UIButtonEffect.h"

namespace lb {

// Adds the UI classes to the given registry, one Add per class: screens, popups, their managers
// and base classes, and the smaller components. Content files refer to classes by name, as in
// "class": "LevelItem", and a name that the registry does not know is reported as an unknown
// class, so a UI class that content is to use has to be registered.
void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<ScreenBase>();
    registry.Add<ScreenManager>();
    registry.Add<PopupBase>();
    registry.Add<PopupManager>();
    registry.Add<ScreenLoad>();
    registry.Add<ScreenHome>();
    registry.Add<ScreenSelectLevel>();
    registry.Add<SelectLevelItem>();
    registry.Add<ScreenShop>();
    registry.Add<ScreenGame>();
    registry.Add<PopupResult>();
    registry.Add<PopupTips>();
    registry.Add<PopupNotification>();
    registry.Add<PopupLanguage>();
    registry.Add<PopupConsent>();
    registry.Add<ItemLanguageCountry>();
    registry.Add<UIButtonEffect>();
    registry.Add<HandTutorial>();
    registry.Add<CameraMatchSize>();
    registry.Add<DisplayFps>();
}

}  // namespace lb
