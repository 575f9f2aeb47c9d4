/*
 * Runs the package loader against a content server double and checks where a package comes from:
 * the shipped copies, a download or the cache in the test's temporary folder. A test puts packages
 * on the double, points the game at it, starts the loader and waits until it is ready, then asks
 * for a package and reads a marker back out of it. The server and the version must be set before
 * the loader starts, since the manifest is fetched then. A restart stands for the next run of the
 * game: the double, its request counts and the temporary folder carry over, so the counts tell a
 * download from a cached copy.
 */
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "data/DefineValues.h"
#include "data/GlobalFunctions.h"
#include "platform/files/Files.h"
#include "platform/md5/Md5.h"
#include "services/AssetBundleDataManager.h"
#include "services/packages/ContentClient.h"
#include "services/texts/LocalizationText.h"
#include "tests/support/ContentServerDouble.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;
using Fault = ContentServerDouble::Fault;

// Used both for the version given to the game and for the paths on the double. The two must agree,
// or the game asks for paths that hold nothing.
constexpr int kVersion = 3;
constexpr const char* kEpisode = "episodedata002-1";

// Packages with different markers differ in their bytes and so in their MD5, and the marker tells
// a test which bytes were loaded.
std::string PackageText(const std::string& marker) {
    // The nesting of the braces decides the JSON: the pair inside double braces becomes an object,
    // the lone string a list. For "first" the records are {"marker":"first"} and the sprites
    // ["piece_first"].
    return nlohmann::json{{"format", "larkspire-package"},
                          {"version", 1},
                          {"records", {{"marker", marker}}},
                          {"sprites", {"piece_" + marker}}}
        .dump();
}

