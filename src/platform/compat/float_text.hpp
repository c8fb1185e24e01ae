#pragma once

namespace quillmoor::platform::compat {

// The double nearest the shortest decimal that reads back as `value`, a finite float that is not
// a whole number (write those as integers): 0.1f gives 0.1, not 0.100000001490116. Through
// std::to_chars where the library has it for floats.
double ShortestDecimal(float value);

// The same by a search over printf's correctly rounded decimals, for libraries without float
// to_chars (libc++ 13). Compared with to_chars by the tests.
double ShortestDecimalBySearch(float value);

}  // namespace quillmoor::platform::compat
