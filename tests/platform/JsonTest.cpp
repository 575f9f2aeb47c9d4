/*
 * Drives Read and Write over small records whose MapFields names the fields once for both
 * directions. Expectations come from two sources: exact texts and error messages spelled out here,
 * or nlohmann::json run on the same input as the measure for syntax, escapes and numbers.
 * Everything mixes the supported kinds of field, Note narrows the view to one text and two
 * numbers, and Tree can nest without limit. The exact texts depend on the order inside JSON_FIELDS
 * and on the default member values, so changing either changes what the tests must expect.
 */
#include "platform/json/Json.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace platform::json {
namespace {

using ::testing::ElementsAre;

// Goes through JSON as its number, so Hearts is written as 2 and the default Clubs as 1.
enum class Suit { Clubs = 1, Hearts = 2 };

// The defaults are not zero, so a member left alone can be told from one that was read as 0:
// {"y":2.0} must give x 7 and y 2.
struct Point {
    int x = 7;
    int y = 8;

    bool operator==(const Point&) const = default;
    void MapFields(Fields& fields) { JSON_FIELDS(fields, x, y); }
};

// MapFields is virtual so that a record handed over as a Header still maps the fields of its real
// type.
struct Header {
    virtual ~Header() = default;

    std::int64_t zone = 1;

    virtual void MapFields(Fields& fields) { JSON_FIELDS(fields, zone); }
};

struct Everything : Header {
    bool on = false;
    std::uint8_t small = 0;
    float ratio = 0;
    std::string text = "default";
    Suit suit = Suit::Clubs;
    Point at;
    std::vector<Point> path;
    // Not empty by default, which separates a missing list, keeping 4 and 5, from a given
    // "numbers":[], which must empty it.
    std::vector<int> numbers{4, 5};
    std::map<std::string, std::vector<int>> table;
    std::optional<Point> maybe;
    std::vector<std::shared_ptr<Point>> shared;

    void MapFields(Fields& fields) override {
        // Calling the base first puts zone ahead of the other members in the written text; without
        // the call zone would be neither read nor written.
        Header::MapFields(fields);
        JSON_FIELDS(fields, on, small, ratio, text, suit, at, path, numbers, table, maybe, shared);
    }
};

struct Note {
    std::string text;
    std::int64_t whole = 0;
    double real = 0;

    void MapFields(Fields& fields) { JSON_FIELDS(fields, text, whole, real); }
};

// Holds itself through a known member, so nested text has to be read into records and cannot
// merely be skipped.
struct Tree {
    std::vector<Tree> kids;

    void MapFields(Fields& fields) { JSON_FIELDS(fields, kids); }
};

std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    while (count-- > 0) repeated += text;
    return repeated;
}

TEST(Json, RoundTripsInDeclaredOrderWithBaseFieldsFirst) {
    // Already in the exact form Write produces, without blanks and in field order, so one
    // comparison covers both directions. It includes the edges of the ranges, such as the lowest
    // int64 and 255 for small, and a float that must come out as 0.1 and not with the digits of
    // its double value.
    const std::string text =
        R"({"zone":-9223372036854775808,"on":true,"small":255,"ratio":0.1,"text":"a\"\\\n\u0001é{",)"
        R"("suit":2,"at":{"x":1,"y":2},"path":[{"x":3,"y":4},{"x":5,"y":6}],"numbers":[],)"
        R"("table":{"a":[1],"b,":[]},"maybe":{"x":0,"y":0},"shared":[{"x":9,"y":9}]})";
    const Result<Everything> record = Read<Everything>(text);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record->text, "a\"\\\n\x01é{");
    EXPECT_EQ(record->suit, Suit::Hearts);
    EXPECT_THAT(record->path, ElementsAre(Point{3, 4}, Point{5, 6}));
    // Written through the base type on purpose: the whole text comes back only if the virtual
    // MapFields of Everything is used.
    EXPECT_EQ(Write<Header>(*record), text);
}

TEST(Json, MissingAndNullMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const Result<Everything> record = Read<Everything>(
        R"({"other":[{}],"text":null,"maybe":null,"at":{"y":2.0},"shared":[null,{}],"table":{"a":null}})");
    ASSERT_TRUE(record) << record.error();
    // A null in the shared list adds no element while {} adds a default Point, so one is left. The
    // null under "a" makes no table entry, and the empty maybe is not written at all. 2.0 counts
    // as a whole number and is written as 2.
    EXPECT_EQ(
        Write(*record),
        R"({"zone":1,"on":false,"small":0,"ratio":0.0,"text":"default","suit":1,)"
        R"("at":{"x":7,"y":2},"path":[],"numbers":[4,5],"table":{},"shared":[{"x":7,"y":8}]})");
}

