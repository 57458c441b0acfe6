#pragma once

namespace engine {

// Keeps memory the program has freed for its next use instead of handing it back to the
// system at once. A save of a long catalogue takes tens of megabytes for a moment: given
// back, the next save has the system clear and map them again page by page, which cost
// a third of an encode. Call once, first thing in main; where the C library has no such
// setting it does nothing.
void KeepFreedMemoryForReuse();

}  // namespace engine
