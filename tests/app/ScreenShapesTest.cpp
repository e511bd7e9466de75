// The portrait layout on every window shape: on a window wider than the portrait shape the 1080x1920 play
// area shows whole in the middle, every widget, the advert banner and the notice inside it and the
// backdrops filling the sides; on taller shapes the layout spans the screen as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/StartupSceneFixture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FillScreen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/PopupNotification.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenLoad.h"

namespace lb::test {
namespace {

/// Screen pixels, origin bottom left.
struct Box {
    Vec2 lo, hi;
    bool Inside(const Box& o, float slack = 1) const {
        return lo.x >= o.lo.x - slack && lo.y >= o.lo.y - slack && hi.x <= o.hi.x + slack &&
               hi.y <= o.hi.y + slack;
    }
    bool Overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
};

Box OnScreen(const RectTransform& rt, const Canvas& canvas) {
    Vec3 w[4];
    rt.GetWorldCorners(w);
    Box b{canvas.CanvasToScreen(w[0].XY()), canvas.CanvasToScreen(w[0].XY())};
    for (const Vec3& p : w) {
        const Vec2 s = canvas.CanvasToScreen(p.XY());
        b.lo = {std::min(b.lo.x, s.x), std::min(b.lo.y, s.y)};
        b.hi = {std::max(b.hi.x, s.x), std::max(b.hi.y, s.y)};
    }
    return b;
}

bool UnderFillScreen(const GameObject* g) {
    for (; g; g = g->parent())
        if (g->GetComponent<FillScreen>()) return true;
    return false;
}

class ScreenShapesTest : public StartupSceneTest {
protected:
    /// Every widget drawn now that leaves the play area, every backdrop that leaves part of the screen bare,
    /// and every button under the advert banner, as "where: path".
    void Check(const std::string& where) {
        Run(0.05f);
        engine().ui().UpdateLayout();
        const Vec2 screen = engine().screenSize();
        const Box whole{{0, 0}, screen};
        const float s = std::min(screen.x / 1080, screen.y / 1920);
        const Vec2 area = screen.x * 1920 > screen.y * 1080 ? Vec2{1080 * s, screen.y} : screen;
        const Box play{(screen - area) * 0.5f, (screen + area) * 0.5f};
        const Canvas& main = *Flow().canvas;
        EXPECT_FLOAT_EQ(main.scaleFactor(), s) << where;
        std::vector<Box> banners;
        std::vector<std::pair<const GameObject*, Box>> buttons;  // what shows of each button
        for (const UiSystem::DrawItem& item : engine().ui().DrawList()) {
            const RectTransform* rt = item.graphic ? item.graphic->rectTransform() : nullptr;
            if (!rt) continue;
            Box box = OnScreen(*rt, *item.canvas);
            if (UnderFillScreen(rt->gameObject())) {
                if (!whole.Inside(box)) bare_.push_back(where + ": " + PathOf(rt->gameObject()));
                continue;
            }
            if (item.clipped) {
                const Vec2 a = item.canvas->CanvasToScreen(item.clipMin),
                           b = item.canvas->CanvasToScreen(item.clipMax);
                box.lo = {std::max(box.lo.x, a.x), std::max(box.lo.y, a.y)};
                box.hi = {std::min(box.hi.x, b.x), std::min(box.hi.y, b.y)};
                if (box.Empty()) continue;  // scrolled out of its view
            }
            if (!box.Inside(play)) outside_.push_back(where + ": " + PathOf(rt->gameObject()));
            if (rt->gameObject()->name() == "Banner") banners.push_back(box);
            if (item.canvas == &main && rt->gameObject()->GetComponent<Button>())
                buttons.emplace_back(rt->gameObject(), box);
        }
        ASSERT_EQ(banners.size(), 1u) << where << ": the banner is loaded";
        for (const auto& [button, box] : buttons)
            if (box.Overlaps(banners[0])) underBanner_.push_back(where + ": " + PathOf(button));
    }

    std::vector<std::string> outside_, bare_, underBanner_;
};

TEST_F(ScreenShapesTest, ThePortraitPlayAreaShowsWholeOnEveryWindowShape) {
    overlay_.clear();  // the shipped levels
    AdServiceOptions ads = ShortAdverts();
    std::string error;
    ASSERT_TRUE(AdFillRules::Parse("rewarded=never", ads.fill, error)) << error;  // for the notice
    for (const auto& size :
         {std::pair{540, 960}, std::pair{540, 1170}, std::pair{1000, 700}, std::pair{960, 540}}) {
        const std::string shape = std::to_string(size.first) + "x" + std::to_string(size.second);
        size_ = size;
        Boot(ads);
        Run(1.2f);  // the banner loads
        ASSERT_TRUE(Click(ScreenManager::Instance()->GetScreen<ScreenLoad>()->btnTapToPlay));
        Check(shape + " home");
        ScreenManager::Instance()->GetScreen<ScreenHome>()->OnBtnMainCampaignClick();
        Check(shape + " grid");
        GameObject* first = engine().scene().Find("Canvas/ScreenSelectLevel/Scroll/Content/Level1");
        ASSERT_TRUE(first);
        ASSERT_TRUE(Click(first->GetComponent<Button>()));
        Run(1.2f);
        ASSERT_TRUE(Flow().HasLiveLevel());
        Check(shape + " level 1");
        ASSERT_TRUE(Click(Screen().btnBrain));
        Run(0.95f);  // the notice has slid in, and closes itself at 1 s
        ASSERT_TRUE(IsOpen<PopupNotification>());
        Check(shape + " notice");
        game_.reset();
    }
    EXPECT_EQ(outside_, std::vector<std::string>{}) << "widgets beyond the play area";
    EXPECT_EQ(bare_, std::vector<std::string>{}) << "backdrops that leave the screen bare";
    EXPECT_EQ(underBanner_, std::vector<std::string>{}) << "buttons under the banner";
}

}  // namespace
}  // namespace lb::test
