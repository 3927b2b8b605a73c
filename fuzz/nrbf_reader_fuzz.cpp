// Feeds arbitrary bytes to the save-file reader as each of the three records. Besides crashes, hangs and
// sanitizer reports it traps when an accepted stream does not survive a write and a second read
// unchanged: what the reader accepts, the writer must be able to reproduce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "savefile/SaveFileCodec.h"

namespace {

template <class T>
void Check(std::span<const uint8_t> bytes) {
    std::string error;
    const std::optional<T> first = QEN::Deserialize<T>(bytes, &error);
    if (!first) {
        if (error.empty()) std::abort();  // every rejection carries a reason
        return;
    }
    const std::vector<uint8_t> written = QEN::Serialize(*first);
    const std::optional<T> second = QEN::Deserialize<T>(written, &error);
    if (!second || !(*second == *first) || QEN::Serialize(*second) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Check<QEN::DefaultData>(bytes);
    Check<QEN::PlayerData>(bytes);
    Check<QEN::HintsData>(bytes);
    return 0;
}
