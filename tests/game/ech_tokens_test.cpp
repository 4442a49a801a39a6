// Tests of EchTokenizer and HasAnyProperty.
#include "game/ech_tokens.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

// The tokens of text as "(" / ")" / "ID=value", blank-separated.
std::string Tokens(std::string_view text) {
    // Tokens are read from offset 0 until End. Every token after the first gets one blank before
    // it, so a text with no tokens gives an empty string.
    EchTokenizer tokens(text, 0);
    std::string out;
    for (;;) {
        const EchToken token = tokens.Next();
        if (token.kind == EchTokenKind::End)
            return out;
        if (!out.empty())
            out += ' ';
        // Bracket tokens print alone. Any other token prints as identifier=value, with the value
        // shown without its enclosing brackets.
        if (token.kind == EchTokenKind::VariationOpen)
            out += '(';
        else if (token.kind == EchTokenKind::VariationClose)
            out += ')';
        else
            out += std::string(token.Identifier()) + "=" + std::string(token.value);
    }
}

TEST(EchTokenizer, SplitsPropertiesAndBrackets) {
    struct Case {
        const char* name;
        std::string text;
        const char* tokens;
    };
    // Each case pairs a text with its expected token string. In "long identifier is cut", the
    // 19-letter identifier keeps only its first 16 letters, A to P.
    const Case cases[] = {
        {"plain", "(PB[Ann]W[e2e4](B[e7e5]))", "( PB=Ann W=e2e4 ( B=e7e5 ) )"},
        {"separators", ";\t PB \r\n[x];\\W[]", "PB=x W="},
        {"escaped bracket", "C[a\\]b\\\\]X[y]", "C=a\\]b\\\\ X=y"},
        {"brackets inside an identifier", "P(B)[x]", "( ) PB=x"},
        {"long identifier is cut", "ABCDEFGHIJKLMNOPQRS[v]", "ABCDEFGHIJKLMNOP=v"},
        {"value without end", "C[open ( text", "C=open ( text"},
        {"backslash ends the text", "C[x\\", "C=x\\"},
        {"identifier without value", "PB[x]PW", "PB=x"},
        {"NUL ends the text", std::string("PB[x]\0PW[y]", 11), "PB=x"},
        {"NUL ends a value", std::string("C[a\0b]", 6), "C=a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(EchTokenizer, OffsetsAndPosition) {
    // In this text, "(" is at 0, "P" at 1, the escaped "]" at 6, the closing "]" at 7, "\n" at 8
    // and "W" at 9, which gives the offsets checked below.
    const std::string text = "(PB[x\\]]\nW [e2e4]";
    EchTokenizer tokens(text, 0);
    EXPECT_EQ(tokens.Next().offset, 0u);
    const EchToken pb = tokens.Next();
    EXPECT_EQ(pb.identifierStart, 1u);
    EXPECT_EQ(pb.offset, 7u); // the closing "]"
    EXPECT_EQ(tokens.Position(), 8u);
    const EchToken w = tokens.Next();
    EXPECT_EQ(w.identifierStart, 9u);
    EXPECT_EQ(w.offset, text.size() - 1);
    EXPECT_EQ(tokens.Next().kind, EchTokenKind::End);
    // Once the text is used up, End keeps coming back and Position stays at the text's size.
    EXPECT_EQ(tokens.Next().kind, EchTokenKind::End);
    EXPECT_EQ(tokens.Position(), text.size());
}

TEST(HasAnyProperty, LooksForAnIdentifierAfterTheFirstBracket) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},         {"PB[x]", 0},      {"()", 0},        {"( ; \\ ( ) )", 0},
        {"([v][w])", 0}, {"(;W[e2e4])", 1}, {"xx(PB[a])", 1}, {"(\r\n)(GM[Chess])", 1},
        {"(\0PB[x]", 0}, {"([unclosed", 0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HasAnyProperty(text), expected);
    }
    // Starting at offset 9, the search begins at the "(" of "()". That pair holds no identifier,
    // so the result is 0, although the first game has a move.
    EXPECT_EQ(HasAnyProperty("(W[e2e4])()", 9), 0);
}

} // namespace
} // namespace varnoth
