// Label: a text element, drawn in its rectangle with the text module (scripts, emoji, <color=…> tags).
#pragma once

#include <string>

#include "platform/text/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace lb {

class Label : public Graphic {
public:
    LB_OBJECT(Label, Graphic)
    static void Reflect(FieldsOf<Label>& f);

    std::string text;
    /// In canvas units; the pixel size follows the canvas's scale.
    float fontSize = 48;
    bool bold = false;
    HorizontalAlign alignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    /// Shrinks the text, down to `minFontSize`, until it fits.
    bool autoSize = false;
    float minFontSize = 20;
    float lineSpacing = 1;

    void SetText(std::string value) { text = std::move(value); }
    /// The style at a canvas scale (pixel sizes).
    TextStyle StyleAt(float scale) const;
    void Draw(RenderContext& rc, float alpha) override;
};

}  // namespace lb