std::string Md5Of(std::string_view bytes) {
    platform::Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

class AssetPackagesTest : public RuntimeTest {
protected:
    // The shipped packages stand on the double before a test adds its own, so the server's
    // manifest lists them too and the loader can find its shipped copy up to date.
    AssetPackagesTest() { content.PutShippedPackages(kVersion); }

    // Looked up anew on each call, so that no test holds on to a manager across a restart.
    static AssetBundleDataManager& Packages() { return *AssetBundleDataManager::Instance(); }

    // The game's content server is the double, at the bundle version the game server announced.
    void Online() {
        content.Use();
        GlobalFunctions::SetAssetBundleVersion(kVersion);
    }
    // As the login does; waits until the packages are ready.
    [[nodiscard]] bool Init() {
        // The loader moves on with the frame loop, so the wait has to run frames. False means it
        // did not become ready, and going on would test nothing.
        Packages().InitAssetBundleLoader();
        return PumpUntil([this] { RunFrames(1); }, [] { return Packages().IsReady(); });
    }
    // Goes on to the next run. Online() comes last because the server and the version are set for
    // the new run; the caller still has to call Init().
    void RestartOnline() {
        runtime().Quit();
        Restart();
        Online();
    }

    // Tells a refusal from a failure: a refused name leaves asked false, while a package that was
    // asked for but could not be loaded has answered true and a null bundle.
    struct Got {
        bool asked = false;
        bool answered = false;
        const AssetBundle* bundle = nullptr;
    };
    // Asks for the package and waits for the answer.
    Got Get(const std::string& name, int episodeCode = 0) {
        Got got;
        // The callback writes into the local result by reference, so the answer has to arrive
        // while this method is still waiting.
        got.asked = Packages().GetAssetBundle(
            name, nullptr,
            [&got](const AssetBundle* bundle) {
                got.answered = true;
                got.bundle = bundle;
            },
            episodeCode);
        // A refused name is not waited for, as the tests expect no request from it.
        if (got.asked) {
            EXPECT_TRUE(PumpUntil([this] { RunFrames(1); }, [&got] { return got.answered; }));
        }
        return got;
    }
    // A null bundle or a missing record gives an empty string, so a failed load shows up as a
    // failed comparison and not as a crash.
    static std::string MarkerOf(const AssetBundle* bundle) {
        const nlohmann::json* marker = bundle ? bundle->Record("marker") : nullptr;
        return marker ? marker->get<std::string>() : "";
    }
    fs::path CacheOf(const std::string& name) const {
        return temp.path() / "cache" / "AssetBundles" / name;
    }
    std::vector<std::string> CachedFiles(const std::string& name) const {
        std::vector<std::string> names;
        std::error_code error;
        // With the error code a missing folder gives an empty range instead of an exception, so a
        // package that was not cached yields an empty list.
        for (const auto& entry : fs::directory_iterator(CacheOf(name), error)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting makes the list comparable.
        std::ranges::sort(names);
        return names;
    }
    std::string PackagePath(const std::string& name) const {
        return ContentServerDouble::PackagePath(kVersion, name);
    }

    ContentServerDouble content;
};

TEST_F(AssetPackagesTest, WithoutAContentServerTheShippedCopiesServeAndNothingIsAsked) {
    // Online() is left out: the game knows a version but has no content server. The double is
    // there to show that no request reaches it.
    GlobalFunctions::SetAssetBundleVersion(kVersion);
    Packages().InitAssetBundleLoader();
    EXPECT_TRUE(Packages().IsReady()) << "at once";
    const Got common = Get("episodeslotatlas");
    ASSERT_NE(common.bundle, nullptr);
    EXPECT_TRUE(common.bundle->HasSprite("SlotIcon_0"));
    for (const char* name : {"episodedata001-1", "episodedata001-2"}) {
        EXPECT_NE(Get(name).bundle, nullptr) << name;
    }
    EXPECT_TRUE(content.requests().empty());
    EXPECT_FALSE(fs::exists(temp.path() / "cache" / "AssetBundles"));
}

// The shipped manifest must name each shipped package by the MD5 of its file, as the script
// writes it.
TEST_F(AssetPackagesTest, TheShippedManifestListsEveryShippedPackageByItsMd5) {
    const fs::path folder = fs::path(LARKSPIRE_ASSETS_DIR) / "AssetBundleFiles";
    const auto manifest = nlohmann::json::parse(*platform::ReadFile(folder / "Android.json"));
    // Both maps go from the name without its extension to the MD5, so one comparison catches a
    // file that is not listed, an entry without a file and a stale hash.
    std::map<std::string, std::string> listed = manifest["records"]["assetbundlemanifest"];
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Android.json is the manifest itself and does not list itself.
        if (entry.path().extension() != ".json" || entry.path().stem() == "Android") continue;
        files[entry.path().stem().string()] = Md5Of(*platform::ReadFile(entry.path()));
    }
    EXPECT_EQ(listed, files) << "run scripts/package-manifest";
    // The loader has its own list of shipped names, which must not name a file that is missing
    // from the folder.
    for (const std::string& name : AssetBundleLoader::LocalSavedFiles()) {
        EXPECT_TRUE(fs::exists(folder / (name + ".json"))) << name;
    }
}

TEST_F(AssetPackagesTest, OnlineAPackageComesFromTheServerOnceAndFromTheCacheAfterwards) {
    Online();
    content.PutPackage(kVersion, kEpisode, PackageText("first"));
    ASSERT_TRUE(Init());
    EXPECT_EQ(content.Asked(PackagePath("Android")), 1);
    EXPECT_EQ(content.Asked(PackagePath("episodeslotatlas")), 0)
        << "the shipped one is that version";
    // Starts outside the range of a progress, so the 1 expected below proves that the progress
    // callback ran.
    float progress = -1;
    bool answered = false;
    ASSERT_TRUE(Packages().GetAssetBundle(
        kEpisode, [&](float done) { progress = done; },
        [&](const AssetBundle*) { answered = true; }));
    EXPECT_FALSE(answered) << "a download answers on the frame loop";
    ASSERT_TRUE(PumpUntil([this] { RunFrames(1); }, [&] { return answered; }));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(MarkerOf(Get(kEpisode).bundle), "first") << "loaded: at once";
    // A cached file is named by the hash in the manifest, which is how a later run can tell
    // whether it is the version wanted.
    const std::string hash = Packages().GetHash128(kEpisode);
    EXPECT_EQ(CachedFiles(kEpisode), std::vector<std::string>{hash + ".json"});

    // The next run takes it from the cache; a new version replaces the cached one.
    RestartOnline();
    ASSERT_TRUE(Init());
    EXPECT_EQ(MarkerOf(Get(kEpisode).bundle), "first");
    // Still one request after three loads: the download, the repeat in the same run and the load
    // in this run.
    EXPECT_EQ(content.Asked(PackagePath(kEpisode)), 1);
    // PutPackage also changes the hash in the manifest. The file cached under the old hash no
    // longer matches, so the next run downloads, and the old file must be gone afterwards.
    content.PutPackage(kVersion, kEpisode, PackageText("second"));
    RestartOnline();
    ASSERT_TRUE(Init());
    EXPECT_EQ(MarkerOf(Get(kEpisode).bundle), "second");
    EXPECT_EQ(CachedFiles(kEpisode),
              std::vector<std::string>{Packages().GetHash128(kEpisode) + ".json"})
        << "one version per name";
}

TEST_F(AssetPackagesTest, TwoRequestsDuringOneDownloadMakeOneDownloadAndBothAreAnswered) {
    Online();
    content.PutPackage(kVersion, kEpisode, PackageText("shared"));
    ASSERT_TRUE(Init());
    std::vector<const AssetBundle*> answers;
    // No frame runs between the two calls, so the second one meets the first download still under
    // way.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(Packages().GetAssetBundle(
            kEpisode, nullptr, [&](const AssetBundle* bundle) { answers.push_back(bundle); }));
    }
    ASSERT_TRUE(PumpUntil([this] { RunFrames(1); }, [&] { return answers.size() == 2; }));
    EXPECT_EQ(content.Asked(PackagePath(kEpisode)), 1);
    // Checked on its own, because two null answers would pass the comparison below.
    EXPECT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0], answers[1]);
}

