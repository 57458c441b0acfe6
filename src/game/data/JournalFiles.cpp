#include "game/data/JournalFiles.h"

#include "engine/io/AtomicFile.h"

namespace game {

bool WriteJournalFile(const std::filesystem::path& path, std::string_view bytes) {
    return engine::WriteFileAtomically(path, bytes);
}

}  // namespace game
