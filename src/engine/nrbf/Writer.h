#pragma once
#include <string>

#include "engine/core/Result.h"
#include "engine/nrbf/Document.h"

namespace engine::nrbf {

// Encodes a document as one message, laid out as .NET's BinaryFormatter does: the root
// first, then each referenced object in the order it is first met; strings and value
// types in place; each library declared just before its first use; later instances of a
// ClassLayout already written refer to it by id. Fails when an instance does not match
// its layout, a primitive member holds a value of another type or a reference leads
// outside the document.
Result<std::string> Write(const Document& document);

}  // namespace engine::nrbf
