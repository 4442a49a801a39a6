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

// For a file whose lines end in LF (or CR) alone, each CR LF written anew becomes LF (or CR),
// also when the two bytes come in two writes; a lone byte of the other kind stays, and kept bytes
// pass on as they are.
TEST(KeptTextSink, NewCrLfPairsTakeTheLineEndsOfTheFile) {
    const std::string lfKept = "kept\r\nline\n";
    const std::string crKept = "kept\r\nline\r";
    const std::string_view lf = lfKept;
    const std::string_view cr = crKept;
    struct Case {
        const char* what;
        char lineEnd;                         // what the file's lines end in
        std::vector<std::string_view> writes; // views into the kept text pass on unchanged
        std::string expected;
    };
    const Case cases[] = {
        {"LF: pairs within a write", '\n', {"[A]\r\n[B]\r\n\r\n"}, "[A]\n[B]\n\n"},
        {"LF: a pair over two writes", '\n', {"x\r", "\ny"}, "x\ny"},
        {"LF: a CR alone", '\n', {"a\rb\r", "c\r"}, "a\rb\rc\r"},
        {"LF: a CR before kept bytes", '\n', {"x\r", lf.substr(4, 2), "y"}, "x\r\r\ny"},
        {"LF: kept pairs stay", '\n', {lf.substr(0, 6), "\r\n", lf.substr(6)}, "kept\r\n\nline\n"},
        {"LF: a CR at the end", '\n', {"z\r"}, "z\r"},
        {"CR: pairs within a write", '\r', {"[A]\r\n[B]\r\n\r\n"}, "[A]\r[B]\r\r"},
        {"CR: a pair over two writes", '\r', {"x\r", "\ny"}, "x\ry"},
        {"CR: an LF alone", '\r', {"a\nb\n", "\n"}, "a\nb\n\n"},
        {"CR: a CR before kept bytes", '\r', {"x\r", cr.substr(4, 2), "y"}, "x\r\r\ny"},
        {"CR: kept pairs stay", '\r', {cr.substr(0, 6), "\r\n", cr.substr(6)}, "kept\r\n\rline\r"},
        {"CR: a CR at the end", '\r', {"z\r"}, "z\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRecorder out;
        KeptTextSink sink(out, c.lineEnd == '\n' ? lfKept : crKept, 4);
        if (c.lineEnd == '\n')
            sink.WriteLfLineEnds();
        else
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
