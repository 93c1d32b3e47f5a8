#include "platform/widget/html/HtmlFiles.h"

#include <utility>

#include "platform/render/TextureCache.h"

namespace engine {

HtmlFiles::File& HtmlFiles::find(const std::string& url) {
    // Bounds what a page can make the game fetch, such as style sheets that import each other without end.
    constexpr std::size_t kMaxFiles = 200;
    const auto [entry, isNew] = files_.try_emplace(url);
    if (isNew && !url.empty() && files_.size() <= kMaxFiles) wanted_.push_back(url);
    return entry->second;
}

const std::string& HtmlFiles::text(const std::string& url) {
    return find(url).bytes;
}

Texture* HtmlFiles::picture(const std::string& url) {
    File& file = find(url);
    if (!file.bytes.empty()) {
        if (auto bitmap = TextureCache::decode(std::exchange(file.bytes, {}))) {
            file.picture = makeRef<Texture>(std::move(*bitmap));
            // Drawn perhaps only in part, it still reaches the card whole, and its pixels are let go.
            TextureCache::upload(file.picture);
        }
    }
    return file.picture;
}

void HtmlFiles::add(const std::string& url, const std::string& bytes) {
    files_[url].bytes = bytes;
}

std::vector<std::string> HtmlFiles::takeWanted() {
    return std::exchange(wanted_, {});
}

}  // namespace engine
