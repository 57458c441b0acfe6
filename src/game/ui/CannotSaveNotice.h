#pragma once
#include <string>

#include "engine/io/DataWriter.h"

namespace game {

// What the player is told, once per spell of failing writes, when progress cannot be
// saved: logs the text with the reason as one line and gives the text for the toast. The
// data writer keeps what it could not write and tries again by itself.
std::string LogCannotSave(const engine::DataWriter::Trouble& trouble);

}  // namespace game
