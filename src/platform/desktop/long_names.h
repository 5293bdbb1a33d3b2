// One rule for names longer than their list: the name is cut in its middle, so that its
// start and its extension both show, the whole name is in its tooltip, and no row goes
// to a horizontal scroll bar.
#pragma once

class QAbstractItemView;

namespace tavrel::platform {

// Sets the rule on a list or a drop-down list's popup, which keep their own way of
// drawing their items. The items' tooltips are the list model's business.
void cutLongNamesInTheMiddle(QAbstractItemView* view);

} // namespace tavrel::platform
