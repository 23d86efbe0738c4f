#pragma once

#include <string>
#include <utility>
#include <vector>

// A small string-keyed map that keeps its keys in the order they were first inserted, as the
// dictionaries of the PPD model and the settings are walked in that order.
template<typename Value>
class CMorvaneOrderedMap
{
public:
    using Entry = std::pair<std::string, Value>;

    const Value* find(const std::string& key) const
    {
        for (const Entry& entry : mEntries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    Value* find(const std::string& key) { return const_cast<Value*>(static_cast<const CMorvaneOrderedMap*>(this)->find(key)); }
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    // Replaces the value of a key already held (keeping its place) or appends a new key.
    void set(const std::string& key, Value value)
    {
        if (Value* held = find(key))
            *held = std::move(value);
        else
            mEntries.emplace_back(key, std::move(value));
    }
    Value& operator[](const std::string& key)
    {
        if (Value* held = find(key))
            return *held;
        mEntries.emplace_back(key, Value());
        return mEntries.back().second;
    }

    std::vector<std::string> keys() const
    {
        std::vector<std::string> result;
        result.reserve(mEntries.size());
        for (const Entry& entry : mEntries)
            result.push_back(entry.first);
        return result;
    }
    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    void clear() { mEntries.clear(); }
    typename std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return mEntries.end(); }

private:
    std::vector<Entry> mEntries;
};
