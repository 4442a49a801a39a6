// support/quoted_printable.cpp: HexDigitValue, QPEncodedLength, ToQP and FromQP.
#include "support/quoted_printable.h"

#include "support/str_format.h"

namespace varnoth {
namespace {

// Tab, CR and LF are below 32 and are encoded too; space (32) and '~' (126) are copied.
bool NeedsEncoding(unsigned char c) {
    return c < 32 || c == '=' || c > 126;
}

} // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::size_t QPEncodedLength(std::string_view text) {
    std::size_t length = 0;
    // Matches ToQP byte for byte: "a=b" gives 1 + 3 + 1 = 5.
    for (char c : text)
        length += NeedsEncoding(static_cast<unsigned char>(c)) ? 3 : 1;
    return length;
}

std::size_t ToQP(UiServices& ui, std::string_view text, char* out, std::size_t capacity) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::size_t written = 0;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const std::size_t need = NeedsEncoding(byte) ? 3 : 1;
        // Compares the room left rather than written + need; written never passes capacity, so the
        // subtraction cannot wrap. With capacity 4 and "a=b", 'a' and "=3D" fill all 4 and 'b'
        // stops the loop.
        if (capacity - written < need) {
            ui.MessageBox(strformat("Insufficient allocate length\nEstimated %zu, got %zu",
                                    capacity, written),
                          "ToQP()", MB_OK);
            break;
        }
        if (need == 3) {
            out[written++] = '=';
            // The high four bits come first: '=' is 61 = 3*16+13 and becomes "=3D".
            out[written++] = kDigits[byte >> 4];
            out[written++] = kDigits[byte & 15];
        } else {
            out[written++] = c;
        }
    }
    return written;
}

std::string FromQP(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        // Fewer than three characters from '=' onward means a cut-off "=" or "=X", which is
        // dropped along with the rest: "ab=4" gives "ab".
        if (text.size() - i < 3)
            break;
        const int high = HexDigitValue(text[i + 1]);
        const int low = HexDigitValue(text[i + 2]);
        // The '=' is copied and the loop resumes at the next character, so "=G1" decodes to "=G1".
        if (high < 0 || low < 0) {
            out += '=';
            continue;
        }
        // "=3d" gives 61; i += 2 plus the loop's ++i skip both digits.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace varnoth
