// The frame-time overlay.
#include "ui/DisplayFps.h"

#include <cstdio>

#include "platform/render/RenderContext.h"
#include "platform/scene/FieldCodec.h"
#include "platform/text/TextStyle.h"
#include "platform/time/Clock.h"

namespace lb {

// Averages the unscaled frame time in Update and draws it as text in OnOverlay; Awake disables the
// component, so it must be enabled from outside.
void DisplayFps::Reflect(FieldsOf<DisplayFps>&) {}

void DisplayFps::Awake() {
    SetEnabled(false);
}

void DisplayFps::Update() {
    // Moves a tenth of the way to the newest frame time: from 0, frames of 20 ms give 2 ms, then
    // 3.8 ms.
    deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string DisplayFps::Text() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", double(deltaTime) * 1000.0,
                  1.0 / double(deltaTime));
    return text;
}

void DisplayFps::OnOverlay(RenderContext& rc) {
    const int w = int(rc.screenSize().x), h = int(rc.screenSize().y) * 2 / 100;
    // Integer division leaves no font size on a screen under 50 pixels high.
    if (h <= 0) return;
    TextStyle style;
    style.fontSize = h;
    style.color = {0, 0, 0.5f, 1};
    style.align = HorizontalAlign::Left;
    style.verticalAlign = VerticalAlign::Top;
    rc.DrawText(Text(), style, Vec2{0, 0}, Vec2{float(w), float(h)});
}

}  // namespace lb
