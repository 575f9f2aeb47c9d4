#pragma once

#include "data/config/GameInfoContainer.h"
#include "data/episode/EpisodeProgressContainer.h"
#include "data/player/UserInfoContainer.h"

namespace lark {

// The containers as a mock server would hold them. Each shares its base's file.
class MockServerUserInfoContainer : public UserInfoContainer {};
class MockServerGameInfoContainer : public GameInfoContainer {};
class MockServerEpisodeProgressContainer : public EpisodeProgressContainer {};

class OfflineDataTable {};

}  // namespace lark
