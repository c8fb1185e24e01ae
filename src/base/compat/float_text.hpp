#pragma once

#include <string>

namespace quillmoor::platform::compat {

// The double nearest the shortest decimal that reads back as `value`, a finite float that is not
// a whole number (write those as integers): 0.1f gives 0.1, not 0.100000001490116. Through
// std::to_chars where the library has it for floats.
double ShortestDecimal(float value);

// The same by a search over printf's correctly rounded decimals, for libraries without float
// to_chars (libc++ 13). Compared with to_chars by the tests.
double ShortestDecimalBySearch(float value);

// `value` as the shortest text that reads back as it, for log lines and messages: "2", "-0.5",
// "0.1". Through std::to_chars where the library has it for floats.
std::string ShortestText(float value);

// The same digits without to_chars: whole numbers digit for digit up to 10^15, the rest printf's
// "%g" of the shortest decimal, so the layout may differ from to_chars's (0.0001, not 1e-04).
std::string ShortestTextBySearch(float value);

}  // namespace quillmoor::platform::compat
