/*
 * Tests how text tables are parsed and how an episode's texts travel from the server to the table
 * that GetText reads. CheckAndUpdateEpisodeText serves a local copy at once when there is one,
 * checks it against the server once a run, merges new rows into the shared table and stores the
 * file as the next run's copy. A restart empties the table in memory but keeps the copies on disk,
 * so the tests use it to begin a new run. Counts of requests and of merge lines in the log show
 * that no work is done twice.
 */
#include <filesystem>

#include "platform/files/Files.h"
#include "services/packages/ContentClient.h"
#include "services/texts/Csv.h"
#include "services/texts/DownloadLanguageText.h"
#include "services/texts/LocalizationText.h"
#include "tests/support/ContentServerDouble.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;
using Fault = ContentServerDouble::Fault;
using Rows = std::vector<std::vector<std::string>>;

// The same number stands in the server path, in LocalCopy and in the log line that Merges looks
// for, so they have to change together.
constexpr int kEpisode = 10021;
constexpr const char* kServerPath = "episode_data/Language/10021.csv";

TEST(CsvTest, ReadsQuotedFieldsAndEitherLineEnd) {
    const struct {
        const char* what;
        std::string text;
        Rows rows;
        const char* error;
    } cases[] = {
        {"plain", "Key,English\na,b\n", {{"Key", "English"}, {"a", "b"}}, ""},
        {"no last line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, ""},
        {"Windows line ends",
         "Key,English\r\na,\"x\r\ny\"\r\n",
         {{"Key", "English"}, {"a", "x\ny"}},
         ""},
        {"quoted comma and quotes", "a,\"1, \"\"2\"\"\",\"\"\n", {{"a", "1, \"2\"", ""}}, ""},
        {"empty fields", ",,\n", {{"", "", ""}}, ""},
        {"byte order mark", "\xEF\xBB\xBFKey\n", {{"Key"}}, ""},
        {"quote left open", "a,b\nc,\"d\n", {{"a", "b"}}, "a quoted field left open at line 2"},
        {"text after a quote", "a,\"b\"c\n", {}, "text after a closing quote at line 1"},
        {"quote in a bare field",
         "ab\"c\n",
         {},
         "a quote inside a field that is not quoted at line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvTable table = ParseCsv(c.text);
        EXPECT_EQ(table.rows, c.rows);
        EXPECT_EQ(table.error, c.error);
    }
    EXPECT_TRUE(IsValidUtf8("Une nouvelle version est arrivée"));
    // Valid UTF-8 is more than a range of lead bytes: these sequences differ in length and in what
    // is wrong with them, and all must be refused.
    for (const char* broken : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(IsValidUtf8(broken)) << broken;
    }
}

class TextsTest : public RuntimeTest {
protected:
    static DownloadLanguageText& Texts() { return *DownloadLanguageText::Instance(); }
    fs::path LocalCopy() const { return temp.path() / "persistent" / "Language" / "10021.csv"; }
    // Quits first, so the old run ends in the ordinary way. The server is chosen again after the
    // restart; without that step the new run is offline.
    void RestartWith(bool online) {
        runtime().Quit();
        Restart();
        if (online) content.Use();
    }
    // Asks for the episode's texts and waits for the answer.
    bool Ask() {
        std::optional<bool> answer;
        Texts().CheckAndUpdateEpisodeText(kEpisode, [&](bool loaded) { answer = loaded; });
        EXPECT_TRUE(PumpUntil([this] { RunFrames(1); }, [&] { return answer.has_value(); }));
        // A local copy answers before the server has been heard. Waiting until the client is idle
        // lets the check finish, so that request counts, merges and the file on disk can be read
        // without a race.
        EXPECT_TRUE(PumpUntil([this] { RunFrames(1); },
                              [] { return ContentClient::Instance()->IsIdle(); }));
        // A request that was never answered counts as not loaded, after the expectation above has
        // reported it.
        return answer.value_or(false);
    }
    int Asked() const { return content.Asked(kServerPath); }
    int Merges() const {
        return static_cast<int>(std::ranges::count_if(logLines, [](const std::string& line) {
            return line.find("Merged the texts of episode 10021") != std::string::npos;
        }));
    }

    // Outlives the restarts within a test, so its counts add up over several runs.
    ContentServerDouble content;
};

TEST_F(TextsTest, TheTableSpeaksThePlayersLanguageElseEnglishAndAnUnknownKeyAnswersItself) {
    // The locale's language part decides: fr_CA gives French whatever the country, and an encoding
    // at the end is ignored. Swedish has no column of its own, so it gets English, as does a
    // locale that names no language.
    const struct {
        const char* locale;
        const char* language;
        const char* title;
    } cases[] = {
        {"de_DE.UTF-8", "German", "Eine neue Version ist da"},
        {"fr_CA", "French", "Une nouvelle version est arrivée"},
        {"en_GB.UTF-8", "English", "A new version is here"},
        {"sv_SE.UTF-8", "English", "A new version is here"},
        {"Unknown", "English", "A new version is here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before the restart, so that the new run begins with this language.
        device.description.language = c.locale;
        RestartWith(false);
        EXPECT_EQ(LocalizationText::CurrentLanguage(), c.language);
        EXPECT_EQ(LocalizationText::GetText("update_title"), c.title);
        EXPECT_EQ(LocalizationText::GetText("no_such_key"), "no_such_key");
    }
    // A row without the player's language falls back to English.
    LocalizationText::Import("Key,English,German\nonly_english,Hello,\n");
    EXPECT_EQ(LocalizationText::GetText("only_english"), "Hello");
}

TEST_F(TextsTest, AnEpisodesTextsAreDownloadedOnceAndKeptWhole) {
    content.Put(kServerPath, "Key,English\r\nep_name,\"Harbour, old\"\r\n");
    content.Use();
    EXPECT_TRUE(Ask());
    EXPECT_EQ(LocalizationText::GetText("ep_name"), "Harbour, old");
    // The copy keeps the server's bytes, with their quotes and Windows line ends, and is not
    // written anew from the parsed rows.
    EXPECT_EQ(*platform::ReadFile(LocalCopy()), "Key,English\r\nep_name,\"Harbour, old\"\r\n");
    EXPECT_TRUE(Ask()) << "answered at once";
    EXPECT_EQ(Asked(), 1);
    // The second Ask was answered from what this run had already loaded, with neither a request
    // nor a merge.
    EXPECT_EQ(Merges(), 1);
}

// A copy serves at once and is checked once a run: the same text is kept, a new one is merged
// again, its keys taking their new texts, and replaces the copy.
TEST_F(TextsTest, ACopyServesAtOnceAndIsCheckedOnceARun) {
    content.Put(kServerPath, "Key,English\nep_name,Harbour\nep_gone,Old pier\n");
    content.Use();
    ASSERT_TRUE(Ask());

    RestartWith(true);
    Texts().CheckAndUpdateEpisodeText(kEpisode);
    // No frame has run since the request, so this text cannot have come from the server.
    EXPECT_EQ(LocalizationText::GetText("ep_name"), "Harbour") << "from the copy, at once";
    EXPECT_TRUE(Ask());
    // The server was asked but answered that nothing had changed, so no text was sent and the copy
    // stands.
    EXPECT_EQ(content.NotModified(kServerPath), 1);
    EXPECT_EQ(Asked(), 2);

    content.Put(kServerPath, "Key,English\nep_name,New harbour\n");
    RestartWith(true);
    Texts().CheckAndUpdateEpisodeText(kEpisode);
    // Still the old text: the new one replaces it when the check has been answered.
    EXPECT_EQ(LocalizationText::GetText("ep_name"), "Harbour");
    EXPECT_TRUE(Ask());
    EXPECT_EQ(LocalizationText::GetText("ep_name"), "New harbour");
    // The new file no longer has this key. It entered this run's table from the old copy, and a
    // merge adds and overwrites keys but removes none.
    EXPECT_EQ(LocalizationText::GetText("ep_gone"), "Old pier") << "merged in, not replaced";
    EXPECT_EQ(*platform::ReadFile(LocalCopy()), "Key,English\nep_name,New harbour\n");
    // One request for each of the three runs, although the later two called for the texts twice.
    EXPECT_EQ(Asked(), 3);
}

TEST_F(TextsTest, TwoRequestsDuringADownloadMakeOneDownloadOneMergeAndBothAreAnswered) {
    content.Put(kServerPath, "Key,English\nep_name,Harbour\n");
    content.Use();
    std::vector<bool> answers;
    // Both requests are made before any frame runs, so the second finds the first download still
    // under way and joins it.
    for (int k = 0; k < 2; ++k) {
        Texts().CheckAndUpdateEpisodeText(kEpisode,
                                          [&](bool loaded) { answers.push_back(loaded); });
    }
    ASSERT_TRUE(PumpUntil([this] { RunFrames(1); }, [&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(Merges(), 1);
}

TEST_F(TextsTest, AFailedOrRefusedDownloadMergesAndKeepsNothingAndTheNextRequestTriesAgain) {
    content.Use();
    // One download fails outright; the other arrives, but its contents are refused. Both must
    // leave the episode unloaded and no file behind.
    const std::pair<Fault, const char*> faults[] = {{Fault::ServerError, "HTTP 500"},
                                                    {Fault::Garbage, "refused"}};
    for (const auto& [fault, says] : faults) {
        SCOPED_TRACE(says);
        content.SetFault(fault);
        EXPECT_FALSE(Ask());
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr(says));
        EXPECT_FALSE(Texts().IsLoaded(kEpisode));
        EXPECT_FALSE(fs::exists(LocalCopy()));
    }
    content.SetFault(Fault::None);
    content.Put(kServerPath, "Key,English\nep_name,Harbour\n");
    EXPECT_TRUE(Ask());
    // Two failures and one success. A failed download is not repeated by itself; it takes another
    // request.
    EXPECT_EQ(Asked(), 3);
}

TEST_F(TextsTest, ADamagedCopyIsSetAsideAndOneThatCannotBeReadIsNotWrittenOver) {
    content.Put(kServerPath, "Key,English\nep_name,Harbour\n");
    // These bytes are not valid UTF-8, so the copy is refused before its rows matter.
    ASSERT_TRUE(platform::WriteFileWhole(LocalCopy(), "\xff\xfe not a table"));
    content.Use();
    // True in spite of the damage, because the server's text takes the place of the copy.
    EXPECT_TRUE(Ask());
    std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("is damaged"));
    EXPECT_EQ(*platform::ReadFile(LocalCopy().string() + ".bad0"), "\xff\xfe not a table");
    EXPECT_EQ(*platform::ReadFile(LocalCopy()), "Key,English\nep_name,Harbour\n");

    fs::remove(LocalCopy());
    // A directory under the copy's name cannot be read as a file, yet nothing shows that its
    // contents are damaged.
    fs::create_directory(LocalCopy());
    RestartWith(true);
    EXPECT_TRUE(Ask());
    EXPECT_EQ(LocalizationText::GetText("ep_name"), "Harbour");
    // The downloaded text served this run from memory; what stood in the copy's place was neither
    // replaced nor set aside, and no error was logged.
    EXPECT_TRUE(fs::is_directory(LocalCopy()));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TextsTest, OfflineTheShippedCopyServes) {
    const fs::path shipped = temp.path() / "shipped";
    ASSERT_TRUE(platform::WriteFileWhole(shipped / "Language" / "10021.csv",
                                         "Key,English\nep_name,Shipped harbour\n"));
    // Changed before the restart, so the new run looks for shipped files in this folder.
    config.folders.readOnly = shipped;
    RestartWith(false);
    EXPECT_TRUE(Ask());
    EXPECT_EQ(LocalizationText::GetText("ep_name"), "Shipped harbour");
    // With no server chosen and no copy of its own on disk, the run got the text from the shipped
    // file alone.
    EXPECT_TRUE(content.requests().empty());
    TakeErrors();  // The shipped main table is not in that folder.
}

}  // namespace
}  // namespace lark::test
