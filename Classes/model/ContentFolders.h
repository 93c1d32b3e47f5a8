#pragma once

#include <array>
#include <string>

/// The folders of the writable directory into which content is downloaded.
namespace Folder {

inline constexpr const char* CreaturePictures = "001";
inline constexpr const char* CreatureIcons = "002";
inline constexpr const char* IconSheet = "003";
inline constexpr const char* ItemIcons = "004";
inline constexpr const char* SkillSheet = "005";
inline constexpr const char* Effects = "006";
inline constexpr const char* EffectImages = "006/Image";
inline constexpr const char* Sounds = "007a";
inline constexpr const char* Gachas = "009";
inline constexpr const char* EventBanners = "010";
inline constexpr const char* Backgrounds = "801";

/// Every top-level one.
inline constexpr std::array kAll = {CreaturePictures, CreatureIcons, IconSheet,    ItemIcons, SkillSheet,
                                    Effects,          Sounds,        EventBanners, Gachas,    Backgrounds};

/// The relative path of a picture in a folder.
inline std::string picture(const char* folder, const std::string& name) {
    return std::string(folder) + "/" + name + ".pvr.ccz";
}

}  // namespace Folder
