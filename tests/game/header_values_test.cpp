// Tests of HeaderValuePool, the shared store of header values: texts of any bytes and length read
// back whole, holds are counted, a value goes with its last hold and its number is handed out
// again, and the table keeps finding every value while others come and go.
#include "game/header_values.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {
namespace {

std::string AllBytes(std::size_t length, unsigned start = 0) {
    std::string value(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        value[i] = static_cast<char>((start + i) % 256);
    return value;
}

TEST(HeaderValues, TextsOfAnyBytesAndLengthReadBackWholeAndDistinct) {
    // Around the length kept in the entry itself (16), NUL and high bytes, values that are
    // prefixes of each other, and one over 64 KB.
    const std::vector<std::string> values = {
        "1-0",
        "a",
        std::string("a\0", 2),
        std::string(1, '\0'),
        std::string(2, '\0'),
        "\x80\xFF\xC3\xA9",
        std::string(15, 'x'),
        std::string(16, 'x'),
        std::string(17, 'x'),
        AllBytes(16),
        AllBytes(17),
        AllBytes(255, 7),
        AllBytes(70000),
        AllBytes(70000, 1),
    };
    HeaderValuePool pool;
    std::vector<std::uint32_t> numbers;
    std::size_t textBytes = 0;
    for (const std::string& value : values) {
        numbers.push_back(pool.Hold(value));
        textBytes += value.size();
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(pool.Text(numbers[i]), values[i]) << "value " << i;
        EXPECT_EQ(pool.Text(numbers[i]).size(), values[i].size()) << "value " << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(numbers[i], numbers[j]) << "values " << j << " and " << i;
        // The same text held again (from another copy of its bytes) is the same number.
        const std::string again = values[i];
        EXPECT_EQ(pool.Hold(again), numbers[i]) << "value " << i;
    }
    HeaderValuePool::Usage usage = pool.CurrentUsage();
    EXPECT_EQ(usage.values, values.size());
    EXPECT_EQ(usage.textBytes, textBytes);
    EXPECT_GE(usage.heapBytes, 2u * 70000u);

    for (const std::uint32_t number : numbers) {
        pool.LetGo(number);
        pool.LetGo(number);
    }
    usage = pool.CurrentUsage();
    EXPECT_EQ(usage.values, 0u);
    EXPECT_EQ(usage.textBytes, 0u);
    EXPECT_LT(usage.heapBytes, 70000u) << "long texts are freed with their value";
}

TEST(HeaderValues, AValueStaysWhileAnyHoldIsLeftAndItsNumberIsReusedAfterIt) {
    HeaderValuePool pool;
    const std::string longText = AllBytes(1000);
    for (const std::string& text : {std::string("Carlsen, Magnus"), longText}) {
        const std::uint32_t number = pool.Hold(text);
        pool.HoldAgain(number);
        EXPECT_EQ(pool.Hold(text), number);
        pool.LetGo(number);
        pool.LetGo(number);
        // One hold left: the text is still there (the sanitizers see a read of freed bytes).
        EXPECT_EQ(pool.Text(number), text);
        EXPECT_EQ(pool.CurrentUsage().values, 1u);
        pool.LetGo(number);
        EXPECT_EQ(pool.CurrentUsage().values, 0u);

        // The freed number goes to the next new value, which then reads as itself; the old
        // text, held anew, is a value of its own.
        const std::uint32_t reused = pool.Hold("Nepomniachtchi, Ian");
        EXPECT_EQ(reused, number);
        EXPECT_EQ(pool.Text(reused), "Nepomniachtchi, Ian");
        const std::uint32_t anew = pool.Hold(text);
        EXPECT_NE(anew, reused);
        EXPECT_EQ(pool.Text(anew), text);
        EXPECT_EQ(pool.Text(reused), "Nepomniachtchi, Ian");
        pool.LetGo(anew);
        pool.LetGo(reused);
    }
    // Numbers stay dense: with every value gone, a new one takes a number already used.
    EXPECT_LE(pool.Hold("x"), 1u);
}

// A value with kKeepAt holds at once stays for good, whoever lets go of it; one that never had
// that many goes with its last hold as any other.
TEST(HeaderValues, AValueHeldByManyAtOnceIsKeptForGood) {
    HeaderValuePool pool;
    const std::string popular = "1/2-1/2 " + AllBytes(20);
    const std::uint32_t kept = pool.Hold(popular);
    for (std::uint32_t i = 1; i < HeaderValuePool::kKeepAt; ++i)
        EXPECT_EQ(pool.Hold(popular), kept);
    EXPECT_EQ(pool.CurrentUsage().keptValues, 1u);
    const std::uint32_t belowTheMark = pool.Hold("1-0");
    for (std::uint32_t i = 2; i < HeaderValuePool::kKeepAt; ++i)
        pool.HoldAgain(belowTheMark);
    EXPECT_EQ(pool.CurrentUsage().keptValues, 1u);

    for (std::uint32_t i = 0; i < HeaderValuePool::kKeepAt + 5; ++i)
        pool.LetGo(kept);
    for (std::uint32_t i = 2; i < HeaderValuePool::kKeepAt; ++i)
        pool.LetGo(belowTheMark);
    EXPECT_EQ(pool.Text(kept), popular);
    EXPECT_EQ(pool.CurrentUsage().values, 2u);
    pool.LetGo(belowTheMark);
    HeaderValuePool::Usage usage = pool.CurrentUsage();
    EXPECT_EQ(usage.values, 1u);
    EXPECT_EQ(usage.keptValues, 1u);
    EXPECT_EQ(usage.textBytes, popular.size());
    EXPECT_EQ(pool.Hold(popular), kept);
    EXPECT_NE(pool.Hold("0-1"), kept);
}

// Many values held and let go in a random order, against a plain map of texts to holds: every
// held value keeps its number and text, so removing a value from the table never hides another
// (values are built to crowd the table's runs).
TEST(HeaderValues, EveryHeldValueIsFoundWhileOthersComeAndGo) {
    HeaderValuePool pool;
    std::map<std::string, std::pair<std::uint32_t, int>> held; // text -> number, holds
    std::mt19937 random(12345);
    const auto textOf = [](unsigned n) {
        return n % 3 == 0 ? "Player " + std::to_string(n) : std::string(20 + n % 7, 'a' + n % 26);
    };
    for (int step = 0; step < 40000; ++step) {
        const std::string text = textOf(random() % 3000);
        const auto found = held.find(text);
        if (found != held.end() && random() % 2 == 0) {
            pool.LetGo(found->second.first);
            if (--found->second.second == 0)
                held.erase(found);
            continue;
        }
        const std::uint32_t number = pool.Hold(text);
        if (found != held.end()) {
            ASSERT_EQ(number, found->second.first) << "step " << step;
            ++found->second.second;
        } else {
            held[text] = {number, 1};
        }
    }
    EXPECT_EQ(pool.CurrentUsage().values, held.size());
    std::map<std::uint32_t, std::string> byNumber;
    for (const auto& [text, entry] : held) {
        EXPECT_EQ(pool.Text(entry.first), text);
        EXPECT_TRUE(byNumber.emplace(entry.first, text).second) << "a number used twice";
        const std::uint32_t again = pool.Hold(text);
        EXPECT_EQ(again, entry.first) << text;
        pool.LetGo(again);
    }
    for (const auto& [text, entry] : held)
        for (int i = 0; i < entry.second; ++i)
            pool.LetGo(entry.first);
    EXPECT_EQ(pool.CurrentUsage().values, 0u);
}

} // namespace
} // namespace varnoth
