#pragma once
// Lays the active children out in a grid of equal cells, row by row from the
// top left (startAxis 1: column by column), inside the padding. The number of
// columns fits the width (constraint 0), or is constraintCount (1), or the rows
// are (2). childAlignment places the block of cells when it is smaller than the
// rectangle: 0 upper left, 1 upper centre, 2 upper right, 3-5 middle, 6-8 lower.
// Children get anchors at the top left and the cell's size and position.
#include "platform/Component.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public Component, public IUiLayoutHook {
    GR_COMPONENT(GridLayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int startAxis = 0;
    int childAlignment = 0;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void fields(FieldVisitor& v) override;
    void layoutChildren(RectTransform& self) override;

    // Columns and rows for n cells in a rectangle of this width and height.
    void gridSize(int n, float width, float height, int& cols, int& rows) const;
    // Height the cells need (padding included), for sizing a scroll content.
    float preferredHeight(int n, float width) const;
};

}  // namespace gr
