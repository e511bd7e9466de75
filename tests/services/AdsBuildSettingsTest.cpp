// The application key build setting reaches the game in the form the advert service takes.
#include <gtest/gtest.h>

#include "platform/services/AdService.h"
#include "services/AdsBuildSettings.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

class AdsBuildSettingsTest : public test::EngineTest {};

TEST_F(AdsBuildSettingsTest, TheKeyIsTheBuildSettingAndStartsTheService) {
    EXPECT_EQ(AdsBuildSettings::AppKey(), LB_TEST_ADS_APP_KEY);
    EXPECT_TRUE(AdService::IsValidAppKey(AdsBuildSettings::AppKey()));
    engine().ads().Init(AdsBuildSettings::AppKey(),
                        {AdUnits::RewardedVideo, AdUnits::Interstitial, AdUnits::Offerwall, AdUnits::Banner});
    EXPECT_TRUE(engine().ads().IsInitialised());
    EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

}  // namespace
}  // namespace lb
