// tests/game/kept_text_sink_test.cpp: runs of kept text pass on as single writes without
// copies, everything else in order through the buffer.
#include "game/kept_text_sink.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

/// Keeps each write it gets, and where it came from.
class WriteRecorder final : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override {
        writes.emplace_back(data, size);
        origins.push_back(data);
    }
    std::string All() const {
        std::string all;
        for (const std::string& w : writes)
            all += w;
        return all;
    }
    std::vector<std::string> writes;
    std::vector<const char*> origins;
};

TEST(KeptTextSink, AdjacentKeptBytesGoOutAsOneUncopiedWriteAndOrderIsKept) {
    const std::string kept = "[Event \"A\"]\n\n1. e4 *\n\n[Event \"B\"]\n\n1. d4 *\n\n";
    const std::string_view k = kept;
    WriteRecorder out;
    KeptTextSink sink(out, kept, 8);
    sink.Write(k.data(), 10);
    sink.Write(k.data() + 10, 12);      // follows on: one run
    std::string made = "[Event \"C\"]"; // not kept: copied
    sink.Write(made.data(), 4);
    sink.Write(made.data() + 4, 3);
    made = "overwritten";         // the sink holds its own copy
    sink.Write(k.data() + 22, 5); // a new run after the copied bytes
    sink.Write(k.data() + 30, 4); // not adjacent: a second run
    sink.Write(nullptr, 0);
    const std::string big(20, 'x'); // larger than the buffer: passed on at once
    sink.Write(big.data(), big.size());
    sink.Flush();

    const std::string expected =
        kept.substr(0, 22) + "[Event " + kept.substr(22, 5) + kept.substr(30, 4) + big;
    EXPECT_EQ(out.All(), expected);
    EXPECT_EQ(sink.Written(), expected.size());
    ASSERT_EQ(out.writes.size(), 5u);
    EXPECT_EQ(out.origins[0], k.data()); // the first run, uncopied
    EXPECT_EQ(out.writes[0].size(), 22u);
    EXPECT_EQ(out.origins[2], k.data() + 22);
    EXPECT_EQ(out.origins[3], k.data() + 30);
    EXPECT_EQ(out.origins[4], big.data());
}

TEST(KeptTextSink, WithoutKeptTextEverythingIsBufferedInOrder) {
    WriteRecorder out;
    KeptTextSink sink(out, {}, 6);
    for (const char* part : {"ab", "cd", "ef", "gh"})
        sink.Write(part, 2);
    sink.Flush();
    EXPECT_EQ(out.writes, (std::vector<std::string>{"abcdef", "gh"}));
}

// For a file whose lines end in LF, each CR LF written anew becomes LF, also when the two
// bytes come in two writes; a CR alone stays, and kept bytes pass on as they are.
TEST(KeptTextSink, LfLineEndsTurnOnlyTheNewCrLfPairsIntoLf) {
    const std::string kept = "kept\r\nline\n";
    const std::string_view k = kept;
    struct Case {
        const char* what;
        std::vector<std::string_view> writes; // views into kept pass on unchanged
        std::string expected;
    };
    const Case cases[] = {
        {"pairs within a write", {"[A]\r\n[B]\r\n\r\n"}, "[A]\n[B]\n\n"},
        {"a pair over two writes", {"x\r", "\ny"}, "x\ny"},
        {"a CR alone", {"a\rb\r", "c\r"}, "a\rb\rc\r"},
        {"a CR before kept bytes", {"x\r", k.substr(4, 2), "y"}, "x\r\r\ny"},
        {"kept pairs stay", {k.substr(0, 6), "\r\n", k.substr(6)}, "kept\r\n\nline\n"},
        {"a CR at the end", {"z\r"}, "z\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRecorder out;
        KeptTextSink sink(out, kept, 4);
        sink.WriteLfLineEnds();
        for (const std::string_view write : c.writes)
            sink.Write(write.data(), write.size());
        sink.Flush();
        EXPECT_EQ(out.All(), c.expected);
        EXPECT_EQ(sink.Written(), c.expected.size());
    }
}

// For a file whose lines end in CR alone, each CR LF written anew becomes CR, also when the two
// bytes come in two writes; an LF alone stays, and kept bytes pass on as they are.
TEST(KeptTextSink, CrLineEndsTurnOnlyTheNewCrLfPairsIntoCr) {
    const std::string kept = "kept\r\nline\r";
    const std::string_view k = kept;
    struct Case {
        const char* what;
        std::vector<std::string_view> writes; // views into kept pass on unchanged
        std::string expected;
    };
    const Case cases[] = {
        {"pairs within a write", {"[A]\r\n[B]\r\n\r\n"}, "[A]\r[B]\r\r"},
        {"a pair over two writes", {"x\r", "\ny"}, "x\ry"},
        {"an LF alone", {"a\nb\n", "\n"}, "a\nb\n\n"},
        {"a CR before kept bytes", {"x\r", k.substr(4, 2), "y"}, "x\r\r\ny"},
        {"kept pairs stay", {k.substr(0, 6), "\r\n", k.substr(6)}, "kept\r\n\rline\r"},
        {"a CR at the end", {"z\r"}, "z\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRecorder out;
        KeptTextSink sink(out, kept, 4);
        sink.WriteCrLineEnds();
        for (const std::string_view write : c.writes)
            sink.Write(write.data(), write.size());
        sink.Flush();
        EXPECT_EQ(out.All(), c.expected);
        EXPECT_EQ(sink.Written(), c.expected.size());
    }
}

} // namespace
} // namespace varnoth
