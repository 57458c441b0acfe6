// libFuzzer target for the save reader (scripts/fuzz.sh builds and runs it). Any input
// must fail cleanly or decode; what decodes must survive a write and a second read
// unchanged, so the reader and the writer agree on every message either accepts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/data/SaveDecoders.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (auto doc = engine::nrbf::Read(bytes, game::save_schema::SaveReadOptions())) {
        auto written = engine::nrbf::Write(doc.value());
        Check(written.ok());
        auto reread = engine::nrbf::Read(written.value(), game::save_schema::SaveReadOptions());
        Check(reread.ok());
        auto rewritten = engine::nrbf::Write(reread.value());
        Check(rewritten.ok() && rewritten.value() == written.value());
    }

    // The quick reader takes only what the strict one takes, and reads it the same.
    if (auto quick = game::save_decoders::DecodeQuickly(bytes)) {
        auto strict = game::save_decoders::DecodeStrictly(bytes);
        Check(strict.ok() && strict.value() == *quick);
    }

    if (auto save = game::SaveFileCodec::Decode(bytes)) {
        auto again = game::SaveFileCodec::Decode(game::SaveFileCodec::Encode(save.value()));
        Check(again.ok() && again.value() == save.value());
    }
    return 0;
}
