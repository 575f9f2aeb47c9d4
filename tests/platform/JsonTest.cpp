#include "platform/json/Json.h"

#include <gmock/gmock.h>

#include <cmath>

namespace platform::json {
namespace {

using ::testing::ElementsAre;

enum class Suit { Clubs = 1, Hearts = 2 };

struct Point {
    int x = 7;
    int y = 8;

    bool operator==(const Point&) const = default;
    void MapFields(Fields& fields) { JSON_FIELDS(fields, x, y); }
};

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
    std::vector<int> numbers{4, 5};
    std::map<std::string, std::vector<int>> table;
    std::optional<Point> maybe;
    std::vector<std::shared_ptr<Point>> shared;

    void MapFields(Fields& fields) override {
        Header::MapFields(fields);
        JSON_FIELDS(fields, on, small, ratio, text, suit, at, path, numbers, table, maybe, shared);
    }
};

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
    const std::string text =
        R"({"zone":-9223372036854775808,"on":true,"small":255,"ratio":0.1,"text":"a\"\\\n\u0001é{",)"
        R"("suit":2,"at":{"x":1,"y":2},"path":[{"x":3,"y":4},{"x":5,"y":6}],"numbers":[],)"
        R"("table":{"a":[1],"b,":[]},"maybe":{"x":0,"y":0},"shared":[{"x":9,"y":9}]})";
    const Result<Everything> record = Read<Everything>(text);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record->text, "a\"\\\n\x01é{");
    EXPECT_EQ(record->suit, Suit::Hearts);
    EXPECT_THAT(record->path, ElementsAre(Point{3, 4}, Point{5, 6}));
    EXPECT_EQ(Write<Header>(*record), text);
}

TEST(Json, MissingAndNullMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const Result<Everything> record = Read<Everything>(
        R"({"other":[{}],"text":null,"maybe":null,"at":{"y":2.0},"shared":[null,{}],"table":{"a":null}})");
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(
        Write(*record),
        R"({"zone":1,"on":false,"small":0,"ratio":0.0,"text":"default","suit":1,)"
        R"("at":{"x":7,"y":2},"path":[],"numbers":[4,5],"table":{},"shared":[{"x":7,"y":8}]})");
}

TEST(Json, WrongTypesAndRangesFailAndNameThePlace) {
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
    for (const char* text :
         {"", "{", R"({"x":1} 2)", R"({"x":1e999})", "{\"a\":\"\xff\"}", R"({"a":"\ud800"})"}) {
        EXPECT_THAT(Read<Point>(text).error(), ::testing::StartsWith("malformed JSON")) << text;
    }
}

TEST(Json, DeepNestingDoesNotExhaustTheStack) {
    constexpr int kDepth = 50'000;
    EXPECT_FALSE(Read<Point>(Repeat("[", kDepth)));
    EXPECT_TRUE(Read<Point>(R"({"unknown":)" + Repeat("[", kDepth) + Repeat("]", kDepth) + "}"));
    EXPECT_FALSE(Read<Tree>(Repeat(R"({"kids":[)", kDepth) + Repeat("]}", kDepth)));
}

TEST(Json, WhatJsonCannotHoldIsStillWrittenAsReadableText) {
    Everything record;
    record.text = "a\xff";
    record.ratio = NAN;
    record.shared = {nullptr, std::make_shared<Point>()};
    const Result<Everything> reread = Read<Everything>(Write(record));
    ASSERT_TRUE(reread) << reread.error();
    EXPECT_EQ(reread->text, "a\uFFFD");
    EXPECT_EQ(reread->ratio, 0);
    EXPECT_EQ(reread->shared.size(), 1u);
}

}  // namespace
}  // namespace platform::json
