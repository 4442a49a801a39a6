// Tests of SSGFDetails, the packed game header: every change is checked against a plain array of
// sixteen strings holding the same values.
#include "game/game_header.h"

#include <array>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

namespace varnoth {
namespace {

using Values = std::array<std::string, SSGFDetails::kCount>;

SSGFDetails::Field FieldAt(int f) {
    return static_cast<SSGFDetails::Field>(f);
}

// Every field of the header equals the reference value (an absent field reads as empty).
void ExpectValues(const SSGFDetails& header, const Values& expected, const std::string& step) {
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        EXPECT_EQ(header[FieldAt(f)], expected[static_cast<std::size_t>(f)])
            << step << ", field " << f;
}

// A value holding every byte from 0 to 255 in turn, so it has NULs and bytes with the high bit.
std::string AllBytes(std::size_t length) {
    std::string value(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        value[i] = static_cast<char>(i % 256);
    return value;
}

struct SetStep {
    const char* what;
    SSGFDetails::Field field;
    std::string value;
};

// Each step applied in turn to one header; after each, all sixteen fields are checked.
TEST(GameHeader, SetOverwriteAndRemoveKeepEveryOtherField) {
    const SetStep steps[] = {
        {"first field into an empty header", SSGFDetails::White, "Carlsen"},
        {"a field before the others", SSGFDetails::Black, "Nepomniachtchi"},
        {"the last field", SSGFDetails::TimeControl, "40/7200"},
        {"a field in the middle", SSGFDetails::Event, "World Championship"},
        {"overwrite with a longer value", SSGFDetails::White, "Carlsen, Magnus"},
        {"overwrite with a shorter value", SSGFDetails::White, "C"},
        {"a value of 127 bytes (one length byte)", SSGFDetails::Opening, std::string(127, 'o')},
        {"a value of 128 bytes (two length bytes)", SSGFDetails::Opening, std::string(128, 'p')},
        {"a value of 16384 bytes (three length bytes)", SSGFDetails::GameComment,
         std::string(16384, 'g')},
        {"a value that looks like field bytes", SSGFDetails::Site, "\x01\x05\x80\xFF"},
        {"remove the first field", SSGFDetails::Black, ""},
        {"remove the last field", SSGFDetails::TimeControl, ""},
        {"remove a field never set", SSGFDetails::Round, ""},
        {"remove a long field", SSGFDetails::GameComment, ""},
        {"set again after removing", SSGFDetails::Black, "Ding"},
    };
    SSGFDetails header;
    Values expected;
    ExpectValues(header, expected, "a new header");
    for (const SetStep& step : steps) {
        header.Set(step.field, step.value);
        expected[static_cast<std::size_t>(step.field)] = step.value;
        ExpectValues(header, expected, step.what);
    }
}

TEST(GameHeader, ValuesWithNulBytesAndLongValuesReadBackWhole) {
    const std::string withNuls("a\0b\0\0c\0", 8);
    const std::string longValue = AllBytes(100000);
    SSGFDetails header;
    Values expected;
    const auto set = [&](SSGFDetails::Field field, const std::string& value) {
        header.Set(field, value);
        expected[static_cast<std::size_t>(field)] = value;
    };
    set(SSGFDetails::Annotator, withNuls);
    set(SSGFDetails::Event, "Before");
    set(SSGFDetails::GameComment, longValue);
    set(SSGFDetails::EventDate, "After");
    set(SSGFDetails::Black, std::string(1, '\0'));
    ExpectValues(header, expected, "after setting");
    EXPECT_EQ(header[SSGFDetails::Annotator].size(), 8u);
    EXPECT_EQ(header[SSGFDetails::GameComment].size(), 100000u);

    const SSGFDetails copy = header;
    ExpectValues(copy, expected, "a copy");
}

// Set copies its value before it lets the old contents go, so the value may be a view of a field
// of the same header (the sanitizers catch a read of freed bytes).
TEST(GameHeader, SetTakesAValueThatPointsIntoTheSameHeader) {
    SSGFDetails header;
    header.Set(SSGFDetails::Black, "Black player");
    header.Set(SSGFDetails::GameComment, AllBytes(5000));

    header.Set(SSGFDetails::White, header[SSGFDetails::Black]);
    EXPECT_EQ(header[SSGFDetails::White], "Black player");

    const std::string shorter = AllBytes(5000).substr(1);
    header.Set(SSGFDetails::GameComment, header[SSGFDetails::GameComment].substr(1));
    EXPECT_EQ(header[SSGFDetails::GameComment], shorter);

    header.Set(SSGFDetails::Black, header[SSGFDetails::Black]);
    EXPECT_EQ(header[SSGFDetails::Black], "Black player");
}

TEST(GameHeader, EqualityComparesAllSixteenValuesExactly) {
    const auto full = [](bool reversed) {
        SSGFDetails header;
        for (int i = 0; i < SSGFDetails::kCount; ++i) {
            const int f = reversed ? SSGFDetails::kCount - 1 - i : i;
            header.Set(FieldAt(f), "value " + std::to_string(f));
        }
        return header;
    };
    const SSGFDetails forward = full(false);
    EXPECT_TRUE(forward == full(true)) << "the same values set in another order";

    for (int f = 0; f < SSGFDetails::kCount; ++f) {
        SSGFDetails changed = full(false);
        changed.Set(FieldAt(f), "Value " + std::to_string(f));
        EXPECT_FALSE(forward == changed) << "a field differing in case, field " << f;
        changed.Set(FieldAt(f), "");
        EXPECT_FALSE(forward == changed) << "a field missing, field " << f;
        changed.Set(FieldAt(f), "value " + std::to_string(f));
        EXPECT_TRUE(forward == changed) << "the field set back, field " << f;
    }

    SSGFDetails once;
    once.Set(SSGFDetails::Round, "1");
    once.Set(SSGFDetails::Round, "");
    EXPECT_TRUE(once == SSGFDetails()) << "a field set then removed";

    // The same bytes split differently between two neighbouring fields.
    SSGFDetails left, right;
    left.Set(SSGFDetails::White, "ab");
    left.Set(SSGFDetails::Site, "c");
    right.Set(SSGFDetails::White, "a");
    right.Set(SSGFDetails::Site, "bc");
    EXPECT_FALSE(left == right);
}

TEST(GameHeader, AssigningAllFieldsEqualsSettingThemOneByOne) {
    // Some fields empty, one long enough for a two-byte length, one with NUL bytes.
    Values values;
    values[SSGFDetails::White] = "Carlsen, Magnus";
    values[SSGFDetails::Result] = "1-0";
    values[SSGFDetails::GameComment] = AllBytes(300);
    values[SSGFDetails::TimeControl] = "40/7200";
    std::array<std::string_view, SSGFDetails::kCount> views;
    SSGFDetails bySet;
    for (int f = 0; f < SSGFDetails::kCount; ++f) {
        views[static_cast<std::size_t>(f)] = values[static_cast<std::size_t>(f)];
        bySet.Set(FieldAt(f), values[static_cast<std::size_t>(f)]);
    }
    SSGFDetails header;
    header.Set(SSGFDetails::Black, "replaced by the empty value");
    header.Assign(views);
    ExpectValues(header, values, "after Assign");
    EXPECT_TRUE(header == bySet);
}

TEST(GameHeader, ClearEmptiesEveryField) {
    SSGFDetails header;
    header.Set(SSGFDetails::White, "W");
    header.Set(SSGFDetails::GameComment, AllBytes(3000));
    header.Set(SSGFDetails::TimeControl, "40/7200");
    header.Clear();
    ExpectValues(header, Values(), "after Clear");
    EXPECT_TRUE(header == SSGFDetails());

    header.Set(SSGFDetails::Date, "2024.05.01");
    EXPECT_EQ(header[SSGFDetails::Date], "2024.05.01");
    EXPECT_EQ(header[SSGFDetails::White], "");
}

// The header owns its storage: copies are independent, a move leaves the source empty, and
// assigning over a header (itself included) neither leaks nor frees twice (the sanitizers watch).
TEST(GameHeader, CopiesAndMovesOwnTheirValues) {
    SSGFDetails original;
    original.Set(SSGFDetails::White, "White player");
    original.Set(SSGFDetails::GameComment, AllBytes(400));

    SSGFDetails copy;
    copy.Set(SSGFDetails::Black, "overwritten by the copy");
    copy = original;
    original.Set(SSGFDetails::White, "changed after the copy");
    EXPECT_EQ(copy[SSGFDetails::White], "White player");
    EXPECT_EQ(copy[SSGFDetails::Black], "");
    EXPECT_EQ(copy[SSGFDetails::GameComment], AllBytes(400));

    const SSGFDetails& same = copy;
    copy = same;
    EXPECT_EQ(copy[SSGFDetails::White], "White player");

    SSGFDetails moved(std::move(copy));
    EXPECT_TRUE(copy == SSGFDetails()) << "a header moved from is empty";
    EXPECT_EQ(moved[SSGFDetails::White], "White player");
    moved = std::move(original);
    EXPECT_EQ(moved[SSGFDetails::White], "changed after the copy");

    moved = SSGFDetails();
    EXPECT_TRUE(moved == SSGFDetails());
    copy = moved; // an empty header copied over an empty one
    EXPECT_EQ(copy[SSGFDetails::Event], "");
}

// A collection holds one header per game: it is one pointer, not sixteen strings.
TEST(GameHeader, IsTheSizeOfOnePointer) {
    EXPECT_EQ(sizeof(SSGFDetails), sizeof(void*));
}

} // namespace
} // namespace varnoth
