/*
 * Runs a cut-scene from the closing letterbox to its follow-up action, and builds the window for
 * it. PlayCutscene stores the script and calls UIOpen, which slides the bars in; their end shows
 * the first line in the speech panel, and each accepted tap brings the next line or, after the
 * last, UIClose. OnCloseEnd then hides the window and starts one queued action. The stages are
 * chained by tween callbacks, with isPlaying true over the whole path and nCurrentCutsceneIdx
 * counting the lines shown.
 */
#include "lobby/episode/cutscene/UICutscene.h"

#include <cmath>
#include <utility>

#include "data/DefineValues.h"
#include "lobby/topbar/UILobbyMain.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/World.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"
#include "services/texts/LocalizationText.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr int kCutsceneCanvasOrder = 50;  // In front of the lobby and its bars, behind popups.
constexpr rt::Color kBarColor{0.05f, 0.05f, 0.08f};
constexpr rt::Color kBalloonColor{0.98f, 0.96f, 0.90f};
constexpr rt::Color kNamePlateColor{0.85f, 0.45f, 0.30f};
constexpr rt::Color kInkColor{0.20f, 0.16f, 0.14f};

// Every member's picture: the placeholder look draws each by its name.
std::set<std::string, std::less<>> CharacterAtlas() {
    std::set<std::string, std::less<>> atlas;
    // Stops at the first value without a name, so the members must run from 0 without a gap: one
    // after a gap would be left out and its picture never shown.
    for (int i = 0; !CharacterMemberName(static_cast<EnumCharacter>(i)).empty(); ++i) {
        atlas.insert(CharacterSpriteName(static_cast<EnumCharacter>(i)));
    }
    return atlas;
}

}  // namespace

void UICharacterSpeaking::Awake() {
    // The scales found here are the ones PlayCloseAnimation goes back to. CreateCutsceneWindow
    // builds both objects at zero, so closing shrinks them away.
    if (tweenTextBaloon) defaultTextBaloonScale = tweenTextBaloon->localScale;
    if (tweenCharacter) defaultCharacterScale = tweenCharacter->localScale;
    UIObjectWithEffectBase::Awake();
}

bool UICharacterSpeaking::IsMirrored() const {
    return messageBG && messageBG->localScale.x < 0;
}

void UICharacterSpeaking::SetInfo(const CutsceneScript& info) {
    // Taps are held back until the sequence below reaches its callback: with both objects present
    // that is two steps of 0.2 seconds, 0.4 in all.
    isAbleToSkip = false;
    gameObject().SetActive(true);
    if (speakerName) speakerName->text = info.characterName;
    if (messageText) messageText->text = LocalizationText::GetText(info.textKey);
    // The balloon's tail points to the right; a speaker on the left gets it mirrored.
    const bool right = info.IsOnTheRight();
    if (messageBG) {
        // The absolute value makes the result independent of the line before: from -1, a speaker
        // on the right gives 1 and one on the left gives -1 again, where a plain negation would
        // flip back and forth.
        const float width = std::abs(messageBG->localScale.x);
        messageBG->localScale.x = right ? width : -width;
    }
    if (characterImage) {
        // Only x changes sides: the default -700 becomes 700 for a speaker on the right.
        characterImage->gameObject().localPosition =
            right ? rt::Vec3{-characterLeftPos.x, characterLeftPos.y, characterLeftPos.z}
                  : characterLeftPos;
        const std::string sprite = CharacterSpriteName(info.type);
        // A picture the atlas lacks leaves the one before.
        if (!sprite.empty() && characterAtlas.contains(sprite)) {
            characterImage->sprite = {"Character", sprite};
        }
    }
    // A closing sequence still under way would shrink the panel and then deactivate it under the
    // new line.
    inSequence.Kill();
    rt::Sequence sequence(this);
    if (tweenTextBaloon) {
        sequence.Append(rt::tween::Scale(*tweenTextBaloon, rt::Vec3::All(1), kStepSeconds));
    }
    if (tweenCharacter) sequence.Append(rt::tween::Scale(*tweenCharacter, 1, kStepSeconds));
    sequence.AppendCallback([this] { isAbleToSkip = true; });
    inSequence = sequence;
}

void UICharacterSpeaking::UIClose() {
    UIObjectWithEffectBase::UIClose();
    isAbleToSkip = false;
}

