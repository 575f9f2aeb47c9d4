#include "lobby/map/ThemeTurningPoint.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "lobby/map/Stage.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/UIStageListController.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"

namespace lark {
namespace {

int PlayerStage() {
    return DataManager::Instance()->MyStage();
}

bool Overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void ThemeTurningPoint::Update() {
    if (!stageScroller || !stageScroller->vScrollView) return;
    const rt::ScrollView& list = *stageScroller->vScrollView;
    const rt::Layout band = rt::Layout::Of(gameObject());
    const rt::Rect bandOnScreen = band.where.ScreenBounds();

    std::vector<const StageBall*> balls;
    for (const rt::GameObject* cell : list.gameObject().children()) {
        const Stage* stage = cell->activeInHierarchy() ? cell->Get<Stage>() : nullptr;
        const StageBall* ball = stage ? stage->stageBall.get() : nullptr;
        if (ball && ball->stage() && ball->gameObject().activeInHierarchy()) balls.push_back(ball);
    }
    // Ordered down the screen, so that balls entering together act in the order they lie.
    std::ranges::sort(balls, [](const StageBall* a, const StageBall* b) {
        return a->stage()->StageNum() > b->stage()->StageNum();
    });

    // A jump (the map placed on a ball, say) carries balls into the band without their crossing
    // it; the lobby paints the background for such a jump itself.
    float window = band.where.rect.height;
    if (!balls.empty()) window += rt::Layout::Of(balls.front()->gameObject()).where.rect.height;
    const bool jumped = std::abs(list.offset() - lastOffset_) > window;
    lastOffset_ = list.offset();

    std::vector<int> inside;
    for (const StageBall* ball : balls) {
        if (!Overlap(rt::Layout::Of(ball->gameObject()).where.ScreenBounds(), bandOnScreen)) {
            continue;
        }
        const int stageNum = ball->stage()->StageNum();
        inside.push_back(stageNum);
        if (!jumped && std::ranges::find(inside_, stageNum) == inside_.end()) {
            OnTriggerEnter(&ball->gameObject());
        }
    }
    inside_ = std::move(inside);
}

void ThemeTurningPoint::OnTriggerEnter(const rt::GameObject* other) {
    if (!other || other->tag != kStageBallTag || !stageScroller) return;
    const STAGE_SCROLL_DIRECTION direction = stageScroller->currentScrollDirection();
    if (direction == STAGE_SCROLL_DIRECTION::NONE) return;
    const StageBall* ball = other->Get<StageBall>();
    const Stage* stage = ball ? ball->stage() : nullptr;
    if (!stage) return;
    const int stageNum = stage->StageNum();
    const int theme = stage->StageThemeIndex();
    const int below = theme == 0 ? StageThemeDB::kThemeCount - 1 : theme - 1;
    const bool ahead = PlayerStage() < stageNum;
    if (direction == STAGE_SCROLL_DIRECTION::UP) {
        // Down the map, out of this stage into the one below.
        HideBG(ahead ? StageThemeDB::GetBGLobbyBlur(theme) : StageThemeDB::GetBGLobby(theme));
        ShowBG(below);
        CheckLockStageAndBlur(stageNum - 1, below);
    } else {
        // Up the map, into this stage from the one below.
        HideBG(ahead ? StageThemeDB::GetBGLobbyBlur(theme) : StageThemeDB::GetBGLobby(below));
        ShowBG(theme);
        CheckLockStageAndBlur(stageNum, theme);
    }
}

void ThemeTurningPoint::HideBG(const ThemeLook& look) {
    if (!hideTargetBG) return;
    hideTargetBG->Show(look);
    hideTargetBG->SetAlpha(1);
    hideTargetBG->gameObject().SetActive(true);
}

void ThemeTurningPoint::ShowBG(int themeIndex) {
    if (ThemeManager* themes = ThemeManager::Instance()) themes->SetTheme(themeIndex);
    if (!showTargetBG) return;
    showFade_.Kill();
    showTargetBG->SetAlpha(0);
    // Once the new background is opaque the old one lies wholly under it; drawing it still
    // costs, so it goes until the next fade.
    showFade_ = rt::tween::Custom(showTargetBG.get(), changeDuration,
                                  [show = showTargetBG](float t) {
                                      if (show) show->SetAlpha(t);
                                  })
                    .SetOwner(this)
                    .OnComplete([this] {
                        if (hideTargetBG) hideTargetBG->gameObject().SetActive(false);
                    });
}

void ThemeTurningPoint::CheckLockStageAndBlur(int stageNum, int themeIndex) {
    const bool ahead = PlayerStage() < stageNum;
    if (showTargetBG) showTargetBG->gameObject().SetActive(!ahead);
    if (!blurImage) return;
    blurImage->gameObject().SetActive(ahead);
    if (ahead) blurImage->Show(StageThemeDB::GetBGLobbyBlur(themeIndex));
}

}  // namespace lark