TEST(Json, WrongTypesAndRangesFailAndNameThePlace) {
    // The place starts at $ for the root, then adds .name for members and [index] for elements,
    // counted from 0. Several values lie just outside a range: 256 for uint8, 2147483648 for int,
    // 9223372036854775808 for int64. 1e39 fits a double but not the float it is read into, and
    // true does not pass as a number.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "$: expected an object"},
        {R"(null)", "$: expected an object"},
        {R"({"on":1})", "$.on: expected true or false"},
        {R"({"text":5})", "$.text: expected a text"},
        {R"({"ratio":"1"})", "$.ratio: expected a number"},
        {R"({"ratio":1e39})", "$.ratio: expected a number in range"},
        {R"({"small":256})", "$.small: expected a whole number in range"},
        {R"({"small":-1})", "$.small: expected a whole number in range"},
        {R"({"zone":9223372036854775808})", "$.zone: expected a whole number in range"},
        {R"({"zone":1e300})", "$.zone: expected a whole number in range"},
        {R"({"suit":1.5})", "$.suit: expected a whole number in range"},
        {R"({"path":{}})", "$.path: expected a list"},
        {R"({"path":[{},{"y":2147483648}]})", "$.path[1].y: expected a whole number in range"},
        {R"({"table":{"k":[true]},"maybe":3})", "$.table.k[0]: expected a whole number in range"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(Read<Everything>(text).error(), error) << text;
}

TEST(Json, MalformedTextFails) {
    // 1e999 is too large even for a double, so it counts as malformed and not as out of range. The
    // last two spoil a member that Point does not have: ignored members must still be well formed.
    for (const char* text :
         {"", "{", R"({"x":1} 2)", R"({"x":1e999})", "{\"a\":\"\xff\"}", R"({"a":"\ud800"})"}) {
        EXPECT_THAT(Read<Point>(text).error(), ::testing::StartsWith("malformed JSON")) << text;
    }
}

TEST(Json, DeepNestingDoesNotExhaustTheStack) {
    constexpr int kDepth = 50'000;
    EXPECT_FALSE(Read<Point>(Repeat("[", kDepth)));
    // An unknown member is skipped whatever its depth, so skipping must not use stack for each
    // level.
    EXPECT_TRUE(Read<Point>(R"({"unknown":)" + Repeat("[", kDepth) + Repeat("]", kDepth) + "}"));
    // This text is well formed, yet the read must fail: each level would need a nested Tree, so
    // depth in known members has to end in an error and not in a crash.
    EXPECT_FALSE(Read<Tree>(Repeat(R"({"kids":[)", kDepth) + Repeat("]}", kDepth)));
}

TEST(Json, WhatJsonCannotHoldIsStillWrittenAsReadableText) {
    Everything record;
    record.text = "a\xff";
    record.ratio = NAN;
    record.shared = {nullptr, std::make_shared<Point>()};
    // The record does not survive unchanged: the stray byte returns as U+FFFD, NAN as 0 and the
    // null pointer not at all. What counts is that the written text can be read again.
    const Result<Everything> reread = Read<Everything>(Write(record));
    ASSERT_TRUE(reread) << reread.error();
    EXPECT_EQ(reread->text, "a\uFFFD");
    EXPECT_EQ(reread->ratio, 0);
    EXPECT_EQ(reread->shared.size(), 1u);
}

// Texts of every kind of byte, the broken UTF-8 sequences among them.
std::vector<std::string> AssortedTexts() {
    // The text with a nul passes its length, as the constructor would otherwise stop at the nul.
    // The last literal is split so that the b is not taken as another hex digit of \xff.
    std::vector<std::string> texts = {"",
                                      "plain",
                                      "\"\\/\b\f\n\r\t\x01\x1f\x7f",
                                      std::string("nul\0in", 6),
                                      "é€𝄞",
                                      "\xc3",
                                      "\xc0\xaf",
                                      "\xed\xa0\x80",
                                      "\xf4\x90\x80\x80",
                                      "a\xff"
                                      "b\xe2\x82"};
    // A fixed start makes the same 500 texts on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int i = 0; i < 500; ++i) {
        std::string text;
        for (int length = i % 12; length > 0; --length) {
            state = state * 1103515245 + 12345;
            // Takes bits 16 to 23, since the lowest bits of such a generator repeat after very few
            // steps.
            text += static_cast<char>(state >> 16);
        }
        texts.push_back(text);
    }
    return texts;
}