// A manifest that cannot be fetched, whatever the reason, leaves the cached one, and the title's
// start button comes.
TEST_F(AssetPackagesTest, AFailedManifestFetchKeepsTheCachedManifestAndIsReadyAnyway) {
    Online();
    content.PutPackage(kVersion, kEpisode, PackageText("cached"));
    ASSERT_TRUE(Init());
    // This good run fills the cache with the manifest and the package that the failing runs fall
    // back on.
    ASSERT_NE(Get(kEpisode).bundle, nullptr);
    ContentClient::timeout = std::chrono::milliseconds(300);
    const DeadPort dead(DeadPort::Kind::Refusing);
    // The first three faults come from the double itself; "down" sends the game to a port that
    // refuses connections.
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"server error", [&] { content.SetFault(Fault::ServerError); }},
        {"garbage", [&] { content.SetFault(Fault::Garbage); }},
        {"silent", [&] { content.SetFault(Fault::Silent); }},
        {"down", [&] { DefineValues::S3URL = dead.address() + "solvane_life/"; }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        RestartOnline();
        ContentClient::timeout = std::chrono::milliseconds(300);
        // Must come after the restart, which points the game at the double again and would undo
        // "down", and before Init(), which fetches the manifest.
        fault();
        ASSERT_TRUE(Init());
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr("The package Android"));
        // The fault is still on, so the package cannot have come from the server.
        EXPECT_EQ(MarkerOf(Get(kEpisode).bundle), "cached") << "listed by the cached manifest";
        content.SetFault(Fault::None);
    }
    content.Release();
}

TEST_F(AssetPackagesTest, APackageThatIsNotTheManifestsVersionOrNoPackageIsNeitherCachedNorLoaded) {
    // The last case is about 8 MiB: the marker of 4 << 20 = 4,194,304 letters goes into the
    // package twice, once as the record and once in the sprite's name.
    const struct {
        const char* what;
        std::string bytes;
        bool listed;  // The manifest names these very bytes.
        const char* says;
    } cases[] = {
        {"another version", PackageText("other"), false, "is refused: its MD5"},
        {"no JSON", "{\"records\":", true, "is refused: not a JSON object"},
        {"no records", R"({"sprites":[]})", true, "is refused: no \"records\""},
        {"another format", R"({"format":"zip","records":{}})", true,
         "is refused: not a package of ours"},
        {"too large", PackageText(std::string(4 << 20, 'x')), true, "was not downloaded"},
    };
    Online();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // PutPackage writes the manifest's hash, and the plain Put after it swaps the bytes alone.
        // With listed false the two disagree and the MD5 check refuses; with listed true the hash
        // fits, so the later checks are reached.
        content.PutPackage(kVersion, kEpisode, c.listed ? c.bytes : PackageText("listed"));
        content.Put(PackagePath(kEpisode), c.bytes);
        ASSERT_TRUE(Init());
        const Got got = Get(kEpisode);
        // The name is in the manifest, so the request is accepted and the failure arrives as a
        // null bundle in the callback.
        EXPECT_TRUE(got.asked);
        EXPECT_EQ(got.bundle, nullptr);
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr(c.says));
        EXPECT_TRUE(CachedFiles(kEpisode).empty());
    }
}

