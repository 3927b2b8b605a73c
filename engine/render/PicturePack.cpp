/*
 * Writes many pictures into one file and serves them back straight from the mapped bytes. Write
 * lays out a table of names and fixed fields, then the pixels in the same order. Open walks that
 * table through Reader and fills index with views that point into the mapping, so no pixels are
 * copied. Find looks in index, and what it returns lasts only until Close, which Open and the
 * destructor also call.
 */
#include "engine/render/PicturePack.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr char MAGIC[4] = {'M', 'P', 'A', 'K'};
constexpr uint32_t VERSION = 1;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads little-endian fields, failing once anything would run past the end.
struct Reader {
    const uint8_t* p;
    size_t size;
    size_t at = 0;
    bool ok = true;
    // After one failure ok stays false and each later call gives 0, so a caller can read several
    // fields and test ok once.
    uint64_t Get(int bytes) {
        if (!ok || size - at < static_cast<size_t>(bytes)) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(p[at + i]) << (8 * i);
        at += static_cast<size_t>(bytes);
        return v;
    }
};
}  // namespace

PicturePack::~PicturePack() {
    Close();
}

void PicturePack::Close() {
    file.Close();
    data = nullptr;
    length = 0;
    index.clear();
}

std::string PicturePack::Key(const std::string& name, int width, int height) {
    return name + '@' + std::to_string(width) + 'x' + std::to_string(height);
}

bool PicturePack::Write(const std::string& path, const std::vector<Picture>& pictures, std::string* error) {
    std::vector<uint8_t> head(MAGIC, MAGIC + 4);
    PutU32(head, VERSION);
    PutU32(head, static_cast<uint32_t>(pictures.size()));
    size_t headSize = head.size();
    // Pixel offsets count from the start of the file, so the table's full size is needed before
    // its first entry is written. One picture named sun gives 12 + 4 + 3 + 20 + 8 = 47, the offset
    // of its pixels. This sum must match the fields put below.
    for (const Picture& p : pictures)
        headSize += 4 + p.name.size() + 4 * 5 + 8;
    uint64_t offset = headSize;
    for (const Picture& p : pictures) {
        PutU32(head, static_cast<uint32_t>(p.name.size()));
        head.insert(head.end(), p.name.begin(), p.name.end());
        PutU32(head, static_cast<uint32_t>(p.askedWidth));
        PutU32(head, static_cast<uint32_t>(p.askedHeight));
        PutU32(head, static_cast<uint32_t>(p.width));
        PutU32(head, static_cast<uint32_t>(p.height));
        PutU32(head, p.opaque ? 1 : 0);
        PutU64(head, offset);
        offset += p.bgra.size();
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    for (const Picture& p : pictures)
        ok = ok && std::fwrite(p.bgra.data(), 1, p.bgra.size(), f) == p.bgra.size();
    // fclose comes first so that the file is closed even after a failed write; its own result
    // counts because buffered bytes may only now fail to be written.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) *error = "cannot write " + path;
    return ok;
}

bool PicturePack::Open(const std::string& path, std::string* error) {
    Close();
    if (!file.Open(path)) {
        *error = "cannot open " + path;
        return false;
    }
    data = file.Data();
    length = file.Size();

    Reader r{data, length};
    const bool magic = length >= 4 && std::memcmp(data, MAGIC, 4) == 0;
    r.at = 4;
    const uint64_t version = r.Get(4);
    const uint64_t count = r.Get(4);
    if (!magic || !r.ok || version != VERSION) {
        *error = path + " is not a picture pack of this version";
        Close();
        return false;
    }
    for (uint64_t i = 0; i < count && r.ok; ++i) {
        const uint64_t nameLength = r.Get(4);
        if (!r.ok || nameLength > length - r.at) break;
        std::string name(reinterpret_cast<const char*>(data + r.at), nameLength);
        r.at += nameLength;
        const int askedWidth = static_cast<int>(r.Get(4));
        const int askedHeight = static_cast<int>(r.Get(4));
        View v;
        v.width = static_cast<int>(r.Get(4));
        v.height = static_cast<int>(r.Get(4));
        v.opaque = r.Get(4) != 0;
        const uint64_t offset = r.Get(8);
        const uint64_t bytes = static_cast<uint64_t>(v.width) * static_cast<uint64_t>(v.height) * 4;
        // The offset is compared before the subtraction, which would otherwise wrap. The product
        // above means nothing for a negative size, but such sizes are refused here; the largest
        // accepted picture takes 4096 x 4096 x 4 = 67108864 bytes.
        if (!r.ok || v.width <= 0 || v.height <= 0 || v.width > 4096 || v.height > 4096 || offset > length ||
            bytes > length - offset) {
            r.ok = false;
            break;
        }
        v.bgra = data + offset;
        // A second entry with the same name and asked size replaces the first.
        index[Key(name, askedWidth, askedHeight)] = v;
    }
    if (!r.ok) {
        *error = path + " is damaged";
        Close();
        return false;
    }
    return true;
}

// A view whose pixels lie outside the current mapping is ignored. The index entry stays, so Find
// still returns the picture afterwards.
void PicturePack::Release(const View& view) const {
    if (!data || view.bgra < data || view.bgra >= data + length) return;
    file.Discard(view.bgra, static_cast<size_t>(view.width) * static_cast<size_t>(view.height) * 4);
}

const PicturePack::View* PicturePack::Find(const std::string& name, int askedWidth, int askedHeight) const {
    if (index.empty()) return nullptr;
    auto it = index.find(Key(name, askedWidth, askedHeight));
    return it == index.end() ? nullptr : &it->second;
}
