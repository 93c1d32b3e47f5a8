#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace engine {

/// The pictures and style sheets of one page, by absolute address. Asking for an unknown one marks it as wanted.
class HtmlFiles final {
public:
    /// Empty until the file has been added.
    const std::string& text(const std::string& url);
    /// Null until the file has been added, and for a file that is no picture.
    Texture* picture(const std::string& url);

    void add(const std::string& url, const std::string& bytes);
    std::vector<std::string> takeWanted();

private:
    struct File {
        std::string bytes;
        RefPtr<Texture> picture;
    };

    File& find(const std::string& url);

    std::map<std::string, File> files_;
    std::vector<std::string> wanted_;
};

}  // namespace engine