void UICharacterSpeaking::PlayCloseAnimation(const rt::Delegate<>& endAnimation) {
    inSequence.Kill();
    rt::Sequence sequence(this);
    if (tweenTextBaloon) {
        sequence.Append(rt::tween::Scale(*tweenTextBaloon, defaultTextBaloonScale, kStepSeconds));
    }
    if (tweenCharacter) {
        sequence.Append(rt::tween::Scale(*tweenCharacter, defaultCharacterScale, kStepSeconds));
    }
    // The delegate is captured by value because the sequence ends after this call has returned,
    // when the caller's reference may be gone. The panel is already inactive when it runs.
    sequence.AppendCallback([this, endAnimation] {
        gameObject().SetActive(false);
        endAnimation();
    });
    inSequence = sequence;
}

void UICutscene::Awake() {
    UIObjectBase::Awake();
}

bool UICutscene::PlayCutscene(const CutsceneDataContainer& cutscene,
                              std::function<void()> onEnd) {
    if (!cutscene.HasLines()) {
        myLog.Log("cut-scene {0} has no lines: not opened", cutscene.cutsceneID);
        return false;
    }
    // isPlaying stays true until OnCloseEnd, so a request made while the bars are sliding away is
    // refused too. In both refusals onEnd is dropped without being run.
    if (isPlaying) {
        myLog.Log("cut-scene {0} asked for while {1} plays: not opened", cutscene.cutsceneID,
                  cutsceneInfo.cutsceneID);
        return false;
    }
    SetCutSceneInfo(cutscene);
    UIOpen();
    // Must follow UIOpen, which sets isPlaying: before it, AddNextOrPlay would run onEnd at once
    // instead of keeping it for the end.
    if (onEnd) AddNextOrPlay(std::move(onEnd));
    return true;
}

bool UICutscene::AddNextOrPlay(std::function<void()> nextAction) {
    if (isPlaying) {
        nextActionQueue.push_back(std::move(nextAction));
        return false;
    }
    if (nextAction) nextAction();
    return true;
}

void UICutscene::UIOpen() {
    if (UILobbyMain* lobby = UILobbyMain::Instance()) lobby->HideObjects();
    rt::Audio::Current().Play(DefineValues::SFX_Cutscene_In);
    isPlaying = true;
    nCurrentCutsceneIdx = 0;
    gameObject().SetActive(true);
    if (blocker) blocker->SetEnabled(true);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Started");
    MoveLetterbox(CoverMoveSize, [this] { OnCompleteBlockerTween(); });
}

// A bottomY of 150 sends the bottom bar to y 150 and the top one to -150; -150 does the reverse.
// Join makes them move together, so two bars still take one second.
void UICutscene::MoveLetterbox(float bottomY, std::function<void()> onEnd) {
    inSequence.Kill();
    rt::Sequence sequence(this);
    if (bottomBlocker) {
        sequence.Append(rt::tween::LocalMove(
            *bottomBlocker, {bottomBlocker->localPosition.x, bottomY, 0}, kCoverSeconds));
    }
    if (topBlocker) {
        sequence.Join(rt::tween::LocalMove(
            *topBlocker, {topBlocker->localPosition.x, -bottomY, 0}, kCoverSeconds));
    }
    // Without bars the pause keeps the timing, and onEnd, which carries the cut-scene on, still
    // comes a second later.
    if (!bottomBlocker && !topBlocker) sequence.AppendInterval(kCoverSeconds);
    sequence.AppendCallback(std::move(onEnd));
    inSequence = sequence;
}

void UICutscene::OnCompleteBlockerTween() {
    if (tapAnywhereText) rt::tween::Scale(*tapAnywhereText, 1, 0.2f);
    ShowCharacterSpeaking();
}

void UICutscene::ShowCharacterSpeaking() {
    if (nCurrentCutsceneIdx >= static_cast<int>(cutsceneInfo.cutsceneScripts.size())) {
        myLog.LogError("Error");
        return;
    }
    if (uiCharacterSpeaking) {
        uiCharacterSpeaking->SetInfo(cutsceneInfo.cutsceneScripts[nCurrentCutsceneIdx]);
    }
    // The index names the next line to show, so it equals the number of lines once the last is on
    // screen; OnClick reads that as the sign to close.
    ++nCurrentCutsceneIdx;
}

