#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "server/content/Tables.h"

namespace server {

/// The web pages, made once at start. An id is only ever a key into them.
///
/// Each file is a fragment that takes the place of "{{body}}" in layout.html. In a gacha's page "{{odds}}" becomes
/// its odds. In any page "{{trialOdds}}" becomes those of the trial gacha, "{{recipes}}" the recipes, and
/// "{{link:NAME}}" the address of the page NAME.html.
class Pages final {
public:
    /// Throws TableError for a file that is missing or a mark that means nothing.
    Pages(const std::filesystem::path& directory, const Tables& tables);

    /// The page's HTML, or null.
    const std::string* find(const std::string& id) const;

private:
    std::map<std::string, std::string> html_;
};

}  // namespace server
