// The stand-in advert panel and banner, laid out on the 1080x1920 reference canvas (pillarboxed on wide
// screens, the panel's backdrop filling the whole screen).
#include "platform/services/AdvertViews.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FillScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {

// Builds two detached object trees, the full-screen advert panel and the banner strip, from small
// helpers that make a canvas root, add an anchored rectangle, and put a coloured image or a text
// on it. The returned view owns the root, while its other pointers refer to widgets inside that
// tree and are valid only as long as it lives. The countdown and hint start empty and the buttons
// get no handler here; both are left to the caller. The rounded sprite is only borrowed, and a
// null one gives the same layout with square corners.
constexpr Color Rgb(int hex) {
    return {float((hex >> 16) & 0xFF) / 255, float((hex >> 8) & 0xFF) / 255, float(hex & 0xFF) / 255, 1};
}

/// White, with corners 48 px round.
constexpr const char* kRoundedSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">"
    "<rect width=\"160\" height=\"160\" rx=\"48\" fill=\"#FFFFFF\"/></svg>";
// Must equal the rx of the picture above, so that the slices are cut where the corners end. On the
// 160 px picture this leaves a 64 px middle to stretch.
constexpr float kRoundedBorder = 48;

std::unique_ptr<GameObject> CanvasRoot(std::string_view name, int sortingOrder) {
    auto root = std::make_unique<GameObject>(std::string(name));
    root->ReplaceTransform(std::make_unique<RectTransform>());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->pillarbox = true;  // a wide window shows the portrait layout whole, in its middle
    return root;
}

/// A child rectangle anchored at `anchor` of its parent (pivot there too), at `position` with `size`.
GameObject* Box(GameObject* parent, std::string_view name, Vec2 position, Vec2 size,
                Vec2 anchor = {0.5f, 0.5f}) {
    auto g = std::make_unique<GameObject>(std::string(name));
    auto rt = std::make_unique<RectTransform>();
    // With both anchors at one point the size delta is the full size, and with the pivot there too
    // the position is the gap from that point: anchor {0.5, 0} at {0, 16} puts the bottom edge 16
    // units above the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    g->ReplaceTransform(std::move(rt));
    return parent->AddChild(std::move(g));
}

Image* Fill(GameObject* g, Color color, Sprite* rounded = nullptr, float cornerScale = 1) {
    auto* image = g->AddComponent<Image>();
    image->color = color;
    // The slicing fields are set only along with a sprite; without one the image stays a plain
    // rectangle of the given colour.
    if (rounded) {
        image->sprite = rounded;
        image->sliceBorder = kRoundedBorder;
        image->borderScale = cornerScale;
    }
    return image;
}

Label* Text(GameObject* parent, std::string_view name, std::string text, Vec2 position, Vec2 size,
            float fontSize, Color color, bool bold = false) {
    auto* label = Box(parent, name, position, size)->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->autoSize = true;
    // Labels lie over buttons (the "Close" text covers most of its button), so they must not catch
    // the pointer in the button's place.
    label->raycastTarget = false;
    return label;
}

}  // namespace

std::unique_ptr<Sprite> MakeRoundedSprite() {
    std::vector<std::string> errors;
    auto sprite = Sprite::FromSvg(kRoundedSvg, errors);
    // Reading front() relies on FromSvg leaving at least one message whenever it returns null.
    if (!sprite) Log::Error("Advert views: cannot draw rounded corners: ", errors.front());
    return sprite;
}

