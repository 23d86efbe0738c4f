#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A string-keyed map that keeps its keys in the order they were first inserted, as the dictionaries
// of the PPD model and the settings are walked in that order. A key is found in constant time: a
// network printer's PPD may hold thousands of choices of one option.
template<typename Value>
class CMorvaneOrderedMap
{
public:
    using Entry = std::pair<std::string, Value>;

    const Value* find(const std::string& key) const
    {
        const auto found = mIndexByKey.find(key);
        return found == mIndexByKey.end() ? nullptr : &mEntries[found->second].second;
    }
    Value* find(const std::string& key) { return const_cast<Value*>(static_cast<const CMorvaneOrderedMap*>(this)->find(key)); }
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    // Replaces the value of a key already held (keeping its place) or appends a new key.
    void set(const std::string& key, Value value)
    {
        if (Value* held = find(key))
            *held = std::move(value);
        else
            append(key, std::move(value));
    }
    Value& operator[](const std::string& key)
    {
        if (Value* held = find(key))
            return *held;
        append(key, Value());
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
    void clear()
    {
        mEntries.clear();
        mIndexByKey.clear();
    }
    typename std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return mEntries.end(); }

private:
    void append(const std::string& key, Value value)
    {
        mIndexByKey.emplace(key, mEntries.size());
        mEntries.emplace_back(key, std::move(value));
    }

    std::vector<Entry> mEntries;
    // The place of each key in mEntries.
    std::unordered_map<std::string, size_t> mIndexByKey;
};
