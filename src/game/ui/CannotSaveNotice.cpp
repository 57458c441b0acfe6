/*
 * Logs the localized notice with the reason and the file's name without its folder, then returns
 * the notice alone.
 */
#include "game/ui/CannotSaveNotice.h"

#include "engine/core/Log.h"
#include "game/ui/Localized.h"

namespace game {

std::string LogCannotSave(const engine::DataWriter::Trouble& trouble) {
    std::string text = Localized::Text("CannotSave");
    engine::Log::ErrorF("[Save] {} ({}: {})", text, trouble.file.filename().string(), trouble.why);
    return text;
}

}  // namespace game
