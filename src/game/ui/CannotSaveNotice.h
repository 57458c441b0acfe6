#pragma once
#include "engine/core/Component.h"
#include "engine/io/DataWriter.h"

namespace game {

// Tells the player, once per spell of failing writes, that progress cannot be saved: a
// toast, and the same text with the reason as one log line. The data writer keeps what
// it could not write and tries again by itself.
void TellCannotSave(const engine::DataWriter::Trouble& trouble);

// Listens to the data writer for as long as `owner` lives.
void WatchForCannotSave(const engine::Component& owner);

}  // namespace game
