/*
 * Packs animations and their texture into bytes and reads them back. `transfer` names the fields
 * once, and runs with a Writer in `encode` and a Reader in `decode`, so both directions keep the
 * same order. The body is compressed with zlib and follows a mark and its unpacked size. Decoding
 * checks the mark, the size, the unpacking, every read and at last each animation, and returns
 * nothing if one of them fails.
 */
#include "platform/animation/AnimationFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");
// `run` copies poses as one block, so padding would become part of the format: 6 floats of 4 bytes
// and 4 colour bytes make 28.
static_assert(sizeof(AnimationFile::Pose) == 28);

constexpr std::string_view kMagic = "VAN1";
// Checked against the size that the header claims, before that much memory is allocated.
constexpr std::uint32_t kMaxBodySize = 32U << 20;

using Count = std::uint32_t;

/// The layout, once for both directions: `stream` is a Writer or a Reader.
template <class Stream, class File>
void transfer(Stream& stream, File& file) {
    // The order of these calls is the file format. A field added, moved or given another type
    // makes existing files unreadable.
    stream.each(file.animations, [&](auto& animation) {
        stream.run(animation.name);
        stream.plain(animation.frameCount);
        stream.each(animation.userData, [&](auto& data) {
            stream.plain(data.frame);
            stream.run(data.text);
        });
        stream.each(animation.parts, [&](auto& part) {
            stream.plain(part.source);
            stream.plain(part.additive);
            stream.plain(part.firstFrame);
            stream.run(part.poses);
        });
    });
    stream.run(file.texture);
}

struct Writer {
    std::string bytes;

    void plain(const auto& value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }

    void run(const auto& items) {
        // The count is in items, not bytes. `items[0]` below stands only inside sizeof and is not
        // evaluated, so an empty run is fine.
        plain(static_cast<Count>(items.size()));
        bytes.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof items[0]);
    }

    void each(const auto& items, const auto& visit) {
        plain(static_cast<Count>(items.size()));
        for (const auto& item : items) visit(item);
    }
};

/// Never reads or allocates beyond what the bytes can back.
struct Reader {
    std::string_view bytes;
    bool failed = false;

    bool has(std::size_t size) {
        // A failure sticks: after one read too many, all later ones leave their targets as they
        // were, so callers need to check only once, at the end.
        failed = failed || size > bytes.size();
        return !failed;
    }

    void take(void* target, std::size_t size) {
        if (size == 0 || !has(size)) return;
        std::memcpy(target, bytes.data(), size);
        bytes.remove_prefix(size);
    }

    void plain(auto& value) { take(&value, sizeof value); }

    Count count() {
        Count value = 0;
        plain(value);
        return value;
    }

    void run(auto& items) {
        // The count is checked before the memory is taken: 1,000 poses need 28,000 bytes still to
        // be there. If they are not, the items stay empty.
        if (const std::size_t size = count(); has(size * sizeof items[0])) items.resize(size);
        take(items.data(), items.size() * sizeof items[0]);
    }

    void each(auto& items, const auto& visit) {
        // Items vary in size, so their count cannot be checked ahead. They are added one at a time
        // instead, and the first failed read ends the loop.
        for (Count left = count(); left > 0 && !failed; --left) visit(items.emplace_back());
    }
};

// The player relies on this: it wraps by `frameCount`, and walks the user data with one index that
// only moves forward. Since the data is sorted, checking the last frame covers all: with 30
// frames, 29 is the highest allowed.
bool isPlayable(const AnimationFile::Animation& animation) {
    const auto& data = animation.userData;
    return animation.frameCount > 0 && std::ranges::is_sorted(data, {}, &AnimationFile::UserData::frame) &&
           (data.empty() || data.back().frame < animation.frameCount);
}

}  // namespace

std::string AnimationFile::encode() const {
    Writer body;
    transfer(body, *this);
    // Room for the worst case; `compress` then sets `size` to what it used, and the rest is cut
    // off below.
    uLongf size = compressBound(body.bytes.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.bytes.data()),
             body.bytes.size());

    Writer file{std::string(kMagic)};
    file.plain(static_cast<Count>(body.bytes.size()));
    return file.bytes + packed.substr(0, size);
}

std::optional<AnimationFile> AnimationFile::decode(std::string_view bytes) {
    if (!bytes.starts_with(kMagic)) return std::nullopt;
    Reader header{bytes.substr(kMagic.size())};
    uLongf size = header.count();
    if (header.failed || size > kMaxBodySize) return std::nullopt;
    std::string body(size, '\0');
    const int result = uncompress(reinterpret_cast<Bytef*>(body.data()), &size,
                                  reinterpret_cast<const Bytef*>(header.bytes.data()), header.bytes.size());
    // A stream that unpacks to less than the header claims still gives Z_OK, so the size is
    // compared too.
    if (result != Z_OK || size != body.size()) return std::nullopt;

    AnimationFile file;
    Reader reader{body};
    transfer(reader, file);
    if (reader.failed || !std::ranges::all_of(file.animations, isPlayable)) return std::nullopt;
    return file;
}

}  // namespace engine
