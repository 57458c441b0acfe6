/*
 * Writes a recorded session as lines of text and reads it back. One table ties each event kind to
 * its tag and to the shape of its arguments, and both directions use it, so they agree on the
 * format. The reader takes one line at a time, attaches events to the latest frame line and stops
 * at the first error. Whether the seed, start and end lines were present is checked after the last
 * line.
 */
#include "engine/input/InputRecording.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

using Kind = RecordedEvent::Kind;

constexpr std::string_view kHeader = "pagecraft-input 1";
// A session of a few hours at 60 frames a second stays far below these.
constexpr std::size_t kMaxFrames = 10'000'000;
// The limits bound how much a damaged or hostile text can make the reader store.
constexpr std::size_t kMaxEventsPerFrame = 4096;
constexpr std::size_t kMaxKeyName = 32;

// The written tag of each kind and what follows it.
enum class Args { IdPosition, Id, Position, Amount, Key };
struct KindInfo {
    Kind kind;
    std::string_view tag;
    Args args;
};
// The entries must stand in the order of RecordedEvent::Kind, because InfoOf uses the kind as an
// index. A new kind needs its row at the matching place and a larger array size.
constexpr std::array<KindInfo, 11> kKinds = {{
    {Kind::TouchDown, "td", Args::IdPosition},
    {Kind::TouchMove, "tm", Args::IdPosition},
    {Kind::TouchUp, "tu", Args::IdPosition},
    {Kind::TouchCancel, "tc", Args::Id},
    {Kind::MouseMove, "mm", Args::Position},
    {Kind::MouseDown, "md", Args::IdPosition},
    {Kind::MouseUp, "mu", Args::IdPosition},
    {Kind::Wheel, "wh", Args::Amount},
    {Kind::Modifiers, "mod", Args::Id},
    {Kind::KeyDown, "kd", Args::Key},
    {Kind::KeyUp, "ku", Args::Key},
}};

