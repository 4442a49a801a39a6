// Tests of the network text routines: quoted-printable text, hexadecimal digests, protocol
// dates and the texts of socket failures.
#include "support/http_dates.h"
#include "support/md5_hex.h"
#include "support/net_errors.h"
#include "support/quoted_printable.h"
#include "support/ui_services_recorder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Each listed byte becomes '=' and two uppercase hex digits ('=' is 3D, CR 0D, LF 0A, 0xE9, NUL,
// 0x7F), while '~' passes through. ToQP must fill exactly the length QPEncodedLength predicted,
// and FromQP must restore the text.
TEST(QuotedPrintable, EncodesControlBytesEqualsAndHighBytes) {
    UiServicesRecorder ui;
    const struct {
        std::string_view text;
        const char* encoded;
    } cases[] = {
        {"a=b", "a=3Db"},
        {"\r\n", "=0D=0A"},
        {"caf\xE9~", "caf=E9~"},
        {std::string_view("\0\x7F", 2), "=00=7F"},
        {"", ""},
    };
    for (const auto& c : cases) {
        char out[32];
        const std::size_t length = QPEncodedLength(c.text);
        ASSERT_EQ(ToQP(ui, c.text, out, length), length);
        EXPECT_EQ(std::string(out, length), c.encoded);
        EXPECT_EQ(FromQP(c.encoded), c.text);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(QuotedPrintable, NeverWritesPastTheCapacity) {
    UiServicesRecorder ui;
    char out[8] = {'.', '.', '.', '.', '.', '.', '.', '.'};
    // "ab=" needs 5 bytes; with 4 the '=' triple does not fit and is not begun.
    EXPECT_EQ(ToQP(ui, "ab=", out, 4), 2u);
    EXPECT_EQ(std::string(out, 8), "ab......");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "ToQP()");
    EXPECT_EQ(ui.boxes[0].text, "Insufficient allocate length\nEstimated 4, got 2");
}

TEST(QuotedPrintable, DecodingOddTexts) {
    // Lowercase hex digits decode too.
    EXPECT_EQ(FromQP("=3d"), "=");
    EXPECT_EQ(FromQP("a=4"), "a");       // ends inside a triple
    EXPECT_EQ(FromQP("a=zzb"), "a=zzb"); // not hexadecimal: kept as it stands
    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('G'), -1);
}

TEST(MD5Hex, KnownDigests) {
    EXPECT_EQ(MD5HexOfString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5Hex("", 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HMACMD5Hex("Jefe", "what do ya want for nothing?"),
              "750c783e6ab0b503eaa86e310a5db738");
}

TEST(HttpDates, FormatsAndParsesBothForms) {
    EXPECT_EQ(FormatRfc1123Date(1796717026), "Tue, 8 Dec 2026 08:03:46 GMT");
    EXPECT_EQ(ParseRfc1123Date("Tue, 8 Dec 2026 08:03:46 GMT"), 1796717026);
    // Here the two-digit year 94 is read as 2094, equal to the looser form with a four-digit year
    // and no zone.
    EXPECT_EQ(ParseRfc1123Date("Sun, 06 Nov 94 08:49:37 GMT"),
              ParseRfc1123Date("6 Nov 2094 8:49:37 "));
    EXPECT_EQ(ParseRfc850Date("Sunday, 06-Nov-94 08:49:37 GMT"), 784111777);
    // The asctime form parses to the same instant as the RFC 850 form.
    EXPECT_EQ(ParseRfc850Date("Sun Nov  6 08:49:37 1994"), 784111777);
    EXPECT_EQ(ParseRfc1123Date("no date here"), -1);
    EXPECT_EQ(ParseRfc850Date("Sunday, garbage"), -1);
}

TEST(HttpDates, YearsOutsideTheRangeBorrowAYearWithTheSameCalendar) {
    std::tm fields{};
    // 2040 is a leap year starting on a Sunday, as 2012 is.
    ASSERT_NE(ParseRfc1123Date("Sat, 29 Feb 2040 10:00:00 GMT", &fields), -1);
    EXPECT_EQ(fields.tm_year + 1900, 2012);
    EXPECT_EQ(fields.tm_mon, 1);
    EXPECT_EQ(fields.tm_mday, 29);
    // Fields the parse does not fill are left at -1.
    EXPECT_EQ(fields.tm_yday, -1);
    EXPECT_EQ(fields.tm_isdst, -1);
    // 1969 is a common year starting on a Wednesday, as 1975 is.
    ASSERT_NE(ParseRfc1123Date("Wed, 1 Jan 1969 00:00:00 GMT", &fields), -1);
    EXPECT_EQ(fields.tm_year + 1900, 1975);
}

TEST(NetErrors, Texts) {
    // With error code 0, only the operation's text is given. An operation number the table lacks
    // gives "Unknown error".
    EXPECT_EQ(NetErrorText(2, 0), "connect() error");
    EXPECT_EQ(NetErrorText(99, 0), "Unknown error");
    EXPECT_EQ(NetErrorText(2, 10061),
              "10061.  connect() error\n\n\nWSAECONNREFUSED\n(10061) Connection Refused -- The "
              "target machine actively refused the attempt to connect to it. ");
    EXPECT_EQ(WinsockErrorDescription(10093), "\nWSANOTINITIALIZED");
    EXPECT_EQ(WinsockErrorName(10094), "WSAEDISCON");
    EXPECT_FALSE(WinsockErrorText(10094).has_value());
    EXPECT_EQ(WinsockErrorText(10063), "File name too long");
    EXPECT_EQ(WinsockErrorName(1), "Unknown error code");
}

TEST(SNetsError, ShowsThenThrowsItself) {
    UiServicesRecorder ui;
    SNetsError error(ui, 10054);
    try {
        // Raise shows its box before throwing, so the recorder holds the box even though Raise
        // never returns. The text starts with the code and the text for operation 5.
        error.Raise(5);
        FAIL() << "Raise returned";
    } catch (const SNetsError& caught) {
        EXPECT_EQ(caught.Operation(), 5);
        EXPECT_EQ(caught.ErrorCode(), 10054);
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "");
    EXPECT_EQ(ui.boxes[0].text.substr(0, 21), "10054.  recv() error\n");
}

} // namespace
} // namespace varnoth
