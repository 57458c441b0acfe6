#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nrbf/Document.h"

namespace engine::nrbf {

struct ReadOptions {
    // Every class a message may name, in records and in declared types. Compared after
    // NormalizeTypeName; an array type is allowed when its element type is.
    std::vector<std::string> allowedClasses;
    // Longest chain of objects from the root, counting the root and the strings at the end.
    std::size_t maxDepth = 32;
};

// Decodes one message. Strict: any class off the allow-list, any count beyond the data
// left, any reference to a missing object, any object reached twice or through a loop
// (strings and empty arrays aside), any object the root does not reach, a chain deeper
// than maxDepth, and any byte after the message end is an error. Runs of empty array
// slots and repeated text are paid from budgets that grow with the input, so memory
// stays proportional to it. Never throws; a damaged message gives its first problem.
Result<Document> Read(std::string_view bytes, const ReadOptions& options);

}  // namespace engine::nrbf
