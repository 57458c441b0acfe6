#pragma once
#include <cstddef>

namespace engine::nrbf {

// Asks for the whole 2 MiB pages of a buffer not yet touched to be backed by huge pages,
// when it is large enough to come fresh from the kernel each time it is allocated (past
// the C library's largest threshold for mapping memory of its own): filling it then faults
// once per 2 MiB, not once per 4 KiB, which is most of the time a large save takes to
// write. Only a hint: where the system does not take it, nothing changes.
void AdviseHugePages(void* data, std::size_t bytes);

}  // namespace engine::nrbf
