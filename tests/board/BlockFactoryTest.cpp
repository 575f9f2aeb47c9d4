/*
 * Checks how codes become blocks: the kind is found first, and the rest of the code gives
 * direction, colour or hit points. Further tests cover codes that fail, the return of blocks to
 * the pool at the end of a level, and the weighted choice of a colour. DrawColours tallies GetCode
 * with a counting random source in place of chance, so shares can be compared exactly.
 */
#include "board/pieces/BlockFactory.h"

#include <map>
#include <set>

#include "blocks/specials/BlockRocket.h"
#include "tests/support/BoardTest.h"
#include "tests/support/CountingRandom.h"
#include "tests/support/SpyKinds.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

class BlockFactoryTest : public BoardTest {
protected:
    static BlockFactory& factory() { return *BlockFactory::Instance(); }

    std::map<std::string, int> DrawColours(const std::string& dropRate, int draws) {
        LevelData level = LevelFromPicture(".");
        level.drop_rate = dropRate;
        Build(level);
        CountingRandom::Install();
        std::map<std::string, int> drawn;
        // Shares come out exact when the number of draws is a multiple of the sum of the weights.
        // The map sorts by code, which the ElementsAre checks rely on.
        for (int i = 0; i < draws; ++i) ++drawn[factory().GetCode()];
        return drawn;
    }
};

TEST_F(BlockFactoryTest, FindsTheKindBehindACode) {
    Build(".");
    const std::pair<const char*, const char*> cases[] = {
        {"R0_b3", "R"},     {"Rr_r", "R"},     {"T_b1", "T"},  {"B_b5", "B"},   {"ot3", "ot"},
        {"oto", "oto"},     {"obr5", "obr"},   {"ocu", "ocu"}, {"opu6", "opu"}, {"u3", "UFO"},
        {"b1", "b1"},       {"UFO", "UFO"},    {"13", "13"},   {"br", "br"},    {"brf", "brf"},
        {"r_boo", "r_boo"}, {"boox2", "boox2"}};
    // A longer kind wins over a shorter one that it begins with: oto is not ot with a rest, nor is
    // brf a br. Codes such as boox2 stay whole although they end in a digit.
    for (const auto& [code, kind] : cases) EXPECT_EQ(factory().CheckExtendBlockCode(code), kind);
}

TEST_F(BlockFactoryTest, TheRestOfTheCodeGivesDirectionAndColour) {
    Build("R1_b2 R0_b3 T_b1 u3", spy::Kinds());
    EXPECT_BOARD("R1_b2 R0_b3 T_b1 UFO");
    EXPECT_EQ(BlockAt(3, 0).Matching_Code(), "");
    EXPECT_FALSE(dynamic_cast<SpecialBlock&>(BlockAt(0, 0)).UseCreateEffect);
}

TEST_F(BlockFactoryTest, HitPointsAreTheLastDigitOrElseTheKindsOwnEvenOnAReusedBlock) {
    Build(".");
    const std::pair<const char*, int> cases[] = {{"ot4", 4},  {"ot", 1},  {"ocu2", 2}, {"ocu", 1},
                                                 {"oac1", 1}, {"oac", 2}, {"oro", 4},  {"opu", 6},
                                                 {"obr2", 2}, {"obr", 5}, {"opo", 1}};
    // Each block goes back before the next is made, so ot may get the object that was just ot4. It
    // must then show 1 and not the 4 left over.
    for (const auto& [code, hp] : cases) {
        Block& block = factory().GetBlock(code);
        EXPECT_EQ(dynamic_cast<IHPBlock&>(block).GetHP(), hp) << code;
        factory().ReturnBlock(block);
    }
}

TEST_F(BlockFactoryTest, ACodeThatCannotBeMadeIsReportedAndLeavesNothingBehind) {
    Build(".");
    // Besides unknown and empty codes, this tries a known kind with a rest that does not fit, and
    // the code of a tile. The searches below make sure that no half-made object stays in the
    // world.
    for (const std::string code : {"nothing", "", "otx", "tw"}) {
        EXPECT_THAT([&] { factory().GetBlock(code); },
                    testing::ThrowsMessage<rt::Error>("BlockFactory::GetBlock() 블럭 생성 실패"));
        EXPECT_THAT(TakeErrors(), ElementsAre("생성할려고 했던 블럭 코드: " + code));
    }
    EXPECT_THAT(factory().activatedBlocks(), testing::IsEmpty());
    EXPECT_EQ(runtime().world().Find<Block>(), nullptr);
    EXPECT_EQ(runtime().world().Find<Tile>(), nullptr);
}

TEST_F(BlockFactoryTest, TheLevelsEndTakesBackEveryBlockOnce) {
    Build("b1+oro1 .+oro1");
    // This block sits in no slot, so the factory has to take it back from its own list and not by
    // way of the board.
    factory().GetBlock("b2");
    factory().LevelFinish();

    EXPECT_THAT(factory().activatedBlocks(), testing::IsEmpty());
    EXPECT_BOARD(". .");
    Step();
    // A cover returned twice would be handed out twice. Three requests after two returned covers
    // would then bring up the same object again, and the set would hold fewer than three.
    const std::set<Block*> covers{&factory().GetBlock("oro1"), &factory().GetBlock("oro1"),
                                  &factory().GetBlock("oro1")};
    EXPECT_EQ(covers.size(), 3u);
}

TEST_F(BlockFactoryTest, EachColourGetsExactlyItsShareOfTheDraws) {
    EXPECT_THAT(DrawColours("b3_0/b1_30/b2_70", 100), ElementsAre(Pair("b1", 30), Pair("b2", 70)));
    // Neither other codes nor the same rates in further columns dilute the weights.
    EXPECT_THAT(DrawColours("b1_10/ocu_50/b2_30|b1_10/ocu_50/b2_30|b1_10/b2_30", 80),
                ElementsAre(Pair("b1", 20), Pair("b2", 60)));
}

TEST_F(BlockFactoryTest, ALevelWithoutColourWeightsDrawsEvenlyFromWhatItHas) {
    // With every colour at 0, the colours share evenly and ocu is passed over. Without any colour,
    // all codes share evenly whatever their rates, and an empty list is an error.
    EXPECT_THAT(DrawColours("b1_0/ocu_9/b2_0", 10), ElementsAre(Pair("b1", 5), Pair("b2", 5)));
    EXPECT_THAT(DrawColours("ocu_1/opo1_9", 10), ElementsAre(Pair("ocu", 5), Pair("opo1", 5)));
    EXPECT_THROW(DrawColours("", 1), rt::Error);
}

}  // namespace
}  // namespace lark::test