const KindInfo& InfoOf(Kind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// Splits a line at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the line, so they live only as long as the text itself. Two spaces
    // in a row produce an empty word, which then fails as a number or a tag.
    std::vector<std::string_view> out;
    while (!line.empty()) {
        std::size_t space = line.find(' ');
        out.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return out;
}

template <class T>
std::optional<T> Number(std::string_view word) {
    T value{};
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "12x" parses as 12 but leaves the x, and is refused.
    if (err != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", which would slip through later range checks or
    // spoil positions.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Letters and digits only, so a key name can't contain the space or line end that separates
// entries.
bool IsKeyName(std::string_view name) {
    if (name.empty() || name.size() > kMaxKeyName) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Reads one event line's words after the tag; nothing when they do not fit the kind.
std::optional<RecordedEvent> ParseEvent(const KindInfo& info,
                                        const std::vector<std::string_view>& w) {
    RecordedEvent e;
    e.kind = info.kind;
    auto position = [&](std::size_t at) {
        auto x = Number<float>(w[at]), y = Number<float>(w[at + 1]);
        if (!x || !y) return false;
        e.position = {*x, *y};
        return true;
    };
    switch (info.args) {
        case Args::IdPosition: {
            // The word count includes the tag: tag, id, x, y. It is checked before any word is
            // indexed.
            if (w.size() != 4) return std::nullopt;
            auto id = Number<std::int64_t>(w[1]);
            if (!id || !position(2)) return std::nullopt;
            e.id = *id;
            break;
        }
        case Args::Id: {
            if (w.size() != 2) return std::nullopt;
            auto id = Number<std::int64_t>(w[1]);
            if (!id) return std::nullopt;
            e.id = *id;
            break;
        }
        case Args::Position:
            if (w.size() != 3 || !position(1)) return std::nullopt;
            break;
        case Args::Amount: {
            if (w.size() != 2) return std::nullopt;
            auto amount = Number<float>(w[1]);
            if (!amount) return std::nullopt;
            e.amount = *amount;
            break;
        }
        case Args::Key:
            if (w.size() != 2 || !IsKeyName(w[1])) return std::nullopt;
            e.key = std::string(w[1]);
            break;
    }
    // Input uses the button as an index into three states, so other numbers must not get past this
    // point.
    if ((e.kind == Kind::MouseDown || e.kind == Kind::MouseUp) && (e.id < 0 || e.id > 2))
        return std::nullopt;
    // Three modifier bits, 1, 2 and 4, add up to at most 7.
    if (e.kind == Kind::Modifiers && (e.id < 0 || e.id > 7)) return std::nullopt;
    return e;
}

}  // namespace

std::string WriteRecording(const InputRecording& r) {
    std::string out = fmt::format("{}\nseed {}\nstart {} {}\n", kHeader, r.seed, r.level, r.step);
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        const RecordedFrame& f = r.frames[i];
        // With no precision given, fmt writes the shortest digits that read back to the same
        // value, so dt survives the round trip exactly.
        out += fmt::format("f {} {}\n", i, f.dt);
        for (const RecordedEvent& e : f.events) {
            const KindInfo& info = InfoOf(e.kind);
            switch (info.args) {
                case Args::IdPosition:
                    out += fmt::format("{} {} {} {}\n", info.tag, e.id, e.position.x, e.position.y);
                    break;
                case Args::Id:
                    out += fmt::format("{} {}\n", info.tag, e.id);
                    break;
                case Args::Position:
                    out += fmt::format("{} {} {}\n", info.tag, e.position.x, e.position.y);
                    break;
                case Args::Amount:
                    out += fmt::format("{} {}\n", info.tag, e.amount);
                    break;
                case Args::Key:
                    out += fmt::format("{} {}\n", info.tag, e.key);
                    break;
            }
        }
    }
    out += fmt::format("end {}\n", r.frames.size());
    return out;
}

Result<InputRecording> ParseRecording(std::string_view text) {
    InputRecording r;
    std::size_t lineNo = 0;
    bool ended = false, haveSeed = false, haveStart = false;
    // Reads lineNo when called, so the message names the line being handled at that time.
    auto fail = [&](std::string_view why) {
        return Error{fmt::format("recording line {}: {}", lineNo, why)};
    };
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        // Even the last line needs its line end. Otherwise "end 120" cut down to "end 12" could
        // pass for a complete line.
        if (nl == std::string_view::npos) {
            ++lineNo;
            return fail("cut off (no line end)");
        }
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        ++lineNo;
        if (ended) return fail("text after the end");
        if (lineNo == 1) {
            if (line != kHeader) return fail("not a Pagecraft input recording");
            continue;
        }
        std::vector<std::string_view> w = Words(line);
        // A line that starts with a space has an empty first word and is refused here too.
        if (w.empty() || w[0].empty()) return fail("empty line");
        if (w[0] == "seed") {
            auto seed = w.size() == 2 ? Number<std::uint64_t>(w[1]) : std::nullopt;
            // A second seed line is an error rather than an override; the start line follows the
            // same rule.
            if (!seed || haveSeed) return fail("bad seed line");
            r.seed = *seed;
            haveSeed = true;
        } else if (w[0] == "start") {
            auto level = w.size() == 3 ? Number<int>(w[1]) : std::nullopt;
            auto step = w.size() == 3 ? Number<int>(w[2]) : std::nullopt;
            if (!level || !step || *level < 0 || *step < 0 || haveStart)
                return fail("bad start line");
            r.level = *level;
            r.step = *step;
            haveStart = true;
        } else if (w[0] == "f") {
            auto index = w.size() == 3 ? Number<std::size_t>(w[1]) : std::nullopt;
            auto dt = w.size() == 3 ? Number<double>(w[2]) : std::nullopt;
            if (!index || !dt) return fail("bad frame line");
            // Frames count from 0, so the index must equal the number already read: after frames 0
            // and 1 only 2 fits. A lost or doubled frame line shows up here.
            if (*index != r.frames.size()) return fail("frame out of order");
            if (*dt < 0 || *dt > 10) return fail("frame length out of range");
            if (r.frames.size() >= kMaxFrames) return fail("too many frames");
            r.frames.push_back({*dt, {}});
        } else if (w[0] == "end") {
            auto count = w.size() == 2 ? Number<std::size_t>(w[1]) : std::nullopt;
            // Three frames, numbered 0 to 2, need "end 3".
            if (!count || *count != r.frames.size()) return fail("frame count does not match");
            ended = true;
        } else {
            const KindInfo* info = nullptr;
            for (const KindInfo& k : kKinds)
                if (k.tag == w[0]) info = &k;
            if (!info) return fail(fmt::format("unknown entry '{}'", w[0].substr(0, 16)));
            // An event belongs to the frame line above it, and back() on an empty list would be
            // undefined.
            if (r.frames.empty()) return fail("event before the first frame");
            if (r.frames.back().events.size() >= kMaxEventsPerFrame)
                return fail("too many events in one frame");
            std::optional<RecordedEvent> e = ParseEvent(*info, w);
            if (!e) return fail(fmt::format("bad '{}' event", info->tag));
            r.frames.back().events.push_back(std::move(*e));
        }
    }
    // These errors concern the text as a whole, so they name no line. An empty text skips the loop
    // and ends here.
    if (!haveSeed || !haveStart) return Error{"recording: no seed or start line"};
    if (!ended) return Error{"recording: cut off before its end line"};
    return r;
}

}  // namespace engine
