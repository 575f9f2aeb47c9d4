/*
 * Builds and runs a full-screen strip of episode cards from which the player downloads or enters
 * an episode. The window hands the strip progress records as untyped items, and each cell casts
 * its item back to fill its card. Enter on the focused cell either starts a package download or
 * raises the loading blocker and sends a confirming click, which reaches the callback given at
 * opening. SwitchEpisode then tells the server, runs the load and, when that ends, takes the
 * blocker down. Opening and closing must stay paired, since both change dragging, the close-button
 * event and the lobby's objects.
 */
#include "lobby/episode/select/UIEpisodeSelectWindow.h"

#include <filesystem>
#include <utility>

#include "data/GlobalFunctions.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupManager.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/topbar/UILobbyMain.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/core/World.h"
#include "runtime/storage/Folders.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/Slider.h"
#include "services/AssetBundleDataManager.h"
#include "services/texts/DownloadTexture.h"
#include "services/texts/LocalizationText.h"

namespace lark {
namespace {

namespace ui = rt::ui;
namespace cf = rt::CoverFlow;

constexpr int kWindowCanvasOrder = 30;  // Over the lobby and its bars, behind popups.
constexpr rt::Vec2 kCellSize{600, 860};
constexpr float kSideGaps = 0.45f;
constexpr float kFocusedOffset = 0.01f;  // A cell nearer the centre than this is at rest.

constexpr rt::Color kBackdropColor{0.10f, 0.12f, 0.20f, 0.92f};
constexpr rt::Color kCardColor{0.97f, 0.94f, 0.88f};
constexpr rt::Color kPictureColor{0.55f, 0.72f, 0.86f};
constexpr rt::Color kInkColor{0.22f, 0.18f, 0.16f};
constexpr rt::Color kEnterColor{0.16f, 0.62f, 0.36f};
constexpr rt::Color kDeadColor{0.55f, 0.55f, 0.55f};
constexpr rt::Color kLockColor{0.12f, 0.12f, 0.16f, 0.78f};
constexpr rt::Color kClearColor{0.95f, 0.70f, 0.15f};

// Passing an error_code makes a missing path or a file system error read as false instead of
// throwing.
bool ShippedPackage(int episodeNo, int episodeSubNo) {
    const std::string name = GlobalFunctions::GetEpisodeAssetFileName(episodeNo, episodeSubNo);
    std::error_code error;
    return std::filesystem::is_regular_file(
        rt::Folders::Current().readOnly / "AssetBundleFiles" / (name + ".json"), error);
}

// The reference reads the shared hook afresh on every call, so an answer wired later takes effect
// without rebuilding any cell.
bool IsDownloaded(int episodeNo, int episodeSubNo) {
    const auto& check = UIEpisodeSelectCell::isDownloadedEpisode;
    return check ? check(episodeNo, episodeSubNo) : ShippedPackage(episodeNo, episodeSubNo);
}

void SetShown(const rt::Ref<rt::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Keeps the resting order that CurrentFocused adds to. myCanvas has to be set before this runs, or
// the base stays 0 and the cell would sort from there.
void UIEpisodeSelectCell::Awake() {
    if (myCanvas) defaultSortingOrder = myCanvas->sortingOrder;
}

// The pointer form of any_cast gives null for an empty item or one of another type, so callers
// test a single result. The record is borrowed: the pointer holds only while Data keeps its
// shared_ptr.
const EpisodeProgressInfo* UIEpisodeSelectCell::Info() const {
    const auto* held = std::any_cast<std::shared_ptr<EpisodeProgressInfo>>(&Data);
    return held ? held->get() : nullptr;
}

// The base call comes first because Info reads the item back from Data. Everything after it must
// set both outcomes of each widget, since the cell may have shown another episode before.
void UIEpisodeSelectCell::SetData(cf::CellData data) {
    UICoverflowCellBase::SetData(std::move(data));
    const EpisodeProgressInfo* info = Info();
    if (!info) return;
    if (dtEpisodeImage) dtEpisodeImage->SetImage(GlobalFunctions::GetEpisodeImageURI(info->episodeCode));
    if (episodeImage) {
        // A cell from the pool must not keep another episode's picture.
        const std::string picture = rt::Format("Img_episode_{0}", info->episodeCode);
        episodeImage->sprite = bgAtlas.contains(picture) ? rt::Sprite{"EpisodeSelect", picture}
                                                         : rt::Sprite{};
    }
    if (textTitle) {
        // A text equal to its own key counts as having no translation. The title then falls back
        // to a fixed phrase, while the description below goes blank.
        const std::string key = info->episodeTitleKey();
        const std::string title = LocalizationText::GetText(key);
        textTitle->text = title == key ? "Coming Soon" : title;
    }
    if (textDesc) {
        const std::string key = info->episodeDescKey();
        const std::string description = LocalizationText::GetText(key);
        textDesc->text = description == key ? std::string() : description;
    }
    SetShown(completeObj, info->IsClear());
    SetShown(lockObj, !info->IsAbleToEnter());
    // Clears any progress bar left over from the episode this cell showed before.
    SetUIForAssetBundleDownload(false);
}

// Focus alone is not enough for Enter: a focused but locked episode keeps the dead button and the
// resting order. A live cell goes one above its neighbours, for example from 31 to 32, so that it
// overlaps them.
void UIEpisodeSelectCell::CurrentFocused(bool isFocused) {
    AmIFocused = isFocused;
    const EpisodeProgressInfo* info = Info();
    const bool live = isFocused && info && info->IsAbleToEnter();
    if (myCanvas) myCanvas->sortingOrder = defaultSortingOrder + (live ? 1 : 0);
    SetShown(buttonEnterEnabled, live);
    SetShown(buttonEnterDisabled, !live);
}

void UIEpisodeSelectCell::OnClick() {
    if (OnClickEvent.Empty()) return;
    if (!AmIFocused || std::abs(FlowIndexOffset) >= kFocusedOffset) return;
    const EpisodeProgressInfo* info = Info();
    if (!info) return;
    // The leading true is IsConfirmation, which is what makes UICoverFlowView report the episode.
    const CellClickParam param{true, info->episodeNo(), info->episodeSubNo()};
    rt::Log("episode cell {0}: offset {1}, snap {2}", info->episodeCode, FlowIndexOffset, Snap);
    if (IsDownloaded(param.episodeID, param.episodeSubID)) {
        // The blocker must go up before the click is sent. SwitchEpisode without a loader closes
        // it before returning, so raising it afterwards would leave it on screen.
        UILoadingBlocker::Instance()->ShowLoadingBlocker(true);
        rt::Log("click : {0}", Index);
        OnClickEvent.Invoke(this, std::any(param));
        return;
    }
    // Runs before the offline test so that an offline player sees the notice; no request is made
    // in that case.
    SetUIForAssetBundleDownload(true);
    if (GlobalFunctions::IsOffline()) return;
    // Once it has come the player taps again to enter.
    const rt::Ref<UIEpisodeSelectCell> self = this;
    // The download may finish after the cell is gone, so both callbacks test the Ref before they
    // touch it.
    AssetBundleDataManager::Instance()->GetAssetBundle(
        GlobalFunctions::GetEpisodeAssetFileName(param.episodeID, param.episodeSubID),
        [self](float progress) {
            if (self) self->OnProgress(progress);
        },
        [self](const AssetBundle* package) {
            if (self) self->OnCompleteDownload(package);
        },
        info->episodeCode);
}

// The default parameter has IsConfirmation false, so the base strip still gets the click but no
// episode is reported.
void UIEpisodeSelectCell::OnSelectCell() {
    if (!OnClickEvent.Empty()) OnClickEvent.Invoke(this, std::any(CellClickParam{}));
}

// Resets the bar before showing or hiding it. An offline start shows a full bar marked "Offline";
// an online one starts at 0 with no text until OnProgress writes a percentage.
void UIEpisodeSelectCell::SetUIForAssetBundleDownload(bool isStart) {
    if (isStart) {
        const bool offline = GlobalFunctions::IsOffline();
        if (downloadProgressText) downloadProgressText->text = offline ? "Offline" : "";
        if (downloadSlider) downloadSlider->SetValue(offline ? 1 : 0);
    } else if (downloadSlider) {
        downloadSlider->SetValue(0);
    }
    if (downloadSlider) downloadSlider->gameObject().SetActive(isStart);
    if (downloadProgressText) downloadProgressText->gameObject().SetActive(isStart);
}

// Takes a fraction from 0 to 1. The cast drops the decimals, so 0.567 reads 56% and 100% appears
// only at the very end.
void UIEpisodeSelectCell::OnProgress(float fProgress) {
    if (downloadSlider) downloadSlider->SetValue(fProgress);
    if (downloadProgressText) {
        downloadProgressText->text = rt::Format("{0}%", static_cast<int>(fProgress * 100));
    }
}

// A null package leaves the bar and its last percentage in place. The next Enter that still finds
// the package absent puts both back to the start.
void UIEpisodeSelectCell::OnCompleteDownload(const AssetBundle* package) {
    if (package) SetUIForAssetBundleDownload(false);
}

// Needs coverFlow already set, and leaves the window hidden with dragging off.
// OpenEpisodeSelectWindow reverses both.
void UIEpisodeSelectWindow::Init() {
    if (auto* rect = gameObject().Get<rt::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
    }
    gameObject().localScale = rt::Vec3::All(1);
    if (coverFlow) coverFlow->dragEnabled = false;
    gameObject().SetActive(false);
}

void UIEpisodeSelectWindow::CreateCells(
    const std::vector<std::shared_ptr<EpisodeProgressInfo>>& list) {
    if (!coverFlow) return;
    std::vector<cf::CellData> items;
    items.reserve(list.size());
    for (const auto& info : list) {
        // Info casts back to exactly this shared_ptr type, so changing what is stored here would
        // leave the cells without a record. Skipped records also shift later positions: a strip
        // index need not match the index in the list.
        if (info) items.emplace_back(info);  // A missing record has nothing to show.
    }
    coverFlow->SetData(std::move(items));
}

// Refills the strip on every opening, so progress made since the last one shows. The switch
// callback is replaced each time too, and the lobby's objects are hidden only after the picker is
// up.
void UIEpisodeSelectWindow::OpenEpisodeSelectWindow(
    const std::vector<std::shared_ptr<EpisodeProgressInfo>>& list, SwitchAction actionSwtchWindow) {
    CreateCells(list);
    if (coverFlow && coverFlow->Data()) coverFlow->UpdateAllCellsData();
    if (coverFlow) coverFlow->dragEnabled = true;
    gameObject().SetActive(true);
    RegisterCloseButtonEvent({this, &UIEpisodeSelectWindow::OnClose});
    if (coverFlow) coverFlow->onSwitchEpisode = std::move(actionSwtchWindow);
    if (UILobbyMain* lobby = UILobbyMain::Instance()) lobby->HideObjects();
}

// Undoes the opening step by step. It is reached from the X button, from the registered
// close-button event and from a successful episode load.
void UIEpisodeSelectWindow::OnClose() {
    if (coverFlow) coverFlow->dragEnabled = false;
    gameObject().SetActive(false);
    RemoveCloseButtonEvent();
    if (UILobbyMain* lobby = UILobbyMain::Instance()) lobby->ShowObjects(false);
}

// The server message goes out before the outcome of the load is known. The same completion handler
// serves success, failure and a missing loader, so the blocker comes down on each path.
void SwitchEpisode(int episodeNo, int episodeSubNo, bool /*isUserSelected*/,
                   const EpisodeLoad& load) {
    const int code = GlobalFunctions::GetEpisodeCode(episodeNo, episodeSubNo);
    NetworkMessageFunctions::Net_SwitchEpisode(code, 0);
    const auto done = [code](bool loaded) {
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        // The window is looked up when the load ends, not captured, because it may have gone by
        // then. The IsOpen test keeps OnClose from showing the lobby's objects again for a picker
        // that is already closed.
        auto* window = rt::World::Current().Find<UIEpisodeSelectWindow>();
        if (loaded) {
            if (window && window->IsOpen()) window->OnClose();
            return;
        }
        rt::LogWarning("The episode {0} could not be loaded", code);
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->ShowPopup(&PopupLibrary::PopUpConnectionLost);
        }
    };
    // With no loader the failure path runs at once; returning silently would leave the blocker up.
    if (!load) {
        done(false);
        return;
    }
    load(episodeNo, episodeSubNo, done);
}

// Pairs the pool name with a builder that makes one whole card under the given owner. The card
// starts without episode content, which SetData fills in later.
cf::CellTemplate EpisodeSelectCellTemplate() {
    return {UIEpisodeSelectCell::kCellName, [](rt::GameObject& owner) -> cf::UICoverflowCellBase& {
                UIEpisodeSelectCell* made = nullptr;
                rt::World::Current().Build([&] {
                    rt::GameObject& object =
                        ui::AddRect(owner, "EpisodeCell", {.size = kCellSize});
                    // One above the window's own canvas, 31 against 30, so the cards draw over the
                    // backdrop.
                    auto& canvas = object.Add<rt::Canvas>(kWindowCanvasOrder + 1);
                    auto& cell = object.Add<UIEpisodeSelectCell>();
                    cell.myCanvas = &canvas;

                    rt::GameObject& card =
                        ui::AddPanel(object, "EpisodeCard", {.size = kCellSize}, kCardColor, 40)
                            .gameObject();
                    // Capturing a reference by reference binds to the component itself, not to the
                    // local name, so the handler stays valid after the builder returns, for as
                    // long as the cell exists.
                    card.Add<rt::TapArea>().onTap.Add(
                        {&cell, [&cell](const rt::PointerEvent&) { cell.OnSelectCell(); }});
                    rt::Image& picture = ui::AddPanel(
                        card, "EpisodePicture", {.position = {0, 160}, .size = {540, 420}},
                        kPictureColor, 24);
                    cell.episodeImage = &picture;
                    cell.dtEpisodeImage = &picture.gameObject().Add<DownloadTexture>();
                    rt::Text& title = ui::AddText(card, "EpisodeTitle",
                                                  {.position = {0, -110}, .size = {540, 80}}, "", 54);
                    title.color = kInkColor;
                    cell.textTitle = &title;
                    rt::Text& description = ui::AddText(
                        card, "EpisodeDescription", {.position = {0, -185}, .size = {540, 80}}, "",
                        36);
                    description.color = kInkColor;
                    cell.textDesc = &description;

                    rt::GameObject& clear =
                        ui::AddPanel(card, "EpisodeClear", {.position = {190, 330}, .size = {150, 70}},
                                     kClearColor, 30)
                            .gameObject();
                    ui::AddText(clear, "Label", {.size = {150, 70}}, "Clear", 36);
                    cell.completeObj = &clear;

                    // A padlock over the picture.
                    rt::GameObject& lock =
                        ui::AddPanel(card, "EpisodeLock", {.position = {0, 160}, .size = {540, 420}},
                                     kLockColor, 24)
                            .gameObject();
                    ui::AddPanel(lock, "Shackle", {.position = {0, 60}, .size = {110, 130}},
                                 rt::kWhite, 50);
                    // Painted in the lock colour over the white shackle, this leaves a ring 25
                    // wide at the sides and 30 at the top. The body added next hides its lower
                    // end.
                    ui::AddPanel(lock, "ShackleHole", {.position = {0, 50}, .size = {60, 90}},
                                 kLockColor, 30);
                    ui::AddPanel(lock, "LockBody", {.position = {0, -20}, .size = {170, 130}},
                                 kClearColor, 18);
                    cell.lockObj = &lock;

                    rt::Button& enter = ui::AddButton(
                        card, "EnterLive", {.position = {0, -340}, .size = {360, 110}}, "Enter",
                        kEnterColor);
                    enter.onClick.Add({&cell, [&cell] { cell.OnClick(); }});
                    cell.buttonEnterEnabled = &enter.gameObject();
                    // Shares the place and size of the live button but has no click handler.
                    // CurrentFocused shows exactly one of the two.
                    rt::GameObject& dead =
                        ui::AddPanel(card, "EnterDead", {.position = {0, -340}, .size = {360, 110}},
                                     kDeadColor, 32)
                            .gameObject();
                    ui::AddText(dead, "Label", {.size = {360, 110}}, "Enter", 44);
                    cell.buttonEnterDisabled = &dead;

                    auto& slider = ui::AddRect(card, "DownloadBar",
                                               {.position = {0, -255}, .size = {480, 44}})
                                       .Add<rt::Slider>();
                    // The slider only displays progress; the player must not drag it.
                    slider.interactable = false;
                    cell.downloadSlider = &slider;
                    rt::Text& progress = ui::AddText(
                        card, "DownloadText", {.position = {0, -255}, .size = {480, 50}}, "", 34);
                    progress.color = kInkColor;
                    cell.downloadProgressText = &progress;
                    // Has to follow the two assignments above, because the call skips parts that
                    // are not set and the bar would stay visible.
                    cell.SetUIForAssetBundleDownload(false);
                    made = &cell;
                });
                return *made;
            }};
}

UIEpisodeSelectWindow& CreateEpisodeSelectWindow(rt::GameObject& parent) {
    UIEpisodeSelectWindow* made = nullptr;
    rt::World::Current().Build([&] {
        rt::GameObject& root = ui::AddRect(parent, "EpisodeSelectWindow", {});
        root.Get<rt::RectTransform>()->Stretch();
        root.Add<rt::Canvas>(kWindowCanvasOrder);
        auto& window = root.Add<UIEpisodeSelectWindow>();
        // Added before the strip so that the cards and the close button lie over it.
        ui::AddPanel(root, "EpisodeSelectBackground", {}, kBackdropColor, 0)
            .gameObject()
            .Get<rt::RectTransform>()
            ->Stretch();
        rt::GameObject& strip = ui::AddRect(root, "EpisodeStrip", {.size = {1080, 1000}});
        auto& layout =
            ui::AddRect(strip, "EpisodeLayout", {.size = {0, 0}}).Add<cf::CoverFlowLayout>();
        layout.sideGaps = kSideGaps;
        layout.centralGap = 0;
        auto& view = strip.Add<UICoverFlowView>();
        // The factor is the inverse of the gap, about 2.22 for 0.45, so a change to kSideGaps
        // carries over to dragging.
        view.dragSpeed = 1 / kSideGaps;  // The cells keep up with the finger.
        view.cell = EpisodeSelectCellTemplate();
        view.layout = &layout;
        window.coverFlow = &view;
        ui::AddButton(root, "EpisodeSelectClose",
                      {.position = {-90, -150}, .size = {110, 110}, .anchor = {1, 1}}, "X",
                      {0.80f, 0.30f, 0.25f})
            .onClick.Add({&window, &UIEpisodeSelectWindow::OnClose});
        made = &window;
    });
    // Init waits until the tree is built because it switches off dragging through coverFlow, which
    // is assigned during the build.
    made->Init();
    return *made;
}

}  // namespace lark
