#pragma once
// Bytes of the three save files (settings, player progress, hints) and back. The writer lays out each
// graph exactly as the game has always stored it: header, library 2, root object 1, then lists and
// arrays in the order first referenced, ids from one counter, enumeration values inline under the
// negative of the next id. `libraryName` exists so tests can play another build of the game.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/DefaultData.h"
#include "savefile/HintsData.h"
#include "savefile/NrbfSchema.h"
#include "savefile/PlayerData.h"

namespace QEN {

std::vector<uint8_t> Serialize(const DefaultData& data, std::string_view libraryName = NRBF_LIBRARY_NAME);
std::vector<uint8_t> Serialize(const PlayerData& data, std::string_view libraryName = NRBF_LIBRARY_NAME);
std::vector<uint8_t> Serialize(const HintsData& data, std::string_view libraryName = NRBF_LIBRARY_NAME);

// None, with the reason in `error` (when given), for anything but a well-formed stream of that record.
std::optional<DefaultData> DeserializeDefaultData(std::span<const uint8_t> bytes, std::string* error);
std::optional<PlayerData> DeserializePlayerData(std::span<const uint8_t> bytes, std::string* error);
std::optional<HintsData> DeserializeHintsData(std::span<const uint8_t> bytes, std::string* error);

// The same, chosen by record type, for generic callers such as a LoadData<T>.
template <class T>
std::optional<T> Deserialize(std::span<const uint8_t> bytes, std::string* error);
template <>
inline std::optional<DefaultData> Deserialize<DefaultData>(std::span<const uint8_t> bytes,
                                                           std::string* error) {
    return DeserializeDefaultData(bytes, error);
}
template <>
inline std::optional<PlayerData> Deserialize<PlayerData>(std::span<const uint8_t> bytes, std::string* error) {
    return DeserializePlayerData(bytes, error);
}
template <>
inline std::optional<HintsData> Deserialize<HintsData>(std::span<const uint8_t> bytes, std::string* error) {
    return DeserializeHintsData(bytes, error);
}

}  // namespace QEN
