// AdsConsent: the player's answer to whether adverts may be personalised, kept in the preference store.
#pragma once

namespace lb {

struct AdsConsent {
    /// Preference-store key of the answer: an integer, 1 personalised adverts allowed and 0 not; absent
    /// until the player has answered (then no advert is asked for).
    static constexpr const char* PREF_ADS_PERSONALISED = "ADS_PERSONALISED";

    /// The player has answered, now or in an earlier run.
    static bool IsAnswered();
    /// The player allowed personalised adverts; false while unanswered.
    static bool IsPersonalised();
    /// Stores the answer.
    static void Store(bool personalised);
};

}  // namespace lb
