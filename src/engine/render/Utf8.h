#pragma once
#include <string>
#include <string_view>

namespace engine {

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
