#pragma once

#include <functional>
#include <string_view>

namespace lark {

enum class Enum_AgeGrade { None = 0, Unter13 = 1, Teen = 2, MaturAudience = 3 };

// Stand-in: the age gate answers the mature grade at once, shows no popup and stores nothing.
class GoogleFamilyPolicyManager {
public:
    static void CheckGoogleFamilyPolicy(std::string_view /*studioID*/, std::string_view /*appID*/,
                                        const std::function<void(Enum_AgeGrade)>& onResult) {
        onResult(Enum_AgeGrade::MaturAudience);
    }
};

}  // namespace lark
