#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::nrbf {

// A type name as the format writes it, with the library qualifiers of generic arguments
// dropped, so that files from any build of a library compare equal:
//   "System.Collections.Generic.List`1[[StageData, Assembly-CSharp, Version=0.0.0.0]]"
//   -> "System.Collections.Generic.List`1[[StageData]]"
// Array suffixes ("[]") stay. None when the name is malformed or nested too deeply.
std::optional<std::string> NormalizeTypeName(std::string_view name);

// The type an array type name holds ("StageData[][]" -> "StageData"); other names as they are.
std::string_view ElementTypeName(std::string_view name);

}  // namespace engine::nrbf
