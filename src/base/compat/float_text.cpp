#include "base/compat/float_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillmoor::platform::compat {
namespace {

bool ReadsBackAs(const std::string& text, float value) {
  return std::strtof(text.c_str(), nullptr) == value;
}

}  // namespace

double ShortestDecimalBySearch(float value) {
  // For each count of significant digits, printf gives the nearest decimal of that many. Just
  // above a power of two the floats below are twice as dense, so the nearest may miss while the
  // next decimal on the other side reads back: that one is then the answer of this length.
  for (int digits = 1; digits <= 9; ++digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadsBackAs(text, value)) return std::strtod(text, nullptr);
    // "-d.ddde±x" as a whole mantissa and a power of ten.
    std::string mantissa;
    const char* p = text;
    for (; *p != 'e'; ++p) {
      if (*p != '.') mantissa += *p;
    }
    const long long whole = std::strtoll(mantissa.c_str(), nullptr, 10);
    const int exponent = std::atoi(p + 1) - (digits - 1);
    const double nearest = std::strtod(text, nullptr);
    const long long toward = nearest < static_cast<double>(value) ? 1 : -1;
    const std::string other = std::to_string(whole + toward) + "e" + std::to_string(exponent);
    if (ReadsBackAs(other, value)) return std::strtod(other.c_str(), nullptr);
  }
  return static_cast<double>(value);  // nine digits always read back; not reached
}

double ShortestDecimal(float value) {
#if defined(__cpp_lib_to_chars)
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double number = value;
  std::from_chars(text, written.ptr, number);
  return number;
#else
  return ShortestDecimalBySearch(value);
#endif
}

std::string ShortestTextBySearch(float value) {
  char text[48];
  const double number = value;
  if (!std::isfinite(value) || (value == std::trunc(value) && std::fabs(number) < 1e15)) {
    std::snprintf(text, sizeof text, std::isfinite(value) ? "%.0f" : "%g", number);
    return text;
  }
  const double decimal = ShortestDecimalBySearch(value);
  for (int digits = 1; digits < 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, decimal);
    if (std::strtod(text, nullptr) == decimal) break;
  }
  return text;
}

std::string ShortestText(float value) {
#if defined(__cpp_lib_to_chars)
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
  return ShortestTextBySearch(value);
#endif
}

}  // namespace quillmoor::platform::compat