// Stored files were written by the library; a text must come out exactly as it did.
TEST(Json, TextsAreWrittenAsTheLibraryWritesThem) {
    for (const std::string& text : AssortedTexts()) {
        const std::string written = Write(Note{.text = text});
        // Compact, with non-ASCII characters left unescaped; the replace handler puts U+FFFD for
        // broken bytes where the default one would throw.
        const std::string expected =
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // {"text": is 8 characters long, so the cut starts at the value's opening quote; for
        // plain, the find gives 15 and 7 characters remain, quotes included. Quotes inside a text
        // are escaped, so the search cannot stop within the value.
        EXPECT_EQ(written.substr(8, written.find(",\"whole\"") - 8), expected);
    }
}

TEST(Json, TextsAreReadAsTheLibraryReadsThem) {
    std::vector<std::string> members;
    for (const std::string& text : AssortedTexts()) members.push_back(text);
    for (const char* escaped :
         {R"(\u0041\u00e9\u20AC)", R"(\ud834\udd1e)", R"(\u0000)", R"(\ud800)", R"(\udc00)",
          R"(\ud834\u0041)", R"(\u12)", R"(\u-123)", R"(\x)", "tab\there"}) {
        members.push_back(escaped);
    }
    for (const std::string& member : members) {
        // The member goes in raw, without escaping, so a quote or control byte in it may break the
        // text. Both readers then have to refuse it.
        const std::string text = R"({"text":")" + member + R"("})";
        const Result<Note> read = Read<Note>(text);
        // With exceptions off, a failed parse gives a discarded value, which is the library's
        // verdict.
        const auto expected = nlohmann::json::parse(text, nullptr, false);
        ASSERT_EQ(static_cast<bool>(read), !expected.is_discarded()) << text;
        if (read) {
            EXPECT_EQ(read->text, expected["text"].get<std::string>()) << text;
        }
    }
}

TEST(Json, NumbersAreReadAsTheLibraryReadsThem) {
    struct Case {
        const char* text;
        // Empty when reading into an int64 must fail, be it for syntax, range or a fraction.
        std::optional<std::int64_t> whole;
    };
    // 9007199254740993 is 2^53 + 1, which no double can hold, so it comes back right only if whole
    // numbers avoid double. 1e-400 underflows to 0 and is accepted, while 1e400 is refused.
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"1.0", 1},
        {"1e2", 100},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9007199254740993", 9007199254740993},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"123456789012345678901234", std::nullopt},
        {"0.5", std::nullopt},
        {"1e-400", 0},
        {"01", std::nullopt},
        {"1.", std::nullopt},
        {"+1", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& [number, whole] : cases) {
        const std::string text = std::string(R"({"whole":)") + number + "}";
        const Result<Note> read = Read<Note>(text);
        EXPECT_EQ(read ? std::optional(read->whole) : std::nullopt, whole) << text;
        const auto expected = nlohmann::json::parse(text, nullptr, false);
        // The same number is read as a double, where 0.5 or 9223372036854775808 must succeed
        // although it fails as a whole number.
        const std::string real = std::string(R"({"real":)") + number + "}";
        const Result<Note> readReal = Read<Note>(real);
        if (expected.is_discarded()) {
            EXPECT_FALSE(readReal) << real;
        } else {
            ASSERT_TRUE(readReal) << real;
            EXPECT_EQ(readReal->real, expected["whole"].get<double>()) << real;
        }
    }
}

TEST(Json, ARepeatedMemberCountsOnceWithItsLastValue) {
    const Result<Everything> record =
        Read<Everything>(R"({"at":{"x":1,"x":2},"table":{"a":[1],"b":[2],"a":null}})");
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record->at.x, 2);
    // The later null cancels the earlier [1] under "a", so the key disappears and does not keep
    // its first value.
    EXPECT_THAT(record->table, ElementsAre(std::pair{std::string("b"), std::vector{2}}));
}

TEST(Json, OnlyWellFormedTextIsRead) {
    // Texts only, as the library gives the verdict. A well-formed text that is no object, such as
    // [1], does not belong here: the library takes it but Read<Point> refuses it.
    for (const char* text :
         {"", " ", "{", "}", R"({"x":1,})", R"({"x" 1})", R"({x:1})", "[1,]", "[1 2]", "tru", "nul",
          R"({"x":1}})", "\xef\xbb\xbf{}", R"({"x":"a)", "{\"x\":\"a\nb\"}", " {} "}) {
        const bool libraryTakes = !nlohmann::json::parse(text, nullptr, false).is_discarded();
        EXPECT_EQ(static_cast<bool>(Read<Point>(text)), libraryTakes) << text;
    }
}

}  // namespace
}  // namespace platform::json
