// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/Ordering.h"

#include "list/Columns.h"
#include "list/NaturalOrder.h"
#include "list/PathParts.h"
#include "platform/TextCompare.h"
#include "platform/TextSortKeys.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

template <typename T> int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The file name of a path, GetNamePart(path, 1), as a view into the path: a sort compares
// names some two million times for 100,000 rows, and copies would cost a quarter of it.
QString NameOf(const QString& path) {
    const qsizetype start = FindLastSlash(path) + 1;
    return QString::fromRawData(path.constData() + start, path.size() - start);
}

// The rows in the order of their texts' sort keys, ties in their present order. Names and
// paths come from the entries, the proposed name and the target folder from the row texts.
void OrderByText(const FileList& list, const SortParams& params, std::vector<int>& order) {
    const bool fromEntry = params.key == COL_CURRENT || params.key == COL_PATH;
    TextSortKeys keys;
    size_t totalLength = 0;
    for (int row = 0; row < list.RowCount(); ++row)
        totalLength += static_cast<size_t>(fromEntry ? list.ItemData(row)->path.size()
                                                     : list.Text(row, params.key).size());
    keys.Reserve(order.size(), totalLength);
    for (int row = 0; row < list.RowCount(); ++row) {
        if (!fromEntry) {
            keys.Add(list.Text(row, params.key));
            continue;
        }
        const QString& path = list.ItemData(row)->path;
        keys.Add(params.key == COL_PATH ? QStringView(path) : QStringView(NameOf(path)));
    }
    const int direction = params.direction;
    std::stable_sort(order.begin(), order.end(), [&keys, direction](int a, int b) {
        return keys.Compare(static_cast<size_t>(a), static_cast<size_t>(b)) * direction < 0;
    });
}

// The rows in the natural order of their current names, ties in their present order (only
// equal names tie). Each name is read into its key once.
void OrderByNaturalName(const FileList& list, const SortParams& params, std::vector<int>& order) {
    NaturalSortKeys keys;
    size_t totalLength = 0;
    for (int row = 0; row < list.RowCount(); ++row)
        totalLength += static_cast<size_t>(list.ItemData(row)->path.size());
    keys.Reserve(order.size(), totalLength);
    for (int row = 0; row < list.RowCount(); ++row)
        keys.Add(NameOf(list.ItemData(row)->path));
    const int direction = params.direction;
    std::stable_sort(order.begin(), order.end(), [&keys, direction](int a, int b) {
        return keys.Compare(static_cast<size_t>(a), static_cast<size_t>(b)) * direction < 0;
    });
}

// The rows in the order of a size or time read from each entry, ties in their present order;
// rows whose values were never read follow the others in their present order, whatever the
// direction, since they have no value to be placed by.
template <typename Value, typename Read>
void OrderByValue(const FileList& list, const SortParams& params, std::vector<int>& order,
                  Read read) {
    std::vector<std::pair<Value, int>> keyed;
    std::vector<int> unread;
    keyed.reserve(order.size());
    for (int row = 0; row < list.RowCount(); ++row) {
        const FileEntry& entry = *list.ItemData(row);
        if (entry.sizeAndTimesRead)
            keyed.emplace_back(read(entry), row);
        else
            unread.push_back(row);
    }
    if (params.direction < 0)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t position = 0; position < keyed.size(); ++position)
        order[position] = keyed[position].second;
    std::copy(unread.begin(), unread.end(),
              order.begin() + static_cast<std::ptrdiff_t>(keyed.size()));
}

// Blocks of adjacent selected rows, top to bottom, as (first, last).
std::vector<std::pair<int, int>> SelectedBlocks(const FileList& list) {
    std::vector<std::pair<int, int>> blocks;
    for (int row : list.SelectedRows()) {
        if (!blocks.empty() && blocks.back().second + 1 == row)
            blocks.back().second = row;
        else
            blocks.emplace_back(row, row);
    }
    return blocks;
}

} // namespace

const std::vector<SortOrder>& SortOrders() {
    static const std::vector<SortOrder> orders = {
        {{1, COL_CURRENT}, QStringLiteral("name")},
        {{-1, COL_CURRENT}, QStringLiteral("name-desc")},
        {{1, COL_PATH}, QStringLiteral("path")},
        {{-1, COL_PATH}, QStringLiteral("path-desc")},
        {{1, COL_SIZE}, QStringLiteral("size")},
        {{-1, COL_SIZE}, QStringLiteral("size-desc")},
        {{1, COL_MODIFIED}, QStringLiteral("modified")},
        {{-1, COL_MODIFIED}, QStringLiteral("modified-desc")},
        {{1, COL_CREATED}, QStringLiteral("created")},
        {{-1, COL_CREATED}, QStringLiteral("created-desc")},
        {{1, COL_CURRENT, true}, QStringLiteral("natural")},
        {{-1, COL_CURRENT, true}, QStringLiteral("natural-desc")},
    };
    return orders;
}

bool SortParamsForChoice(int choice, SortParams& params) {
    const std::vector<SortOrder>& orders = SortOrders();
    if (choice < 0 || choice >= static_cast<int>(orders.size()))
        return false;
    params = orders[static_cast<size_t>(choice)].params;
    return true;
}

