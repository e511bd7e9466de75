// GridLayout: places the active children of its object in a grid of equal cells, row by row from the top,
// and can grow its own height to fit them (the content of a scroll view).
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class GridLayout : public Component {
public:
    LB_OBJECT(GridLayout, Component)
    static void Reflect(FieldsOf<GridLayout>& f);

    Vec2 cellSize{200, 200};
    Vec2 spacing{20, 20};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    /// Columns; 0 fits as many as the width allows.
    int columns = 0;
    /// Centres each row horizontally inside the padding.
    bool centerRows = true;
    /// Sets its own height to what the rows need.
    bool fitHeight = false;

    /// Places the children now (the UI system calls it before every layout pass).
    void Arrange();
    int ColumnCount() const;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<GridLayout*>& all();
};

}  // namespace lb
