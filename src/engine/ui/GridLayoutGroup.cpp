// Grids of equal cells.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Lays children out in equal cells. Calculate reports the size the grid asks for along an axis;
// Arrange takes the column and row counts for the current size and places the children along one
// axis. In a flexible grid the height follows from the current width, so the width must be settled
// first.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    constraint_ = constraint;
    count_ = std::max(1, count);
}

AxisSizes GridLayoutGroup::Calculate(int axis) const {
    const int n = static_cast<int>(Children().size());
    int cells = 1;
    if (axis == 0) {
        if (constraint_ == GridConstraint::FixedColumnCount) {
            cells = count_;
        } else if (constraint_ == GridConstraint::FixedRowCount) {
            cells = CeilDiv(n, count_);
        } else {
            // A flexible grid asks for a roughly square shape: 10 children give ceil(3.16) = 4
            // columns.
            cells = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
    } else {
        if (constraint_ == GridConstraint::FixedColumnCount) {
            cells = CeilDiv(n, count_);
        } else if (constraint_ == GridConstraint::FixedRowCount) {
            cells = count_;
        } else {
            const float width = Self() ? Self()->Size().x : 0.0f;
            // A row has one gap fewer than cells, so one spacing is added before dividing: width
            // 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps
            // rounding from losing a column that just fits.
            int columns =
                std::max(1, static_cast<int>(std::floor((width - PaddingAlong(0) + spacing_.x + 0.001f) /
                                                        (cellSize_.x + spacing_.x))));
            cells = CeilDiv(n, columns);
        }
    }
    cells = std::max(cells, 0);
    float size = PaddingAlong(axis) + cellSize_[axis] * cells + spacing_[axis] * std::max(0, cells - 1);
    return {size, size, 0};
}

glm::ivec2 GridLayoutGroup::CellCounts(int n) const {
    const glm::vec2 size = Self()->Size();
    glm::ivec2 counts(1);
    if (constraint_ == GridConstraint::FixedColumnCount) {
        counts = {count_, CeilDiv(n, count_)};
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        counts = {CeilDiv(n, count_), count_};
    } else {
        for (int axis = 0; axis < 2; ++axis) {
            const float step = cellSize_[axis] + spacing_[axis];
            counts[axis] =
                step > 0
                    ? std::max(1, static_cast<int>(std::floor(
                                      (size[axis] - PaddingAlong(axis) + spacing_[axis] + 0.001f) / step)))
                    : 1;
        }
    }
    return glm::max(counts, glm::ivec2(1));
}

void GridLayoutGroup::Arrange(int axis) {
    if (!Self()) return;
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const glm::ivec2 counts = CellCounts(n);
    const int perMain = axis_ == GridAxis::Horizontal ? counts.x : counts.y;
    // The counts are trimmed to the cells in use, so the alignment works on the filled block: 2
    // children with room for 5 columns give 2 by 1.
    glm::ivec2 actual;
    if (axis_ == GridAxis::Horizontal) {
        actual = {std::clamp(counts.x, 1, n), std::clamp(counts.y, 1, CeilDiv(n, perMain))};
    } else {
        actual = {std::clamp(counts.x, 1, CeilDiv(n, perMain)), std::clamp(counts.y, 1, n)};
    }
    const float required = actual[axis] * cellSize_[axis] + (actual[axis] - 1) * spacing_[axis];
    const float start = StartOffset(axis, required);
    // This relies on the order of the GridCorner values: the remainder selects right, the quotient
    // lower. LowerLeft is 2 and gives 0 and 1.
    const int cornerX = static_cast<int>(corner_) % 2;
    const int cornerY = static_cast<int>(corner_) / 2;
    for (int i = 0; i < n; ++i) {
        // With 3 cells per row, child 4 goes to column 1, row 1.
        int x = axis_ == GridAxis::Horizontal ? i % perMain : i / perMain;
        int y = axis_ == GridAxis::Horizontal ? i / perMain : i % perMain;
        // A right or lower start corner mirrors the index within the used cells: of 3 columns, 0
        // becomes 2.
        if (cornerX == 1) x = actual.x - 1 - x;
        if (cornerY == 1) y = actual.y - 1 - y;
        const int cell = axis == 0 ? x : y;
        Place(*children[static_cast<size_t>(i)], axis, start + (cellSize_[axis] + spacing_[axis]) * cell,
              cellSize_[axis]);
    }
}

}  // namespace engine
