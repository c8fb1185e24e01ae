#include "serialization/nrbf/type_name.hpp"

#include <cstddef>
#include <optional>

namespace quillmoor::platform::nrbf {
namespace {

constexpr int kMaxNesting = 16;  // generic arguments inside generic arguments

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A recursive-descent reader of "Name`n[[Arg, Library],[Arg, Library]][]" that writes the name
// back without the argument libraries.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::string> Run() {
    std::string out;
    if (!Type(out, 0) || pos_ != text_.size()) return std::nullopt;
    return out;
  }

 private:
  char Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // A type name: its simple part, then generic arguments and array suffixes in any order.
  bool Type(std::string& out, int depth) {
    if (depth > kMaxNesting) return false;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && Peek() != '[' && Peek() != ']' && Peek() != ',') ++pos_;
    out += Trimmed(text_.substr(start, pos_ - start));
    while (Peek() == '[') {
      const char next = Peek(1);
      if (next == ']' || next == ',' || next == '*') {
        if (!ArraySuffix(out)) return false;
      } else if (!Arguments(out, depth)) {
        return false;
      }
    }
    return true;
  }

  bool ArraySuffix(std::string& out) {
    while (pos_ < text_.size() && Peek() != ']') out += text_[pos_++];
    if (Peek() != ']') return false;
    out += text_[pos_++];
    return true;
  }

  // "[[A, Lib],[B, Lib]]" or "[A,B]": each argument written as "[A]".
  bool Arguments(std::string& out, int depth) {
    ++pos_;
    out += '[';
    while (true) {
      while (Peek() == ' ') ++pos_;
      out += '[';
      if (Peek() == '[') {
        ++pos_;
        if (!Type(out, depth + 1)) return false;
        // The argument's library: no brackets inside, up to the argument's end.
        while (pos_ < text_.size() && Peek() != ']' && Peek() != '[') ++pos_;
        if (Peek() != ']') return false;
        ++pos_;
      } else if (!Type(out, depth + 1)) {
        return false;
      }
      out += ']';
      if (Peek() == ',') {
        ++pos_;
        out += ',';
      } else if (Peek() == ']') {
        ++pos_;
        out += ']';
        return true;
      } else {
        return false;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string TypeName::Normalized(std::string_view name) {
  return Parser(name).Run().value_or(std::string(name));
}

std::string_view TypeName::SimpleLibraryName(std::string_view library) {
  return Trimmed(library.substr(0, library.find(',')));
}

}  // namespace quillmoor::platform::nrbf
