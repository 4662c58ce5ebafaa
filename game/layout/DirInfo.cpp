/*
 * Fits a grid's configured row and column counts to the number of records by rounding up in
 * integers: 7 records in 3 columns need 3 rows.
 */
#include "game/layout/DirInfo.h"

#include <algorithm>

namespace ListView {

void DirInfo::GetLineLieCount(int n, int& rows, int& columns) const {
    if (n < 3) return;
    if (priorityDir == ViewDir::Vertical) {
        if (rows <= 0) return;
        columns = (n + rows - 1) / rows;
        rows = std::min(rows, n);
    } else if (priorityDir == ViewDir::Horizontal) {
        if (columns <= 0) return;
        columns = std::min(columns, n);
        rows = (n + columns - 1) / columns;
    }
}

} // namespace ListView
