#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/episode/EpisodeProgressInfo.h"
#include "framework/ui/UIObject.h"
#include "lobby/episode/select/UICoverFlowView.h"
#include "runtime/core/Static.h"
#include "runtime/ui/coverflow/CoverFlowCell.h"

namespace rt {
class Canvas;
class Image;
class Slider;
class Text;
}  // namespace rt

namespace lark {

class DownloadTexture;
struct AssetBundle;

// One episode of the picker. Its item is a std::shared_ptr<EpisodeProgressInfo>.
class UIEpisodeSelectCell final : public rt::CoverFlow::UICoverflowCellBase {
public:
    static constexpr const char* kCellName = "SampleFlowCell";  // The strip's pool name.

    // Whether the episode's package is on the device. The lobby's episode assets answer it; until
    // they are wired, a package the game ships counts.
    static inline auto& isDownloadedEpisode =
        rt::Static<std::function<bool(int episodeNo, int episodeSubNo)>>();

    rt::Ref<rt::Text> textTitle;
    rt::Ref<rt::Text> textDesc;
    int defaultSortingOrder = 0;
    rt::Ref<rt::Canvas> myCanvas;
    rt::Ref<rt::Image> episodeImage;
    std::set<std::string, std::less<>> bgAtlas;  // "Img_episode_<code>" pictures at hand.
    rt::Ref<DownloadTexture> dtEpisodeImage;
    rt::Ref<rt::GameObject> completeObj;
    rt::Ref<rt::GameObject> lockObj;
    rt::Ref<rt::GameObject> buttonEnterEnabled;
    rt::Ref<rt::GameObject> buttonEnterDisabled;
    rt::Ref<rt::Slider> downloadSlider;
    rt::Ref<rt::Text> downloadProgressText;
    bool AmIFocused = false;

    std::string CellName() const override { return kCellName; }
    void SetData(rt::CoverFlow::CellData data) override;
    void CurrentFocused(bool isFocused) override;
    // Enter.
    void OnClick() override;
    // A tap on the cell: the strip brings it to the centre.
    void OnSelectCell();

    void SetUIForAssetBundleDownload(bool isStart);
    void OnProgress(float fProgress);
    void OnCompleteDownload(const AssetBundle* package);

    // The episode shown, or null.
    const EpisodeProgressInfo* Info() const;

private:
    void Awake() override;
};

// The episode picker: a strip of the episodes to browse and enter. What it was opened with hears
// of the episode entered, and closes the loading blocker that Enter raised.
class UIEpisodeSelectWindow final : public UIObject {
public:
    using SwitchAction = std::function<void(int episodeNo, int episodeSubNo, bool isUserSelected)>;

    rt::Ref<UICoverFlowView> coverFlow;

    void Init();
    void OpenEpisodeSelectWindow(const std::vector<std::shared_ptr<EpisodeProgressInfo>>& list,
                                 SwitchAction actionSwtchWindow);
    void OnClose();
    bool IsOpen() const { return gameObject().activeSelf(); }

private:
    void CreateCells(const std::vector<std::shared_ptr<EpisodeProgressInfo>>& list);
};

// What the lobby does with an episode entered in the picker: tells the server which episode the
// player is in (queued, not kept across a restart) and loads it. `load` answers once, true when
// the episode is on screen. The blocker Enter raised closes at the load's end, failed or not; on
// success the picker closes, on failure it stays open and the lost-connection notice shows.
using EpisodeLoad = std::function<void(int episodeNo, int episodeSubNo,
                                       std::function<void(bool loaded)> done)>;
void SwitchEpisode(int episodeNo, int episodeSubNo, bool isUserSelected, const EpisodeLoad& load);

// The picker, hidden, on a canvas of its own under `parent`.
UIEpisodeSelectWindow& CreateEpisodeSelectWindow(rt::GameObject& parent);
// The template of the picker's cells, for its strip and any other that shares the pool name.
rt::CoverFlow::CellTemplate EpisodeSelectCellTemplate();

// The lobby's episode button: its mark of a new episode, which no episode sets yet.
class UIButtonOpenEpisodeWidnow final : public rt::Behaviour {
public:
    rt::Ref<rt::GameObject> iconNew;

    void OnClick() { HideNew(); }
    bool CheckExistNewEpisode() const { return false; }

private:
    void Start() override { HideNew(); }
    void HideNew() {
        if (iconNew) iconNew->SetActive(false);
    }
};

}  // namespace lark
