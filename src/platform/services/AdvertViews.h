// AdvertViews: the stand-in advert service's screens, built from the engine's UI widgets: the full-screen
// advert panel and the banner strip.
#pragma once

#include <memory>
#include <string_view>

#include "platform/math/Vector.h"

namespace lb {

class Button;
class GameObject;
class Label;
class Sprite;
enum class AdBannerSize;
enum class AdBannerPosition;

/// A white picture with rounded corners, for the views' cards and buttons (tinted and nine-sliced). Null,
/// with the reason logged, when it cannot be drawn: the views are then square.
std::unique_ptr<Sprite> MakeRoundedSprite();

struct AdvertPanelView {
    std::unique_ptr<GameObject> root;
    Label* countdown = nullptr;
    Label* hint = nullptr;
    Button* close = nullptr;
};

/// A detached full-screen panel (root `name`, its own canvas at `sortingOrder`): an opaque backdrop that
/// takes every pointer ray, the "Advert" title with a stand-in note, a card with the kind, the placement
/// (when given), the countdown and a hint, and the close button "Close". `rounded` comes from
/// MakeRoundedSprite.
AdvertPanelView BuildAdvertPanel(std::string_view name, int sortingOrder, std::string_view kind,
                                 std::string_view placement, Sprite* rounded);

struct AdvertBannerView {
    std::unique_ptr<GameObject> root;
    Button* banner = nullptr;
};

/// A detached banner (root `name`, its own canvas at `sortingOrder`): a strip at the given screen edge,
/// marked "Ad" and as a stand-in, with the placement; the strip object "Banner" is a button.
AdvertBannerView BuildAdvertBanner(std::string_view name, int sortingOrder, AdBannerSize size,
                                   AdBannerPosition position, std::string_view placement, Sprite* rounded);

/// Canvas units of a banner of `size` (the reference canvas is 1080 wide; a smart banner spans the width).
Vec2 BannerSizeInCanvas(AdBannerSize size);

}  // namespace lb
