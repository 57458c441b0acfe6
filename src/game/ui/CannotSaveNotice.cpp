#include "game/ui/CannotSaveNotice.h"

#include "engine/core/Log.h"
#include "game/ui/Localized.h"
#include "game/ui/UIToast.h"

namespace game {

void TellCannotSave(const engine::DataWriter::Trouble& trouble) {
    const std::string text = Localized::Text("CannotSave");
    engine::Log::ErrorF("[Save] {} ({}: {})", text, trouble.file.filename().string(), trouble.why);
    if (UIToast::instance) UIToast::ShowError(text);
}

void WatchForCannotSave(const engine::Component& owner) {
    engine::DataWriter::Global().onCannotWrite.AddListener(owner, &TellCannotSave);
}

}  // namespace game
