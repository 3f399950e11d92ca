// The library's one Shell sort. Every sort of the statistics routines goes
// through shell_sort_core, so that all of them share the gap sequence and the
// tie behaviour:
//   - P is the smallest power of two that is at least 4 and at least n; the
//     gap starts at min(3P/4 - 1, n) and is halved (integer division) before
//     every pass, until a pass with gap 1 has been made;
//   - in a pass, for i = 1 .. n - gap, item i + gap is moved down its chain
//     i, i - gap, ... only past items that must strictly follow it, and is put
//     into the last position freed.
// Equal items of one chain never pass each other, but the sort is not stable
// across chains: for 2, 2', 1, 3, 4 ascending the result is 1, 2', 2, 3, 4.
// Positions in this header count from 0.
#pragma once

#include <algorithm>
#include <cstdint>

namespace dorva {

// First gap of the sort for n items (before the halving of the first pass).
constexpr int shell_first_gap(int n) {
  std::int64_t p = 4;
  while (p < n) p *= 2;
  return static_cast<int>(std::min<std::int64_t>(3 * p / 4 - 1, n));
}

// The core. `items` gives the order and the moves:
//   bool before(int a, int b)  item a must strictly precede item b
//   void hold(int k)           lift item k out of the array
//   bool held_before(int j)    the held item must strictly precede item j
//   void shift(int from, int to)  item `from` moves to position `to`
//   void put(int k)            the held item goes to position k
// A list of fewer than two items needs no pass.
template <class Items>
void shell_sort_core(int n, Items&& items) {
  if (n < 2) return;
  int gap = shell_first_gap(n);
  do {
    gap /= 2;
    for (int i = 0; i + gap < n; ++i) {
      if (!items.before(i + gap, i)) continue;
      items.hold(i + gap);
      int j = i;
      do {
        items.shift(j, j + gap);
        j -= gap;
      } while (j >= 0 && items.held_before(j));
      items.put(j + gap);
    }
  } while (gap > 1);
}

enum class SortOrder { ascending, descending };

// Companion that moves nothing (a plain sort of the keys).
struct NoCompanion {
  void hold(int) {}
  void shift(int, int) {}
  void put(int) {}
};

// Companion array of any element type, moved with the keys.
template <class T>
struct ArrayCompanion {
  T* data;
  T held{};
  void hold(int k) { held = data[k]; }
  void shift(int from, int to) { data[to] = data[from]; }
  void put(int k) { data[k] = held; }
};
template <class T>
ArrayCompanion(T*) -> ArrayCompanion<T>;

// Companion columns of a column-major table: item k is column k, `rows`
// elements from data + k*ld. The held column waits in `buffer` (rows elements).
template <class T>
struct ColumnCompanion {
  T* data;
  int ld;
  int rows;
  T* buffer;
  void hold(int k) { std::copy_n(data + static_cast<std::int64_t>(k) * ld, rows, buffer); }
  void shift(int from, int to) {
    std::copy_n(data + static_cast<std::int64_t>(from) * ld, rows,
                data + static_cast<std::int64_t>(to) * ld);
  }
  void put(int k) { std::copy_n(buffer, rows, data + static_cast<std::int64_t>(k) * ld); }
};

// Companion rows of a column-major table: item k is row k, `cols` elements
// data[k + ld*c], c = 0..cols-1. The held row waits in `buffer` (cols elements).
template <class T>
struct RowCompanion {
  T* data;
  int ld;
  int cols;
  T* buffer;
  void hold(int k) {
    for (int c = 0; c < cols; ++c) buffer[c] = data[k + static_cast<std::int64_t>(ld) * c];
  }
  void shift(int from, int to) {
    for (int c = 0; c < cols; ++c) {
      data[to + static_cast<std::int64_t>(ld) * c] = data[from + static_cast<std::int64_t>(ld) * c];
    }
  }
  void put(int k) {
    for (int c = 0; c < cols; ++c) data[k + static_cast<std::int64_t>(ld) * c] = buffer[c];
  }
};

// Sorts keys[0..n-1] in place and applies every move to the companion.
// Descending order lets an item pass only items strictly smaller than it,
// which is the same order as negating the keys and sorting ascending.
template <class Key, class Companion = NoCompanion>
void shell_sort(int n, Key* keys, SortOrder order = SortOrder::ascending,
                Companion&& companion = Companion{}) {
  struct Items {
    Key* keys;
    bool descending;
    Companion& comp;
    Key held{};
    bool precedes(const Key& a, const Key& b) const { return descending ? b < a : a < b; }
    bool before(int a, int b) const { return precedes(keys[a], keys[b]); }
    void hold(int k) {
      held = keys[k];
      comp.hold(k);
    }
    bool held_before(int j) const { return precedes(held, keys[j]); }
    void shift(int from, int to) {
      keys[to] = keys[from];
      comp.shift(from, to);
    }
    void put(int k) {
      keys[k] = held;
      comp.put(k);
    }
  };
  shell_sort_core(n, Items{keys, order == SortOrder::descending, companion});
}

// Keys with one companion array.
template <class Key, class T>
void shell_sort(int n, Key* keys, T* companion, SortOrder order = SortOrder::ascending) {
  shell_sort(n, keys, order, ArrayCompanion<T>{companion});
}

}  // namespace dorva
