#pragma once

#include "store/shownlist.h"

class ItemListModel;
class QTableView;

// The item list as it stands on screen: columns in the header's order with
// their widths, hidden state and the model's captions, the model's items in
// display order and the rows the collector selected.
ShownList shownListOf(const QTableView& view, const ItemListModel& model);
