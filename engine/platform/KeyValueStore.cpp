/*
 * Keeps typed values in a map in memory and mirrors the whole map to one text file. The
 * constructor loads the file through Decode, and the getters answer from the map alone. Setters
 * and deletions change the map first and then call Save, which encodes every entry and hands the
 * text to FileSystem::WriteFileAtomic. Encode and Decode must agree byte for byte, because Decode
 * rejects the whole file at the first deviation.
 */
#include "engine/platform/KeyValueStore.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/FileSystem.h"

namespace {
// std::bit_cast is missing from some standard libraries we build with (the browser's).
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

constexpr std::string_view MAGIC = "marble-kv";
constexpr int FORMAT_VERSION = 1;

// A strict cursor over the file text; every Read returns false at the first mismatch.
struct TextCursor {
    std::string_view text;
    size_t pos = 0;

    bool Literal(std::string_view expected) {
        // substr stops at the end of the text, so a truncated file simply compares unequal. On a
        // mismatch pos stays put, which lets Decode report where it failed.
        if (text.substr(pos, expected.size()) != expected) return false;
        pos += expected.size();
        return true;
    }
    template <class Int>
    bool Number(Int* out, int base = 10) {
        const char* first = text.data() + pos;
        const char* last = text.data() + text.size();
        // The end is tested first so that *first is never read past the text. A minus stays
        // allowed in decimal, for stored values such as -5.
        if (first == last || *first == '+' || (base == 16 && *first == '-')) return false;
        const auto [end, ec] = std::from_chars(first, last, *out, base);
        // Also catches numbers too large for the type, such as 2147483648 for an int32_t.
        if (ec != std::errc()) return false;
        pos += static_cast<size_t>(end - first);
        return true;
    }
    // <length>:<bytes>
    bool Counted(std::string_view* out) {
        size_t length = 0;
        // The length is checked against what is left after the colon. Taking bytes by count lets
        // keys and texts contain spaces, colons and line breaks without escaping. The result is a
        // view into the text and must not outlive it.
        if (!Number(&length) || !Literal(":") || length > text.size() - pos) return false;
        *out = text.substr(pos, length);
        pos += length;
        return true;
    }
};

void AppendCounted(std::string* out, std::string_view bytes) {
    *out += std::to_string(bytes.size());
    *out += ':';
    *out += bytes;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string directory, std::string_view fileName)
    : path(std::move(directory) + "/" + std::string(fileName)) {
    // A store that was never saved is normal, so it starts empty without a log entry.
    if (!FileSystem::Exists(path)) return;
    std::vector<uint8_t> bytes;
    std::string error;
    if (FileSystem::ReadFile(path, &bytes, &error)) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (std::optional<Map> decoded = Decode(text, &error)) {
            values = std::move(*decoded);
            return;
        }
    }
    // Both a failed read and a failed decode end here with an empty map. The next save replaces
    // the file, and WriteFileAtomic keeps the rejected one as its backup until a later save.
    Log::Error("Key-value store unreadable, starting empty: " + error);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
    return std::get<std::string>(it->second);
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) const {
    const auto it = values.find(key);
    // A value of another type counts as absent and is never converted: an entry stored by SetFloat
    // gives the fallback here.
    if (it == values.end() || !std::holds_alternative<int32_t>(it->second)) return fallback;
    return std::get<int32_t>(it->second);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}
bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    return Set(key, value);
}
bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Set(key, value);
}

bool KeyValueStore::Set(std::string_view key, Value value) {
    const auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // The result tells only whether the file was written. The map keeps the new value even on
    // failure, so a later successful save includes it.
    return Save();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    // Nothing changed, so there is nothing to write.
    if (it == values.end()) return true;
    values.erase(it);
    return Save();
}

bool KeyValueStore::DeleteAll() {
    values.clear();
    // The file is not removed but rewritten with a count of 0.
    return Save();
}

bool KeyValueStore::Save() {
    const std::string text = Encode(values);
    std::string error;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (FileSystem::WriteFileAtomic(path, bytes, &error)) return true;
    Log::Error("Key-value store not saved: " + error);
    return false;
}

// A store holding the integer 5 under hp becomes the header line "marble-kv 1 1" and the entry
// line "i 2:hp 5". Strings are counted like keys, so Al under name gives "s 4:name 2:Al".
std::string KeyValueStore::Encode(const Map& values) {
    std::string out;
    out += MAGIC;
    out += ' ' + std::to_string(FORMAT_VERSION) + ' ' + std::to_string(values.size()) + '\n';
    for (const auto& [key, value] : values) {
        const char type = std::holds_alternative<std::string>(value) ? 's'
                          : std::holds_alternative<int32_t>(value)   ? 'i'
                                                                     : 'f';
        out += type;
        out += ' ';
        AppendCounted(&out, key);
        out += ' ';
        if (type == 's') {
            AppendCounted(&out, std::get<std::string>(value));
        } else if (type == 'i') {
            out += std::to_string(std::get<int32_t>(value));
        } else {
            // Eight digits and the terminator. Storing the bits instead of a decimal text brings
            // back exactly the same float; 1.0 is written as 3f800000.
            char hex[9];
            std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(FloatBits(std::get<float>(value))));
            out += hex;
        }
        out += '\n';
    }
    return out;
}

std::optional<KeyValueStore::Map> KeyValueStore::Decode(std::string_view text, std::string* error) {
    TextCursor in{text};
    // Reports the position where the cursor stopped. Unlike in the FileSystem functions, error
    // must not be null.
    auto fail = [&](const std::string& reason) {
        *error = "byte " + std::to_string(in.pos) + ": " + reason;
        return std::nullopt;
    };
    int version = 0;
    size_t count = 0;
    if (!in.Literal(MAGIC) || !in.Literal(" ")) return fail("not a key-value file");
    // Only an exact match is accepted, so raising FORMAT_VERSION makes existing files unreadable
    // unless Decode also learns to read the old number.
    if (!in.Number(&version) || version != FORMAT_VERSION) return fail("unsupported format version");
    // Each entry takes at least 7 bytes, which bounds the count before anything is allocated.
    if (!in.Literal(" ") || !in.Number(&count) || !in.Literal("\n") || count > text.size() / 7)
        return fail("bad entry count");
    Map values;
    for (size_t i = 0; i < count; ++i) {
        std::string_view type, key;
        // At the end of the text this yields an empty view, so a file with fewer entries than its
        // count fails here.
        if (type = text.substr(in.pos, 1); type != "s" && type != "i" && type != "f")
            return fail("bad entry type");
        ++in.pos;
        if (!in.Literal(" ") || !in.Counted(&key) || !in.Literal(" ")) return fail("bad key");
        Value value;
        if (type == "s") {
            std::string_view textValue;
            if (!in.Counted(&textValue)) return fail("bad text value");
            value = std::string(textValue);
        } else if (type == "i") {
            int32_t number = 0;
            if (!in.Number(&number)) return fail("bad integer value");
            value = number;
        } else {
            const size_t start = in.pos;
            uint32_t bits = 0;
            // Number would also accept fewer or more digits, so the width is checked separately to
            // match what Encode writes.
            if (!in.Number(&bits, 16) || in.pos - start != 8) return fail("bad float value");
            value = BitsFloat(bits);
        }
        if (!in.Literal("\n")) return fail("entry does not end with a line break");
        // emplace does not overwrite, so a second entry with the same key is detected and rejects
        // the file.
        if (!values.emplace(std::string(key), std::move(value)).second) return fail("key repeated");
    }
    if (in.pos != text.size()) return fail("bytes after the last entry");
    return values;
}
