// tests/analysis/eco_test_table.h: a small opening table for the tests, packed as the program
// packs its own, with the position index made from it.
#pragma once

#include "analysis/eco_database.h"
#include "analysis/lzw_codec.h"
#include "analysis/packed_image.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth::testing {

// C44 and C46 reach one position by different move orders; "abbdg" shares its HashBytes key with
// "aba88".
inline constexpr const char* kSmallTable = "A04\tg1f3\tZukertort Opening\n"
                                           "B00\te2e4\tKing's Pawn\n"
                                           "C20\te2e4e7e5\tKing's Pawn Game\n"
                                           "C44\te2e4e7e5g1f3b8c6\tKing's Knight Opening\n"
                                           "C46\tg1f3b8c6e2e4e7e5\tThree Knights, transposed\n"
                                           "C60\t\te2e4e7e5g1f3b8c6f1b5\t\tRuy Lopez\n"
                                           "C65\te2e4e7e5g1f3b8c6f1b5g8f6e1g1\tBerlin Defence\n"
                                           "X99\tabbdg\tCollider\n";

inline std::vector<std::uint8_t> PackText(const std::string& text) {
    SMemCompress codec;
    std::size_t size = text.size();
    return codec.Compress(reinterpret_cast<const std::uint8_t*>(text.data()), size);
}

/// A model, a table packed from text and its position index made with the table's own index by
/// position, as the build tool makes them.
struct EcoFixture {
    explicit EcoFixture(const std::string& text = kSmallTable) : packed(PackText(text)) {
        EcoDatabase maker(model.app, packed, {});
        EXPECT_EQ(maker.StartECODatabase(), 1);
        std::vector<std::uint8_t> image;
        std::int32_t pages = 0;
        EXPECT_TRUE(BuildFlatImage(*maker.ByPosition(), image, pages));
        positionIndex = PackImage(image);
    }
    TestModel model;
    std::vector<std::uint8_t> packed;
    std::vector<std::uint8_t> positionIndex;
};

} // namespace varnoth::testing