bool SortParamsForName(const QString& name, SortParams& params) {
    for (const SortOrder& order : SortOrders()) {
        if (order.name == name) {
            params = order.params;
            return true;
        }
    }
    return false;
}

int CompareRows(const FileEntry& first, const FileEntry& second, const SortParams& params) {
    // An entry without read values goes after those with them in either direction.
    if (IsSizeOrTimeColumn(params.key) && first.sizeAndTimesRead != second.sizeAndTimesRead)
        return first.sizeAndTimesRead ? -1 : 1;
    if (IsSizeOrTimeColumn(params.key) && !first.sizeAndTimesRead)
        return 0;
    int result = 0;
    switch (params.key) {
    case COL_CURRENT:
        result = params.natural ? CompareNatural(NameOf(first.path), NameOf(second.path))
                                : CompareText(NameOf(first.path), NameOf(second.path));
        break;
    case COL_PATH:
        result = CompareText(first.path, second.path);
        break;
    case COL_SIZE:
        result = CompareValues(first.size, second.size);
        break;
    case COL_MODIFIED:
        result = CompareValues(first.lastWriteTime, second.lastWriteTime);
        break;
    case COL_CREATED:
        result = CompareValues(first.creationTime, second.creationTime);
        break;
    default:
        break;
    }
    return result * params.direction;
}

void SortRowsBy(FileList& list, const SortParams& params) {
    if (list.RowCount() < 2)
        return;
    // Keys are read once per row; the sort then compares keys, not entries, so a million rows
    // cost a million key reads and no collator call per comparison.
    std::vector<int> order(static_cast<size_t>(list.RowCount()));
    std::iota(order.begin(), order.end(), 0);
    switch (params.natural && params.key == COL_CURRENT ? -1 : params.key) {
    case -1:
        OrderByNaturalName(list, params, order);
        break;
    case COL_CURRENT:
    case COL_NEW:
    case COL_FOLDER:
    case COL_PATH:
        OrderByText(list, params, order);
        break;
    case COL_SIZE:
        OrderByValue<std::uint64_t>(list, params, order,
                                    [](const FileEntry& entry) { return entry.size; });
        break;
    case COL_MODIFIED:
        OrderByValue<FileTicks>(list, params, order,
                                [](const FileEntry& entry) { return entry.lastWriteTime; });
        break;
    case COL_CREATED:
        OrderByValue<FileTicks>(list, params, order,
                                [](const FileEntry& entry) { return entry.creationTime; });
        break;
    default:
        break;
    }
    FileList::Batch batch(list);
    list.ReorderRows(order);
}

bool MoveSelectedRowsUp(FileList& list) {
    const std::vector<std::pair<int, int>> blocks = SelectedBlocks(list);
    if (blocks.empty() || blocks.front().first == 0)
        return false;
    // order[i] is the row that comes to index i: each block rises by one and the row above
    // it comes to the block's last place.
    std::vector<int> order(static_cast<size_t>(list.RowCount()));
    std::iota(order.begin(), order.end(), 0);
    for (const auto& [first, last] : blocks)
        std::rotate(order.begin() + (first - 1), order.begin() + first, order.begin() + last + 1);
    FileList::Batch batch(list);
    list.ReorderRows(order);
    list.EnsureVisible(blocks.back().second - 1);
    return true;
}

bool MoveSelectedRowsDown(FileList& list) {
    const std::vector<std::pair<int, int>> blocks = SelectedBlocks(list);
    if (blocks.empty() || blocks.back().second == list.RowCount() - 1)
        return false;
    std::vector<int> order(static_cast<size_t>(list.RowCount()));
    std::iota(order.begin(), order.end(), 0);
    for (const auto& [first, last] : blocks)
        std::rotate(order.begin() + first, order.begin() + last + 1, order.begin() + last + 2);
    FileList::Batch batch(list);
    list.ReorderRows(order);
    // Rows are moved from the bottom up: the last one moved is the top row of the top block.
    list.EnsureVisible(blocks.front().first + 1);
    return true;
}

bool MoveSelectedRowsTo(FileList& list, int before) {
    const int count = list.RowCount();
    before = std::clamp(before, 0, count);
    const std::vector<int> selected = list.SelectedRows();
    if (selected.empty())
        return false;
    std::vector<char> isSelected(static_cast<size_t>(count), 0);
    for (const int row : selected)
        isSelected[static_cast<size_t>(row)] = 1;
    // order[i] is the row that comes to index i: the rows left above the place, the selected
    // rows in their order, then the rest.
    std::vector<int> order;
    order.reserve(static_cast<size_t>(count));
    for (int row = 0; row < before; ++row)
        if (!isSelected[static_cast<size_t>(row)])
            order.push_back(row);
    order.insert(order.end(), selected.begin(), selected.end());
    const int lastMoved = static_cast<int>(order.size()) - 1;
    for (int row = before; row < count; ++row)
        if (!isSelected[static_cast<size_t>(row)])
            order.push_back(row);
    bool moved = false;
    for (size_t position = 0; position < order.size() && !moved; ++position)
        moved = order[position] != static_cast<int>(position);
    if (!moved)
        return false;
    FileList::Batch batch(list);
    list.ReorderRows(order);
    list.EnsureVisible(lastMoved);
    return true;
}