AdvertPanelView BuildAdvertPanel(std::string_view name, int sortingOrder, std::string_view kind,
                                 std::string_view placement, Sprite* rounded) {
    AdvertPanelView view;
    view.root = CanvasRoot(name, sortingOrder);
    GameObject* root = view.root.get();

    // The zero size is only a starting value: Stretch ties the backdrop to its parent, and
    // FillScreen extends it over the bars that pillarboxing leaves on a wide screen. It is added
    // before the other children because it is opaque and they have to appear on top of it.
    GameObject* backdrop = Box(root, "Backdrop", {0, 0}, {0, 0});
    static_cast<RectTransform*>(backdrop->transform())->Stretch();
    backdrop->AddComponent<FillScreen>();
    Fill(backdrop, Rgb(0x12151C));  // opaque, and a ray target: nothing below gets the pointer

    Text(root, "Title", "Advert", {0, 640}, {900, 150}, 120, Rgb(0xFFFFFF), true);
    Text(root, "Note", "Stand-in advert: no advertiser is contacted", {0, 530}, {960, 70}, 42, Rgb(0x9AA3B2));

    GameObject* card = Box(root, "Card", {0, 20}, {900, 800});
    Fill(card, Rgb(0x222836), rounded, 1)->raycastTarget = false;
    Text(card, "Kind", std::string(kind), {0, 300}, {820, 100}, 72, Rgb(0xFFD54A), true);
    if (!placement.empty())
        Text(card, "Placement", "Placement " + std::string(placement), {0, 215}, {820, 60}, 40,
             Rgb(0x9AA3B2));
    // Positions inside the card count from its centre, itself 20 units above the canvas centre, so
    // -10 lands 10 above the middle of the screen. The box spans -160 to 140 in the card, clear of
    // the placement (from 185) and the hint (up to -235).
    view.countdown = Text(card, "Countdown", "", {0, -10}, {820, 300}, 240, Rgb(0xFFFFFF), true);
    view.hint = Text(card, "Hint", "", {0, -290}, {820, 110}, 44, Rgb(0xC9D1DC));

    GameObject* close = Box(root, "Close", {0, -620}, {560, 160});
    Fill(close, Rgb(0x2ECC71), rounded, 1.6f);
    view.close = close->AddComponent<Button>();
    Text(close, "Label", "Close", {0, 0}, {500, 130}, 64, Rgb(0xFFFFFF), true);
    return view;
}

Vec2 BannerSizeInCanvas(AdBannerSize size) {
    // Three canvas units to the density-independent pixel of a 360 dp wide phone.
    switch (size) {
        // At that scale 960x150 stands for 320x50, 960x270 for 320x90 and 900x750 for 300x250; the
        // smart banner's 1080 is the full 360.
        case AdBannerSize::Banner:
            return {960, 150};
        case AdBannerSize::Large:
            return {960, 270};
        case AdBannerSize::Rectangle:
            return {900, 750};
        case AdBannerSize::Smart:
            return {1080, 150};
    }
    return {960, 150};
}

AdvertBannerView BuildAdvertBanner(std::string_view name, int sortingOrder, AdBannerSize size,
                                   AdBannerPosition position, std::string_view placement, Sprite* rounded) {
    AdvertBannerView view;
    view.root = CanvasRoot(name, sortingOrder);
    const bool top = position == AdBannerPosition::Top;
    const Vec2 extent = BannerSizeInCanvas(size);
    const bool smart = size == AdBannerSize::Smart;
    const float margin = smart ? 0 : 16;
    // The offset points inwards from the chosen edge, so its sign flips: -16 at the top, 16 at the
    // bottom, and 0 for a smart banner, which sits flush.
    GameObject* strip =
        Box(view.root.get(), "Banner", {0, top ? -margin : margin}, extent, {0.5f, top ? 1.0f : 0.0f});
    if (smart) {
        auto* rt = static_cast<RectTransform*>(strip->transform());
        // Anchoring to both sides makes the width follow the canvas. The size delta is then added
        // to the anchored span, so x must go to 0; leaving 1080 there would make the strip that
        // much wider than the canvas. The pivot set by Box still holds it to its edge.
        rt->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        rt->SetSizeDelta({0, extent.y});
    }
    Fill(strip, Rgb(0xFFF8E1), smart ? nullptr : rounded, 0.5f);
    view.banner = strip->AddComponent<Button>();

    // The "Ad" badge on the left, the text in the rest of the strip.
    const float badgeX = -extent.x / 2 + 90;
    // For a 960 wide strip the left edge is at -480 and the badge's centre at -390, so it spans
    // -445 to -335.
    GameObject* badge = Box(strip, "Badge", {badgeX, 0}, {110, 70});
    Fill(badge, Rgb(0xF5B400), rounded, 0.4f)->raycastTarget = false;
    Text(badge, "Label", "Ad", {0, 0}, {100, 60}, 42, Rgb(0x3A2A00), true);
    const float textWidth = extent.x - 240;
    // The shift of 70 and the width cut by 240 keep the text clear of the badge: at 960 the box is
    // 720 wide and spans -290 to 430, starting 45 units right of the badge and ending 50 short of
    // the strip's edge.
    Text(strip, "Title", "Advert banner (stand-in)", {70, 22}, {textWidth, 64}, 48, Rgb(0x333A45), true);
    Text(strip, "Placement",
         placement.empty() ? std::string("Tap to visit the advertiser")
                           : "Placement " + std::string(placement),
         {70, -36}, {textWidth, 48}, 34, Rgb(0x6B7280));
    return view;
}

}  // namespace lb
