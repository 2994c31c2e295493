/*
 * Arranges active children in equal cells, working everything out from the fields on each call.
 * gridSize() chooses the column and row counts; layoutChildren() turns them into a block, aligns
 * it inside the padding and places each child by its index. preferredHeight() uses the same counts
 * to size a container.
 */
#include "platform/ui/GridLayoutGroup.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace gr {

GR_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::fields(FieldVisitor& v) {
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("paddingLeft", paddingLeft);
    v("paddingRight", paddingRight);
    v("paddingTop", paddingTop);
    v("paddingBottom", paddingBottom);
    v("startAxis", startAxis);
    v("childAlignment", childAlignment);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
}

void GridLayoutGroup::gridSize(int n, float width, float height, int& cols, int& rows) const {
    int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = count;
        // Rounds up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        float w = width - float(paddingLeft + paddingRight);
        float h = height - float(paddingTop + paddingBottom);
        if (startAxis == 0) {
            // A row of k cells has only k - 1 gaps, so one spacing is added to the width: (320 +
            // 10) / (100 + 10) = 3 columns. The 0.001 keeps float rounding from losing a column
            // that fits exactly.
            cols = std::max(1, int(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            rows = (n + cols - 1) / cols;
        } else {
            rows = std::max(1, int(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
            cols = (n + rows - 1) / rows;
        }
    }
    // Both counts are at least 1 because layoutChildren() divides by them.
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
}

float GridLayoutGroup::preferredHeight(int n, float width) const {
    int cols, rows;
    gridSize(n, width, 1e9f, cols, rows);
    // gridSize() reports at least one row, so an empty grid is set back to its padding alone.
    if (n == 0) rows = 0;
    return float(paddingTop + paddingBottom) + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::layoutChildren(RectTransform& self) {
    std::vector<RectTransform*> kids;
    for (Transform* t : transform().children()) {
        GameObject& g = t->gameObject();
        if (!g.activeSelf()) continue;
        RectTransform* rt = g.getComponent<RectTransform>();
        if (!rt) rt = g.addComponent<RectTransform>();
        kids.push_back(rt);
    }
    if (kids.empty()) return;
    UiRect r = self.rect();
    int n = int(kids.size()), cols, rows;
    gridSize(n, r.width, r.height, cols, rows);
    // Limited to the cells in use, so 2 children in a 5-column grid are aligned as a block 2 wide.
    int usedCols = startAxis == 0 ? std::min(cols, n) : cols;
    int usedRows = startAxis == 0 ? rows : std::min(rows, n);
    float blockW = float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x;
    float blockH = float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y;
    float availW = r.width - float(paddingLeft + paddingRight), availH = r.height - float(paddingTop + paddingBottom);
    int a = std::clamp(childAlignment, 0, 8);
    // Splits the index into column and row: 5 gives 5 % 3 = 2 and 5 / 3 = 1, so ax = 1 and ay =
    // 0.5, middle right.
    float ax = float(a % 3) * 0.5f, ay = float(a / 3) * 0.5f;
    float x0 = float(paddingLeft) + (availW - blockW) * ax;  // from the left edge
    float y0 = float(paddingTop) + (availH - blockH) * ay;   // down from the top edge
    for (int i = 0; i < n; ++i) {
        int col = startAxis == 0 ? i % cols : i / rows;
        int row = startAxis == 0 ? i / cols : i % rows;
        float x = x0 + float(col) * (cellSize.x + spacing.x);
        float y = y0 + float(row) * (cellSize.y + spacing.y);
        RectTransform* k = kids[std::size_t(i)];
        // y runs down from the top, while anchored positions grow upwards, hence the minus. A
        // 100-high cell at y = 0 with pivot.y 0.5 lands at -50.
        Vec2 pos{x + cellSize.x * k->pivot.x, -(y + cellSize.y * (1 - k->pivot.y))};
        // Children already in place are not written again.
        if (!(k->anchorMin == Vec2{0, 1}) || !(k->anchorMax == Vec2{0, 1}) || !(k->sizeDelta == cellSize) ||
            !(k->anchoredPosition() == pos))
            k->place({0, 1}, pos, cellSize, k->pivot);
    }
}

}  // namespace gr
