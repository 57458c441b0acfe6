/*
 * Turns the command line into an exit code: 2 with a message on stderr for bad options, 0 after
 * printing help or the version, otherwise whatever app::Run returns.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryReuse.h"

int main(int argc, char** argv) {
    engine::KeepFreedMemoryForReuse();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::ParsedOptions parsed = app::ParseOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "pagecraft: %s\n", parsed.error.c_str());
        return 2;
    }
    // Help is tested first, so it wins when both flags are given.
    if (parsed.options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs(app::VersionLine().c_str(), stdout);
        return 0;
    }
    engine::Log::SetThreshold(parsed.options.logLevel);
    return app::Run(parsed.options);
}
