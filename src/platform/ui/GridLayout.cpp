// Grid placement.
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {
// Lays out a grid by collecting the active children that have a RectTransform, working out columns
// and rows, then giving each child a fixed size and a position measured from the top left corner.
// Arrange can first set the grid's own height from the row count. Enabled grids are kept in this
// list, which all() exposes by reference, so enabling or disabling a grid while looping over it
// can invalidate the loop.
std::vector<GridLayout*> grids;
}

void GridLayout::Reflect(FieldsOf<GridLayout>& f) {
    f.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("paddingLeft", &GridLayout::paddingLeft)
        .Field("paddingRight", &GridLayout::paddingRight)
        .Field("paddingTop", &GridLayout::paddingTop)
        .Field("paddingBottom", &GridLayout::paddingBottom)
        .Field("columns", &GridLayout::columns)
        .Field("centerRows", &GridLayout::centerRows)
        .Field("fitHeight", &GridLayout::fitHeight);
}

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    const float width = rt ? rt->size().x - paddingLeft - paddingRight : cellSize.x;
    // A row of n cells has n - 1 gaps, so one extra gap is added to the width before dividing:
    // 1080 wide with cells of 200 and gaps of 20 gives 1100 / 220 = 5. The minimum of 1 also keeps
    // Arrange from dividing by zero.
    return std::max(1, int(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayout::Arrange() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    std::vector<RectTransform*> cells;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* c = gameObject()->child(i);
        // Inactive children take no cell, so the ones after them move up.
        if (!c->activeSelf()) continue;
        if (auto* crt = dynamic_cast<RectTransform*>(c->transform())) cells.push_back(crt);
    }
    const int cols = ColumnCount();
    // Rounds up, so 7 cells in 3 columns give (7 + 2) / 3 = 3 rows; no cells give 0 rows.
    const int rows = (int(cells.size()) + cols - 1) / cols;
    if (fitHeight) {
        const float h =
            paddingTop + paddingBottom + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
        rt->SetSize({rt->size().x, h});
    }
    const float inner = rt->size().x - paddingLeft - paddingRight;
    const float rowWidth = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
    // Centres a full row, so a last row with fewer cells still starts at the left column. A row
    // wider than the space gives a negative offset and sticks out equally on both sides.
    const float startX = paddingLeft + (centerRows ? (inner - rowWidth) / 2 : 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int col = int(i) % cols, row = int(i) / cols;
        RectTransform* c = cells[i];
        c->SetAnchors({0, 1}, {0, 1});
        c->SetPivot({0.5f, 0.5f});
        c->SetSizeDelta(cellSize);
        // Places the cell's centre, with y negative because it runs up from the top edge. With
        // cells of 200, gaps of 20 and no padding, the second row sits at -(220 + 100) = -320.
        c->SetAnchoredPosition({startX + float(col) * (cellSize.x + spacing.x) + cellSize.x / 2,
                                -(paddingTop + float(row) * (cellSize.y + spacing.y) + cellSize.y / 2)});
    }
}

void GridLayout::OnEnable() {
    grids.push_back(this);
}

void GridLayout::OnDisable() {
    std::erase(grids, this);
}

const std::vector<GridLayout*>& GridLayout::all() {
    return grids;
}

}  // namespace lb
