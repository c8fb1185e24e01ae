#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace quillmoor {

// A map that keeps its entries in the order they were added, as the save file and the record's
// JSON form list them. Entries are never removed, and references to values stay valid while
// entries are added (a level's memory may be held while another level is added). Lookups are
// linear: the record's maps hold tens of entries.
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

  bool operator==(const OrderedMap&) const = default;  // same entries in the same order

 private:
  std::deque<value_type> entries_;
};

template <class K, class V>
typename OrderedMap<K, V>::iterator OrderedMap<K, V>::find(const K& key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) return it;
  }
  return entries_.end();
}

template <class K, class V>
typename OrderedMap<K, V>::const_iterator OrderedMap<K, V>::find(const K& key) const {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) return it;
  }
  return entries_.end();
}

template <class K, class V>
V& OrderedMap<K, V>::operator[](const K& key) {
  if (auto it = find(key); it != end()) return it->second;
  return entries_.emplace_back(key, V{}).second;
}

template <class K, class V>
bool OrderedMap<K, V>::insert(K key, V value) {
  if (contains(key)) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  return true;
}

}  // namespace quillmoor