void UICutscene::OnClick() {
    // Taps do nothing while the bars move, in or out. With three lines the index is 1 after the
    // opening; two taps show the others and bring it to 3, and the third tap closes.
    if (!isPlaying || inSequence.IsPlaying()) return;
    if (nCurrentCutsceneIdx >= static_cast<int>(cutsceneInfo.cutsceneScripts.size())) {
        if (!isClosing) UIClose();
        return;
    }
    if (uiCharacterSpeaking && uiCharacterSpeaking->IsAbleToMoveNext()) ShowCharacterSpeaking();
}

void UICutscene::UIClose() {
    isClosing = true;
    if (tapAnywhereText) rt::tween::Scale(*tapAnywhereText, 0, 0.1f);
    rt::Audio::Current().Play(DefineValues::SFX_Cutscene_Out);
    // The rest of the closing waits for the bars. Until then isPlaying stays set, and actions
    // given to AddNextOrPlay are queued.
    MoveLetterbox(-CoverMoveSize, [this] { OnCloseEnd(); });
    if (uiCharacterSpeaking) uiCharacterSpeaking->UIClose();
    if (UILobbyMain* lobby = UILobbyMain::Instance()) lobby->ShowObjects(false);
}

void UICutscene::OnCloseEnd() {
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Ended");
    isClosing = false;
    if (blocker) blocker->SetEnabled(false);
    gameObject().SetActive(false);
    // Cleared before the follow-up runs, so that it can open another cut-scene; PlayCutscene would
    // refuse it otherwise.
    isPlaying = false;
    if (nextActionQueue.empty()) return;
    // One follow-up per cut-scene: the others wait for the next one's end.
    std::function<void()> next = std::move(nextActionQueue.front());
    // Removed before it is called, so the queue is in order if the action adds to it. With A and B
    // waiting, A runs now and B at the end of the next cut-scene, even if A opens none.
    nextActionQueue.pop_front();
    if (next) next();
}

bool PlayCutscene(UICutscene* window, const CutsceneDataContainer& cutscene, bool slotIsBought,
                  std::function<void()> onEnd) {
    // onEnd is not run here: on false the caller has to carry on by itself.
    if (slotIsBought || !window) return false;
    return window->PlayCutscene(cutscene, std::move(onEnd));
}

