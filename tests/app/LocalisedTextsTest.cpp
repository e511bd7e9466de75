// Every text a player can see on the shipped screens and popups, in each of the four languages, is the
// localisation table's text for that language (numbers and the brand name aside).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/StartupSceneFixture.h"
#include "foundation/LocalisationSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "ui/ItemLanguageCountry.h"
#include "ui/PopupLanguage.h"
#include "ui/PopupResult.h"
#include "ui/PopupTips.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenLoad.h"
#include "ui/ScreenSelectLevel.h"
#include "ui/ScreenShop.h"

namespace lb::test {
namespace {

constexpr const char* kBrand = "Lightbulb";

/// The texts of one language, with its format texts ("Level {0}") as patterns whose holes take numbers.
class LanguageTexts {
public:
    explicit LanguageTexts(const std::map<std::string, std::string>& table) {
        for (const auto& [key, text] : table) {
            texts_.insert(text);
            if (text.find('{') == std::string::npos) continue;
            const std::string escaped =
                std::regex_replace(text, std::regex(R"([.^$|()\[\]*+?\\])"), R"(\$&)");
            formats_.emplace_back(std::regex_replace(escaped, std::regex(R"(\{[0-9]+\})"), "-?[0-9]+"));
        }
    }
    bool Has(const std::string& text) const {
        if (texts_.count(text)) return true;
        for (const std::regex& format : formats_)
            if (std::regex_match(text, format)) return true;
        return false;
    }

private:
    std::set<std::string> texts_;
    std::vector<std::regex> formats_;
};

/// A figure: digits with signs, separators, brackets and a thousands mark ("(1/2)", "+10", "11.0k"), once
/// rich-text tags are dropped ("<color=green>3</color>/40").
bool IsFigure(const std::string& text) {
    const std::string bare = std::regex_replace(text, std::regex("<[^>]*>"), "");
    return std::regex_match(bare, std::regex(R"([-+(]*[0-9][0-9.,/()kM]*)"));
}

class LocalisedTextsTest : public StartupSceneTest {
protected:
    /// Every label shown under the main canvas whose text is not its language's: "where: path: text".
    void Check(const std::string& where, CountryCode language) {
        Run(0.05f);  // localisers of a panel that just opened start in the next frame
        LocalisationSystem& texts = *LocalisationSystem::Instance();
        const auto tableOf = [&](CountryCode code) {
            return LanguageTexts(texts.allCountriesTrans[int(code)]);
        };
        const LanguageTexts current = tableOf(language);
        // Each language's name in the picker is written in that language itself.
        std::map<const Label*, CountryCode> nativeNames;
        GameObject* canvas = engine().scene().Find("Canvas");
        ASSERT_TRUE(canvas);
        for (ItemLanguageCountry* item : canvas->GetComponentsInChildren<ItemLanguageCountry>(true))
            nativeNames[item->tmpCountryName.Get()] = item->countryCode;
        for (Label* label : canvas->GetComponentsInChildren<Label>()) {
            if (!label->IsActiveAndEnabled()) continue;
            const std::string& text = label->text;
            const auto native = nativeNames.find(label);
            const bool fine = native != nativeNames.end()
                                  ? tableOf(native->second).Has(text)
                                  : current.Has(text) || IsFigure(text) || text == kBrand;
            if (!fine)
                wrong_.push_back(EnumName(language) + ", " + where + ": " + PathOf(label->gameObject()) +
                                 ": \"" + text + "\"");
        }
        ++checks_;
    }

    std::vector<std::string> wrong_;
    int checks_ = 0;
};

TEST_F(LocalisedTextsTest, EveryScreenAndPopupSpeaksTheChosenLanguage) {
    AdServiceOptions ads = ShortAdverts();
    std::string error;
    ASSERT_TRUE(AdFillRules::Parse("rewarded=never", ads.fill, error)) << error;  // for the notice
    overlay_.clear();  // the shipped levels, whose texts are the table's too
    Boot(ads);
    ScreenManager& screens = *ScreenManager::Instance();
    ScreenHome& home = *screens.GetScreen<ScreenHome>();
    ScreenSelectLevel& grid = *screens.GetScreen<ScreenSelectLevel>();
    Check("loading screen", CountryCode::EN);
    ASSERT_TRUE(Click(screens.GetScreen<ScreenLoad>()->btnTapToPlay));

    for (const CountryCode language :
         {CountryCode::EN, CountryCode::IDN, CountryCode::INDIA, CountryCode::BRA}) {
        Run(0.6f);
        ASSERT_TRUE(Click(home.btnLanguage));
        Run(0.6f);
        for (ItemLanguageCountry* item :
             Popup<PopupLanguage>()->gameObject()->GetComponentsInChildren<ItemLanguageCountry>()) {
            if (item->countryCode == language) {
                ASSERT_TRUE(Click(item->btnSelect));
            }
        }
        ASSERT_EQ(LocalisationSystem::Instance()->GetCurrentLanguage(), language);
        Check("language picker", language);
        ASSERT_TRUE(Click(Popup<PopupLanguage>()->btnClose));
        Check("home", language);

        for (auto open : {&ScreenHome::OnBtnMainCampaignClick, &ScreenHome::OnBtnSaveThemClick,
                          &ScreenHome::OnBtnEraseClick}) {
            (home.*open)();
            Check("grid of " + GameModeName(grid.mode), language);
            ASSERT_TRUE(Click(grid.btnBack));
        }
        home.OnBtnMainCampaignClick();
        Run(0.1f);
        GameObject* first = engine().scene().Find("Canvas/ScreenSelectLevel/Scroll/Content/Level1");
        ASSERT_TRUE(first);
        ASSERT_TRUE(Click(first->GetComponent<Button>()));
        Run(1.2f);
        Check("game screen with no brains", language);
        Progress().AddBrain(100);
        Check("game screen with 100 brains", language);
        ASSERT_TRUE(Click(Screen().btnTip));
        Run(0.6f);
        Check("tip popup", language);
        ASSERT_TRUE(Click(Popup<PopupTips>()->btnClose));
        ASSERT_TRUE(Click(Screen().btnBrain));
        Check("no-advert notice", language);
        Run(1.0f);
        ASSERT_TRUE(Click(Screen().btnShop));
        Check("shop", language);
        ASSERT_TRUE(Click(screens.GetScreen<ScreenShop>()->btnClose));
        ASSERT_TRUE(Click(Screen().btnSkip));  // 50 brains left: two skip adverts, none filled
        Progress().AddBrain(50);
        ASSERT_TRUE(Click(Screen().btnSkip));  // 100: the level is skipped, which wins it
        Run(1.6f);
        ASSERT_TRUE(IsOpen<PopupResult>());
        Check("result popup", language);
        Screen().OnBtnHomeClick();
        Progress().AddBrain(-Progress().brain);
    }
    EXPECT_EQ(checks_, 1 + 4 * 11);
    EXPECT_EQ(wrong_, std::vector<std::string>{});
}

}  // namespace
}  // namespace lb::test
