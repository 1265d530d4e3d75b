// GridLayoutGroup: children in cells of one size, filled row by row (or column by column) from a
// start corner, with spacing; the number of columns or rows may be fixed, or follow from the size.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    GridCorner StartCorner() const { return corner_; }
    void SetStartCorner(GridCorner corner) { corner_ = corner; }
    GridAxis StartAxis() const { return axis_; }
    void SetStartAxis(GridAxis axis) { axis_ = axis; }
    GridConstraint Constraint() const { return constraint_; }
    // Counts below 1 count as 1.
    void SetConstraint(GridConstraint constraint, int count = 2);
    int ConstraintCount() const { return count_; }

    AxisSizes Calculate(int axis) const override;
    void Arrange(int axis) override;

private:
    // Columns and rows the grid uses for its current size and child count.
    glm::ivec2 CellCounts(int children) const;

    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    GridCorner corner_ = GridCorner::UpperLeft;
    GridAxis axis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int count_ = 2;
};

}  // namespace engine
