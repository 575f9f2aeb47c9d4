#pragma once

#include <map>
#include <string>

namespace lark {

// The keyed tables that authored data holds. Templates and textures are known by their names.
using StringStringDictionary = std::map<std::string, std::string, std::less<>>;
using StringFloatDictionary = std::map<std::string, float, std::less<>>;
using StringTemplateDictionary = StringStringDictionary;
using StringTextureDictionary = StringStringDictionary;
using IntTemplateDictionary = std::map<int, std::string>;

}  // namespace lark
