/*
 * Picks the one line shown; unreadable is tested first because it makes Writable() false too.
 */
#include "progress/StorageStatus.h"

namespace QEN {

std::optional<std::string> StorageStatus::Message() const {
    if (!Readable()) return UNREADABLE_MESSAGE;
    if (!Writable()) return UNSAVED_MESSAGE;
    return std::nullopt;
}

}  // namespace QEN
