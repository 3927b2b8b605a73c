#pragma once
// NetList<T>: a growable list that keeps the three numbers a save file carries for every list: the
// storage length (`Capacity`), the entries in use (`Count`) and a modification counter (`Version`).
// Invariants: 0 <= Count <= Capacity; slots from Count on hold T{}; a new list has capacity 0.
// Growth is 0 -> 4 -> 8 -> 16 ..., doubling when Add or Insert finds the storage full, and every
// modifying call adds 1 to Version (an indexer write even when the value does not change), so the
// bytes written for a list match those .NET's BinaryFormatter writes for the same history.
#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace QEN {

template <class T>
class NetList {
public:
    static constexpr int32_t DEFAULT_CAPACITY = 4;

    NetList() = default;

    // A list as read from a file: `storage.size()` is its capacity; counting goes on from `version`.
    // Requires size <= storage.size(); slots past `size` are reset to T{}.
    static NetList FromStorage(std::vector<T> storage, int32_t size, int32_t version) {
        assert(size >= 0 && static_cast<size_t>(size) <= storage.size());
        NetList list;
        list.items = std::move(storage);
        list.size = size;
        list.version = version;
        for (size_t i = static_cast<size_t>(size); i < list.items.size(); ++i)
            list.items[i] = T{};
        return list;
    }

    int32_t Count() const { return size; }
    int32_t Capacity() const { return static_cast<int32_t>(items.size()); }
    int32_t Version() const { return version; }

    // Indices are trusted (0 <= index < Count); an index out of range reads T{} and writes nothing.
    T operator[](int32_t index) const {
        assert(InRange(index));
        return InRange(index) ? items[static_cast<size_t>(index)] : T{};
    }
    void Set(int32_t index, T value) {
        assert(InRange(index));
        if (!InRange(index)) return;
        items[static_cast<size_t>(index)] = value;
        Touch();
    }

    void Add(T value) {
        if (size == Capacity()) Grow();
        items[static_cast<size_t>(size)] = value;
        ++size;
        Touch();
    }

    // index may equal Count (append).
    void Insert(int32_t index, T value) {
        assert(index >= 0 && index <= size);
        if (index < 0 || index > size) return;
        if (size == Capacity()) Grow();
        for (int32_t i = size; i > index; --i)
            items[static_cast<size_t>(i)] = items[static_cast<size_t>(i - 1)];
        items[static_cast<size_t>(index)] = value;
        ++size;
        Touch();
    }

    void RemoveAt(int32_t index) {
        assert(InRange(index));
        if (!InRange(index)) return;
        --size;
        for (int32_t i = index; i < size; ++i)
            items[static_cast<size_t>(i)] = items[static_cast<size_t>(i + 1)];
        items[static_cast<size_t>(size)] = T{};
        Touch();
    }

    // Keeps the capacity; counts as a modification even on an empty list.
    void Clear() {
        for (int32_t i = 0; i < size; ++i)
            items[static_cast<size_t>(i)] = T{};
        size = 0;
        Touch();
    }

    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + size; }

    // The whole storage, Capacity entries, as written to a file.
    std::span<const T> Storage() const { return items; }

    bool operator==(const NetList&) const = default;

private:
    bool InRange(int32_t index) const { return index >= 0 && index < size; }
    void Grow() { items.resize(items.empty() ? DEFAULT_CAPACITY : items.size() * 2, T{}); }
    // The counter wraps like the 32-bit counter it mirrors.
    void Touch() { version = static_cast<int32_t>(static_cast<uint32_t>(version) + 1u); }

    std::vector<T> items;
    int32_t size = 0;
    int32_t version = 0;
};

}  // namespace QEN
