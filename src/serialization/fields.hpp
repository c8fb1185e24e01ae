#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quillmoor::platform {

// The one description of a record's fields: each field's name in files, the member that holds
// it and how a reader treats it. Everything that reads or writes the record (its JSON form, a
// save stream) walks this description, so a new field is one new line.
//
// A record describes itself by specializing `Fields`:
//
//   template <>
//   struct platform::Fields<TilePlot> {
//     static constexpr auto list = std::tuple(Field("x", &TilePlot::x),
//                                             Field("y", &TilePlot::y).Required(),
//                                             Field("type", &TilePlot::type).NullIsAbsent());
//   };
//
// A record that extends another lists the other's fields first:
// `std::tuple_cat(Fields<Base>::list, std::tuple(...))`. A field's default is the member's value
// in a new record (`R{}`) unless the field names another with `.Default(value)`; such a table
// holds values that need not be constant, and is then declared `static inline const auto list`.

enum class Presence : unsigned char {
  Optional,  // a missing key leaves the default
  Required,  // a missing key is a fault
};

enum class NullMeans : unsigned char {
  Fault,   // null is a value of the wrong type
  Absent,  // null stands for "none": the field keeps its default, as if the key were missing
};

struct NoDefault {};

template <class R, class T, class D = NoDefault>
struct Field {
  using Record = R;
  using Type = T;

  std::string_view name;
  T R::*member;
  Presence presence = Presence::Optional;
  NullMeans null = NullMeans::Fault;
  [[no_unique_address]] D fallback{};

  constexpr Field(std::string_view n, T R::*m) : name(n), member(m) {}
  constexpr Field(std::string_view n, T R::*m, Presence p, NullMeans nm, D d)
      : name(n), member(m), presence(p), null(nm), fallback(std::move(d)) {}

  static constexpr bool kHasDefault = !std::is_same_v<D, NoDefault>;

  constexpr Field Required() const {
    return Field(name, member, Presence::Required, null, fallback);
  }
  constexpr Field NullIsAbsent() const {
    return Field(name, member, presence, NullMeans::Absent, fallback);
  }
  Field<R, T, T> Default(T value) const {
    return Field<R, T, T>(name, member, presence, null, std::move(value));
  }
};

// Specialized for every described record, with `static constexpr auto list` (a tuple of Field).
template <class R>
struct Fields;

template <class R>
concept Described = requires {
  Fields<R>::list;
};

// Calls `f(field)` for every field of R, in order.
template <Described R, class F>
constexpr void ForEachField(F&& f) {
  std::apply([&f](const auto&... field) { (f(field), ...); }, Fields<R>::list);
}

// The number of fields of R.
template <Described R>
constexpr std::size_t FieldCount() {
  return std::tuple_size_v<std::remove_cvref_t<decltype(Fields<R>::list)>>;
}

}  // namespace quillmoor::platform
