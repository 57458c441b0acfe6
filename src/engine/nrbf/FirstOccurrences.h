#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// For the texts of a message in the order it writes them, where each one was first met:
// first[i] is the index of the first text equal to texts[i], i itself for a text not met
// before. A long message's texts are keyed slice by slice side by side, then looked up
// share by share (a share is the texts whose hashes fall in it, so equal texts share
// one), each in a table of its own, on the crew kept for work off the frame.
std::vector<std::uint32_t> FirstOccurrences(std::span<const std::string_view> texts);

}  // namespace engine::nrbf