UICutscene& CreateCutsceneWindow(rt::GameObject& parent) {
    UICutscene* made = nullptr;
    rt::World::Current().Build([&] {
        rt::GameObject& root = parent.CreateChild("Cutscene");
        root.Add<rt::RectTransform>().Stretch();
        root.Add<rt::Canvas>(kCutsceneCanvasOrder);
        auto& window = root.Add<UICutscene>();

        rt::Image& blocker = ui::AddPanel(root, "CutsceneBlocker", {}, rt::kBlack.WithAlpha(0.35f), 0);
        blocker.gameObject().Get<rt::RectTransform>()->Stretch();
        // Enabled only from UIOpen to OnCloseEnd, like the window's own object.
        blocker.SetEnabled(false);
        window.blocker = &blocker;
        rt::GameObject& tapArea = ui::AddRect(root, "CutsceneTapArea", {});
        tapArea.Get<rt::RectTransform>()->Stretch();
        tapArea.Add<rt::TapArea>().onTap.Add(
            {&window, [&window](const rt::PointerEvent&) { window.OnClick(); }});

        // The letterbox: each bar waits just beyond its edge of the screen.
        rt::GameObject& bottom =
            ui::AddPanel(root, "LetterboxBottom", {}, kBarColor, 0).gameObject();
        auto& bottomRect = *bottom.Get<rt::RectTransform>();
        // Anchors from x 0 to 1 with no extra width make the bar as wide as the screen. The pivot
        // on its top edge hangs it below the screen's bottom, so a rise of 150 brings in its full
        // height of 150.
        bottomRect.anchorMin = {0, 0};
        bottomRect.anchorMax = {1, 0};
        bottomRect.pivot = {0.5f, 1};
        bottomRect.sizeDelta = {0, UICutscene::CoverMoveSize};
        window.bottomBlocker = &bottom;
        rt::GameObject& top = ui::AddPanel(root, "LetterboxTop", {}, kBarColor, 0).gameObject();
        auto& topRect = *top.Get<rt::RectTransform>();
        topRect.anchorMin = {0, 1};
        topRect.anchorMax = {1, 1};
        // The mirror image of the bottom bar: pivoted on its lower edge, it stands above the
        // screen and comes in by moving down.
        topRect.pivot = {0.5f, 0};
        topRect.sizeDelta = {0, UICutscene::CoverMoveSize};
        window.topBlocker = &top;

        rt::Text& tapText = ui::AddText(
            root, "TapAnywhere",
            {.position = {0, UICutscene::CoverMoveSize + 50.0f}, .size = {900, 70},
             .anchor = ui::kBottom},
            "Tap to continue", 44);
        // Starts at zero scale, out of sight, until OnCompleteBlockerTween grows it. Its y of 200
        // leaves 50 above the bottom bar once that is in.
        tapText.gameObject().localScale = {};
        window.tapAnywhereText = &tapText.gameObject();

        // The speech panel: the speaker stands above the balloon, on the line's side.
        rt::GameObject& panelObject = ui::AddRect(root, "CharacterSpeaking", {});
        panelObject.Get<rt::RectTransform>()->Stretch();
        auto& panel = panelObject.Add<UICharacterSpeaking>();
        // SetInfo changes the picture only for names in this set; left empty, no speaker would get
        // one.
        panel.characterAtlas = CharacterAtlas();
        rt::GameObject& stage =
            ui::AddRect(panelObject, "CharacterStage", {.position = {0, -80}, .size = {0, 0}});
        // Halves everything below it: the 700 by 1000 picture shows as 350 by 500, and its offset
        // of 700 to a side becomes 350.
        stage.localScale = rt::Vec3::All(0.5f);
        rt::Image& character =
            ui::AddImage(stage, "CharacterImage", {.size = {700, 1000}}, {});
        character.blocksPointer = false;  // A tap anywhere moves the cut-scene on.
        character.gameObject().localPosition = panel.characterLeftPos;
        character.gameObject().localScale = {};
        panel.characterImage = &character;
        panel.tweenCharacter = &character.gameObject();

        rt::GameObject& balloon =
            ui::AddRect(panelObject, "Balloon", {.position = {0, -520}, .size = {960, 360}});
        balloon.localScale = {};
        panel.tweenTextBaloon = &balloon;
        rt::GameObject& balloonBG = ui::AddRect(balloon, "BalloonBG", {.size = {960, 360}});
        // The mirrored part is a child of its own holding only the tail and the panel. Name and
        // message hang on the balloon beside it, so a negative x scale does not turn the text
        // around.
        panel.messageBG = &balloonBG;
        // Mirroring the parent carries the tail from x 300 to -300, to the side of a speaker on
        // the left.
        rt::Image& tail = ui::AddPanel(balloonBG, "BalloonTail",
                                       {.position = {300, 190}, .size = {90, 90}}, kBalloonColor, 8);
        tail.gameObject().localRotation = 45;
        rt::Image& balloonPanel =
            ui::AddPanel(balloonBG, "BalloonPanel", {.size = {960, 360}}, kBalloonColor, 48);
        rt::Image& namePlateImage =
            ui::AddPanel(balloon, "NamePlate", {.position = {0, 170}, .size = {380, 84}},
                         kNamePlateColor, 30);
        // The balloon is where a player taps first: the tap goes through to the tap area.
        for (rt::Image* shown : {&tail, &balloonPanel, &namePlateImage}) shown->blocksPointer = false;
        rt::GameObject& namePlate = namePlateImage.gameObject();
        rt::Text& name = ui::AddText(namePlate, "SpeakerName", {.size = {360, 84}}, "", 44);
        panel.speakerName = &name;
        rt::Text& message =
            ui::AddText(balloon, "MessageText", {.position = {0, -20}, .size = {880, 260}}, "", 46);
        message.color = kInkColor;
        panel.messageText = &message;
        // Stays inactive until SetInfo shows the first line, so no empty balloon appears while the
        // bars come in.
        panelObject.SetActive(false);

        window.uiCharacterSpeaking = &panel;
        made = &window;
    });
    made->gameObject().SetActive(false);
    return *made;
}

}  // namespace lark
