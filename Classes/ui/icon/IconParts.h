#pragma once

#include "Classes/Engine.h"
#include "Classes/model/ContentFolders.h"

/// What the icon factories share.
namespace iconParts {

/// `name` when there is such a picture, else `fallback`.
std::string pictureOr(const std::string& name, const std::string& fallback);

/// The file of an id in a content folder; that of id 0, which is packaged, when it has not been downloaded.
std::string downloadedPicture(const char* folder, int id);
/// The same for loading ahead, which it leaves to a loader: the file is only looked for, and not decoded as well. A
/// damaged one is then passed by when it is shown.
std::string downloadedPictureToLoad(const char* folder, int id);

/// Scales the icon and makes what is added to it take its colour and opacity.
void setUp(Node* icon, bool fullSize);

/// A centred row of stars, `y` above the icon's bottom edge.
void addStars(Node* icon, int rarity, float y);

}  // namespace iconParts
