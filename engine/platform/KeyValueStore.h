#pragma once
// KeyValueStore: a persistent store of texts, 32-bit integers and 32-bit floats by key, kept in one
// file in a directory given at construction and rewritten with FileSystem::WriteFileAtomic on every
// change. A key holds one value of one type; reading it as another type gives the fallback.
//
// The file is text, parsed strictly; lengths count bytes, so keys and texts may hold any bytes:
//   marble-kv 1 <entry count>\n
//   <type> <key length>:<key> <value>\n        once per entry, keys in byte order
// with type `s` (value `<length>:<bytes>`), `i` (decimal) or `f` (8 hex digits of the IEEE-754 bits).
// A file that does not parse is logged as an error and the store starts empty.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class KeyValueStore {
public:
    static constexpr std::string_view DEFAULT_FILE_NAME = "keyvalues.dat";

    explicit KeyValueStore(std::string directory, std::string_view fileName = DEFAULT_FILE_NAME);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    // Each returns false, with an error logged, when the file could not be written; the change is kept
    // in memory all the same and goes out with the next successful write.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool DeleteKey(std::string_view key);  // an absent key is no change and writes nothing
    bool DeleteAll();

    const std::string& FilePath() const { return path; }

private:
    using Value = std::variant<std::string, int32_t, float>;
    using Map = std::map<std::string, Value, std::less<>>;

    bool Set(std::string_view key, Value value);
    bool Save();
    static std::string Encode(const Map& values);
    static std::optional<Map> Decode(std::string_view text, std::string* error);

    std::string path;
    Map values;
};
