#pragma once
// A key-value cache with a count limit and a total-cost limit, safe to use
// from any thread. When a store passes either limit the least recently used
// entries are dropped first. An entry whose own cost passes the cost limit is
// not kept.
#include <QHash>

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

template <class K, class V>
class MemoryCache {
public:
    MemoryCache(int countLimit, std::int64_t totalCostLimit)
        : countLimit_(countLimit), totalCostLimit_(totalCostLimit) {}
    MemoryCache(const MemoryCache&) = delete;
    MemoryCache& operator=(const MemoryCache&) = delete;

    // The value under key, marking it as recently used.
    std::optional<V> object(const K& key) {
        std::lock_guard lock(mutex_);
        auto it = index_.find(key);
        if (it == index_.end())
            return std::nullopt;
        entries_.splice(entries_.begin(), entries_, it.value());
        return it.value()->value;
    }

    // Stores value under key with the given cost, replacing any value there.
    void setObject(const K& key, V value, std::int64_t cost) {
        std::lock_guard lock(mutex_);
        removeLocked(key);
        entries_.push_front(Entry{key, std::move(value), std::max<std::int64_t>(0, cost)});
        index_.insert(key, entries_.begin());
        totalCost_ += entries_.front().cost;
        while (!entries_.empty()
               && ((countLimit_ > 0 && static_cast<int>(entries_.size()) > countLimit_)
                   || (totalCostLimit_ > 0 && totalCost_ > totalCostLimit_))) {
            removeLocked(entries_.back().key);
        }
    }

    void removeObject(const K& key) {
        std::lock_guard lock(mutex_);
        removeLocked(key);
    }

    void removeAllObjects() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        index_.clear();
        totalCost_ = 0;
    }

    int count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(entries_.size());
    }
    std::int64_t totalCost() const {
        std::lock_guard lock(mutex_);
        return totalCost_;
    }
    int countLimit() const { return countLimit_; }
    std::int64_t totalCostLimit() const { return totalCostLimit_; }

private:
    struct Entry {
        K key;
        V value;
        std::int64_t cost;
    };

    void removeLocked(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return;
        totalCost_ -= it.value()->cost;
        entries_.erase(it.value());
        index_.erase(it);
    }

    const int countLimit_;
    const std::int64_t totalCostLimit_;
    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    QHash<K, typename std::list<Entry>::iterator> index_;
    std::int64_t totalCost_ = 0;
};
