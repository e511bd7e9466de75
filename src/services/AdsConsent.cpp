// The stored answer to the advert question.
#include "services/AdsConsent.h"

#include "platform/store/PrefStore.h"

namespace lb {

bool AdsConsent::IsAnswered() {
    return PlayerPrefs::HasKey(PREF_ADS_PERSONALISED);
}

bool AdsConsent::IsPersonalised() {
    return PlayerPrefs::GetInt(PREF_ADS_PERSONALISED, 0) == 1;
}

void AdsConsent::Store(bool personalised) {
    PlayerPrefs::SetInt(PREF_ADS_PERSONALISED, personalised ? 1 : 0);
}

}  // namespace lb
