#pragma once

#include <string>
#include <string_view>

namespace quillmoor::platform::nrbf {

// Type and library names as streams carry them. The .NET reader binds a type by its simple
// library name alone, so names are compared without versions, cultures and key tokens.
class TypeName {
 public:
  // `name` with the library names of its generic arguments left out, at any depth:
  // "List`1[[System.String, mscorlib, Version=4.0.0.0, ...]]" gives "List`1[[System.String]]".
  // A name that does not parse comes back unchanged.
  static std::string Normalized(std::string_view name);
  // The simple name of a library: "Assembly-CSharp, Version=0.0.0.0, ..." gives "Assembly-CSharp".
  static std::string_view SimpleLibraryName(std::string_view library);
};

}  // namespace quillmoor::platform::nrbf
