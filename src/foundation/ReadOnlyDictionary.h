// ReadOnlyDictionary: a read-only view of another dictionary; every write raises "This dictionary is
// read-only".
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lb {

/// The error of every writing operation.
class NotSupportedError : public std::logic_error {
public:
    // The message is fixed, and the base class lets handlers for std::logic_error or
    // std::exception catch it.
    NotSupportedError() : std::logic_error("This dictionary is read-only") {}
};

/// Wraps a map-like container (std::map, std::unordered_map) without copying it.
template <class Map>
class ReadOnlyDictionary {
public:
    using key_type = typename Map::key_type;
    using mapped_type = typename Map::mapped_type;
    using value_type = std::pair<key_type, mapped_type>;

    // Only a reference is bound, so the container must outlive this view, and later changes to the
    // container show through it.
    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(dictionary) {}

    bool ContainsKey(const key_type& key) const { return _dictionary.find(key) != _dictionary.end(); }
    // One find serves both the test and the read. On a missing key, value keeps what the caller
    // had in it.
    bool TryGetValue(const key_type& key, mapped_type& value) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }
    /// Throws std::out_of_range for a missing key.
    const mapped_type& operator[](const key_type& key) const { return _dictionary.at(key); }
    // Returns a copy in the container's own iteration order: sorted for std::map, unspecified for
    // std::unordered_map. Later changes to the container do not reach it.
    std::vector<key_type> Keys() const {
        std::vector<key_type> keys;
        for (const auto& entry : _dictionary) keys.push_back(entry.first);
        return keys;
    }
    // Walks the container as Keys does, so equal positions in the two results belong to the same
    // entry as long as the container is not changed in between.
    std::vector<mapped_type> Values() const {
        std::vector<mapped_type> values;
        for (const auto& entry : _dictionary) values.push_back(entry.second);
        return values;
    }
    std::size_t Count() const { return _dictionary.size(); }
    // Key and value must both match; a key that is present with another value gives false.
    bool Contains(const value_type& item) const {
        auto it = _dictionary.find(item.first);
        return it != _dictionary.end() && it->second == item.second;
    }
    /// Copies the entries into `array` from `arrayIndex` on; throws std::out_of_range when they do not fit.
    void CopyTo(std::vector<value_type>& array, std::size_t arrayIndex) const {
        // The index is tested first because the subtraction is unsigned: size 5 with index 6 would
        // wrap to a huge number and seem to fit. Size 5 with index 3 leaves 2 places, so 3 entries
        // throw. Testing before the first write leaves the array unchanged on failure.
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary.size())
            throw std::out_of_range("The array is too small for the dictionary's entries");
        // Overwrites existing elements; the array is never grown.
        for (const auto& entry : _dictionary) array[arrayIndex++] = value_type(entry.first, entry.second);
    }
    bool IsReadOnly() const { return true; }
    // The container is held as const, so these iterators cannot be used to change its entries.
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

    // The writing operations throw without looking at their arguments. They are not const members,
    // so calling one on a const view already fails to compile.
    [[noreturn]] void Add(const key_type&, const mapped_type&) { throw NotSupportedError(); }
    [[noreturn]] void Add(const value_type&) { throw NotSupportedError(); }
    [[noreturn]] void Set(const key_type&, const mapped_type&) { throw NotSupportedError(); }
    [[noreturn]] bool Remove(const key_type&) { throw NotSupportedError(); }
    [[noreturn]] bool Remove(const value_type&) { throw NotSupportedError(); }
    [[noreturn]] void Clear() { throw NotSupportedError(); }

private:
    const Map& _dictionary;
};

}  // namespace lb
