// Tests of the CRC-32 functions against values of zlib's crc32 (computed in Python).
#include "support/crc32.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace varnoth {
namespace {

// Byte i is the low eight bits of i * 7 + 3 (3, 10, 17, ...). The buffer and file tests checksum
// this same pattern and expect the same value.
std::vector<unsigned char> Pattern(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

// Each test gets its own folder from mkdtemp, and TearDown removes it with everything inside.
class Crc32File_ : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/varnoth-crc-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The file is written in binary mode, so the bytes land unchanged.
    std::filesystem::path Write(const char* name, const void* data, std::size_t size) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

    std::filesystem::path folder_;
};

TEST(Crc32Buffer, MatchesZlib) {
    // The value passed in is not carried over. Starting from 1 still gives the checksum of "abc"
    // alone, and "123456789" gives the standard check value by itself.
    std::uint32_t crc = 1;
    Crc32Buffer("abc", 3, &crc);
    EXPECT_EQ(crc, 0x352441C2u);
    Crc32Buffer("123456789", 9, &crc);
    EXPECT_EQ(crc, 0xCBF43926u); // the check value of CRC-32
    // An empty buffer yields 0 whatever the value before.
    Crc32Buffer("", 0, &crc);
    EXPECT_EQ(crc, 0u);
    const std::vector<unsigned char> bytes = Pattern(40'000);
    Crc32Buffer(bytes.data(), bytes.size(), &crc);
    EXPECT_EQ(crc, 0xB2FD1236u);
}

TEST(Crc32String, RunsToTheNul) {
    std::uint32_t crc = 0;
    // The checksum stops at the embedded NUL, so only "abc" counts. A return of 0 means success.
    EXPECT_EQ(Crc32String("abc\0def", &crc), 0);
    EXPECT_EQ(crc, 0x352441C2u);
}

TEST_F(Crc32File_, ChecksumsTheWholeFile) {
    const std::vector<unsigned char> bytes = Pattern(40'000);
    std::uint32_t crc = 0;
    EXPECT_EQ(Crc32File(Write("pattern.bin", bytes.data(), bytes.size()), &crc), 0);
    EXPECT_EQ(crc, 0xB2FD1236u);
    crc = 1;
    // An empty file sets the result to 0 even when it started at 1.
    EXPECT_EQ(Crc32File(Write("empty.bin", "", 0), &crc), 0);
    EXPECT_EQ(crc, 0u);
}

TEST_F(Crc32File_, ReportsAMissingFileAndAFolder) {
    std::uint32_t crc = 7;
    // A missing file returns the errno value and still zeroes the checksum.
    EXPECT_EQ(Crc32File(folder_ / "missing.bin", &crc), ENOENT);
    EXPECT_EQ(crc, 0u);
    crc = 7;
    EXPECT_EQ(Crc32File(folder_, &crc), kCrcReadFault); // a folder opens but cannot be read
    EXPECT_EQ(crc, 0u);
}

TEST_F(Crc32File_, GetFileSize32) {
    const std::filesystem::path path = Write("five.bin", "12345", 5);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::uint32_t size = 0;
    // GetFileSize32 returns 1 with the size on success. For an invalid descriptor it returns 0 and
    // zeroes the size.
    EXPECT_EQ(GetFileSize32(fd, &size), 1);
    EXPECT_EQ(size, 5u);
    ::close(fd);
    size = 9;
    EXPECT_EQ(GetFileSize32(-1, &size), 0);
    EXPECT_EQ(size, 0u);
}

} // namespace
} // namespace varnoth