TEST_F(AssetPackagesTest, ANameThatIsNoFileNameOrNotInTheManifestIsRefused) {
    Online();
    nlohmann::json manifest = nlohmann::json::parse(content.Manifest(kVersion));
    for (const char* unsafe : {"../evil", "a/b", "a\\b", "..", ""}) {
        // The hash is well formed, so the name alone is the reason for leaving the entry out.
        manifest["records"]["assetbundlemanifest"][unsafe] = Md5Of("x");
    }
    manifest["records"]["assetbundlemanifest"]["badhash"] = "not an md5";
    content.Put(PackagePath("Android"), manifest.dump());
    ASSERT_TRUE(Init());
    // Five names and one bad hash make six.
    EXPECT_EQ(TakeErrors().size(), 6u) << "one line for each entry left out";
    // The six entries left out are refused just like "unknown", which was not in the manifest at
    // all.
    for (const char* name : {"../evil", "a/b", "a\\b", "..", "", "badhash", "unknown"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Get(name).asked);
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr("is not exist in the dictionary"));
    }
    EXPECT_EQ(content.requests().size(), 1u) << "the manifest alone";
}

TEST_F(AssetPackagesTest, ADamagedCachedPackageIsSetAsideAndOneThatCannotBeReadIsLeftAlone) {
    Online();
    content.PutPackage(kVersion, kEpisode, PackageText("good"));
    ASSERT_TRUE(Init());
    ASSERT_NE(Get(kEpisode).bundle, nullptr);
    const fs::path cached = CacheOf(kEpisode) / (Packages().GetHash128(kEpisode) + ".json");

    // A well-formed package under the old name: its MD5 alone gives the damage away.
    ASSERT_TRUE(platform::WriteFileWhole(cached, PackageText("tampered")));
    RestartOnline();
    ASSERT_TRUE(Init());
    EXPECT_EQ(MarkerOf(Get(kEpisode).bundle), "good") << "downloaded again";
    std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("is damaged"));
    EXPECT_TRUE(fs::exists(cached.string() + ".bad0"));

    // A folder in its place: it cannot be read, so it is not written over.
    fs::remove(cached);
    // The second download put a good file here again, which has to be removed before a folder can
    // take its name.
    fs::create_directory(cached);
    RestartOnline();
    ASSERT_TRUE(Init());
    EXPECT_EQ(MarkerOf(Get(kEpisode).bundle), "good");
    // An unreadable cache entry is logged but is no error, and the package is still served.
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_TRUE(fs::is_directory(cached));
    EXPECT_TRUE(Logged("cannot be read now"));
}

TEST_F(AssetPackagesTest, AnEpisodeCodeFirstMergesThatEpisodesTexts) {
    ASSERT_TRUE(platform::WriteFileWhole(temp.path() / "persistent" / "Language" / "10021.csv",
                                         "Key,English\nep_title,The Lighthouse\n"));
    Online();
    content.PutPackage(kVersion, kEpisode, PackageText("with texts"));
    content.Put("episode_data/Language/10021.csv", "Key,English\nep_title,The Lighthouse\n");
    ASSERT_TRUE(Init());
    std::string title;
    // The code 10021 picks the text file of that number. The title is read inside the callback, to
    // show that the texts are in place by the time the package arrives.
    ASSERT_TRUE(Packages().GetAssetBundle(
        kEpisode, nullptr,
        [&](const AssetBundle*) { title = LocalizationText::GetText("ep_title"); }, 10021));
    EXPECT_EQ(LocalizationText::GetText("ep_title"), "The Lighthouse") << "at once, from the copy";
    ASSERT_TRUE(PumpUntil([this] { RunFrames(1); }, [&] { return !title.empty(); }));
    EXPECT_EQ(title, "The Lighthouse");
}

}  // namespace
}  // namespace lark::test
