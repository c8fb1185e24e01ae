#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

namespace quillmoor {

// A map that keeps its entries in the order they were added, as the save file and the record's
// JSON form list them. Entries are never removed, and references to values stay valid while
// entries are added (a level's memory may be held while another level is added). Lookups go
// through a hash index, so reading a map of many entries from a file stays linear. Keys must
// not be changed through an iterator.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::deque<value_type>::iterator;
  using const_iterator = typename std::deque<value_type>::const_iterator;

  iterator find(const K& key);  // the entry of `key`, or end()
  const_iterator find(const K& key) const;
  bool contains(const K& key) const { return find(key) != end(); }
  // The value of `key`, added at the end with a default value when missing.
  V& operator[](const K& key);
  // Adds `key` at the end when missing; false (and nothing changed) when it is already there.
  bool insert(K key, V value);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Same entries in the same order.
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::deque<value_type> entries_;
  std::unordered_map<K, std::size_t> index_;  // key -> position in entries_
};

template <class K, class V>
typename OrderedMap<K, V>::iterator OrderedMap<K, V>::find(const K& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return entries_.end();
  return entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
}

template <class K, class V>
typename OrderedMap<K, V>::const_iterator OrderedMap<K, V>::find(const K& key) const {
  auto it = index_.find(key);
  if (it == index_.end()) return entries_.end();
  return entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
}

template <class K, class V>
V& OrderedMap<K, V>::operator[](const K& key) {
  if (auto it = find(key); it != end()) return it->second;
  index_.emplace(key, entries_.size());
  return entries_.emplace_back(key, V{}).second;
}

template <class K, class V>
bool OrderedMap<K, V>::insert(K key, V value) {
  if (!index_.emplace(key, entries_.size()).second) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  return true;
}

}  // namespace quillmoor
