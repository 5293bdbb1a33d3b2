// The words for the order the user sets by hand, moving files in the preview: how to set
// it, and that it was dropped because the files changed.
#pragma once

#include <QString>

namespace tavrel::texts {

// Where the order is set, for the order menu's entry while no manual order is in force.
QString manualOrderHint();
// The list went back to the order it had: the files changed under the manual order.
QString manualOrderDropped();
// The preview's Inicia found the manual order dropped: the batch does not run.
QString manualOrderDroppedBeforeBatch();

} // namespace tavrel::texts
