// Fuzz driver for what a UCI engine sends: its output cut into lines (SUciLineBuffer), the lines
// dispatched as the engine driver does ("id name", "option name", "uciok"), the options read and
// the commands made of them (SUciOptions), and the "info" lines read (ParseUciInfo) into the
// analysis window's rows and texts (SBestLines), their moves written as notation (UciLineToSan).
// With clang it is also built as the libFuzzer program uci_output_fuzz (run it as
// `uci_output_fuzz NEW_CORPUS_DIR tests/data/fuzz/uci_output_fuzz`); here it runs as a
// fixed-seed mutation loop over those seeds.
//
// An input is one byte of setting, then the engine's output. The setting picks the analysed
// position (bits 0-2, from kPositions), the number of lines asked for (bits 3-4), the size of the
// blocks the output arrives in (bits 5-6) and the user's piece letters (bit 7). A line
// "position fen FEN" stands for the user moving to another position: a FEN that CheckFEN accepts
// becomes the analysed position, one it refuses is shown as a position the engine cannot analyse.
#include "analysis/best_lines.h"
#include "analysis/engine_driver.h"
#include "analysis/uci_info_line.h"
#include "analysis/uci_line_buffer.h"
#include "analysis/uci_matchers.h"
#include "analysis/uci_options.h"
#include "analysis/uci_san.h"
#include "game/fen.h"
#include "tests/fuzz_support.h"
#include "tests/game/legal_moves_oracle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnoth {
namespace {

constexpr const char* kPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "r3k2r/1P4P1/8/3pP3/8/8/6p1/R3K2R w KQkq d6 0 2", // en passant, promotions both ways
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",          // mate on the back rank
    "r3k2r/8/8/8/2b5/8/8/R3K2R w KQkq - 0 1",         // castling through an attacked square
    "4k3/4r3/8/8/8/8/2N1N3/4K3 w - - 0 1",            // two knights reach d4, one pinned
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 b - - 0 1",
};
constexpr int kLinesWanted[] = {1, 2, 3, 5};
constexpr std::size_t kBlockLimits[] = {1, 7, 300, kEngineReadBlock};
constexpr const char* kPieceInitials[] = {"KQRBN", "KDTLS"};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "n", "-n", "Mate n" or "Mate -n".
bool IsScore(std::string_view score) {
    if (score.starts_with("Mate "))
        score.remove_prefix(5);
    if (score.starts_with('-'))
        score.remove_prefix(1);
    return !score.empty() && AllDigits(score);
}

// The lines the buffer must hand on for output, worked out on the whole of it: carriage returns
// dropped, lines longer than kMaxEngineLine dropped (and counted, the unfinished last one too),
// leading blanks cut, empty lines passed over.
std::vector<std::string> ExpectedLines(std::string_view output, std::size_t* dropped) {
    std::vector<std::string> lines;
    *dropped = 0;
    for (std::size_t at = 0; at <= output.size();) {
        const std::size_t feed = output.find('\n', at);
        const bool finished = feed != std::string_view::npos;
        std::string line(output.substr(at, finished ? feed - at : std::string_view::npos));
        std::erase(line, '\r');
        at = finished ? feed + 1 : output.size() + 1;
        if (line.size() > kMaxEngineLine) {
            ++*dropped;
            continue;
        }
        line.erase(0, line.find_first_not_of(' '));
        if (finished && !line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

class UciOutputCheck {
  public:
    explicit UciOutputCheck(std::uint8_t setting)
        : wanted_(kLinesWanted[(setting >> 3) & 3]), initials_(kPieceInitials[setting >> 7]),
          lines_(wanted_, initials_) {
        const int known = static_cast<int>(std::size(kPositions));
        NewPosition(kPositions[(setting & 7) % known]);
    }

    // Handles one line as the driver and the window do; false on a fault (in fault()).
    bool Line(std::string_view line) {
        if (const auto fen = MatchToken(line, "position fen", true))
            return NewPosition(*fen);
        if (const auto id = MatchToken(line, "id", true)) {
            if (MatchToken(*id, "name", true))
                return true;
        }
        if (const auto option = MatchToken(line, "option name", true)) {
            options_.ParseOption(*option);
            return CheckOptions();
        }
        if (MatchToken(line, "uciok", true))
            return CheckOptions();
        if (MatchToken(line, "info", true))
            return Info(line);
        return true;
    }

    // What must hold once the output has ended.
    bool End() { return CheckOptions() && CheckRows(); }

    const std::string& fault() const { return fault_; }

  private:
    bool Fail(std::string fault) {
        fault_ = std::move(fault);
        return false;
    }

    bool NewPosition(std::string_view fen) {
        if (!CheckRows())
            return false;
        FENExtras extras;
        std::string message;
        int fatal = 0;
        if (CheckFEN(fen, &message, &extras, &fatal) != 1) {
            lines_.BadPosition(kCopyBadFen, std::string(fen));
            if (lines_.Rows().size() != 1 || lines_.Rows()[0].san != fen || lines_.Pick(0))
                return Fail("a position the engine cannot analyse is shown wrongly");
            badShown_ = true;
            return true;
        }
        position_.identity = {position_.identity.serial + 1, 7, 0x5EED};
        position_.fen = std::string(fen);
        FENToBoard(fen.substr(0, fen.find(' ')), position_.board);
        position_.side = extras.sideToMove == kBlack ? kBlack : kWhite;
        position_.moveLabel = "1.e4";
        lines_.NewState(position_);
        badShown_ = false;
        if (!lines_.Rows().empty() || lines_.Texts().bestLine != "" ||
            lines_.Texts().moveLabel != "1.e4")
            return Fail("a new position keeps rows or texts of the one before");
        return true;
    }

    bool CheckOptions() {
        const SUciOptions& o = options_;
        if (o.threadOptionName.size() > kMaxThreadOptionName || o.multiPvMinimum != 1 ||
            o.multiPvMaximum < o.multiPvMinimum || o.hashMinimum < 0 || o.threadMinimum < 1)
            return Fail("an option's limits are not repaired as documented");
        for (const SUciWanted& wanted :
             {SUciWanted{wanted_, 16, true, 8}, SUciWanted{500, 1 << 30, false, 1}}) {
            const std::string commands = o.OptionCommands(wanted);
            if (!commands.ends_with("isready\r\n"))
                return Fail("the option commands do not end with isready");
            for (std::size_t at = 0; at < commands.size();) {
                const std::size_t end = commands.find("\r\n", at);
                const std::string_view command(commands.data() + at, end - at);
                if (command.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
                    return Fail("an option command holds a line end or NUL: " + commands);
                if (command.starts_with("setoption name ")) {
                    const std::string_view value = command.substr(command.rfind(' ') + 1);
                    if (value != "true" && (!AllDigits(value) || value.empty()))
                        return Fail("an option command sets no value of its range: " + commands);
                }
                at = end + 2;
            }
        }
        return true;
    }

    bool Info(std::string_view line) {
        const bool black = position_.side == kBlack;
        const SUciInfo info = ParseUciInfo(line, black);
        const SUciInfo other = ParseUciInfo(line, !black);
        for (const std::string& move : info.pv)
            if (!LooksLikeUciMove(move) || line.find(move) == std::string_view::npos)
                return Fail("a pv word is not a move of the line");
        if (line.find(info.currmove) == std::string_view::npos ||
            line.find(info.depthText) == std::string_view::npos ||
            (info.depth && info.depthText.empty()))
            return Fail("a word read from the line is not in it");
        if (!info.score.empty()) {
            std::string negated = other.score;
            const std::size_t number = negated.starts_with("Mate ") ? 5 : 0;
            if (negated.compare(number, 1, "-") == 0)
                negated.erase(number, 1);
            else if (negated.compare(number, std::string::npos, "0") != 0)
                negated.insert(number, "-");
            if (!IsScore(info.score) || negated != info.score)
                return Fail("a score is not a number seen from White's side: " + info.score);
        }
        if (!info.currmove.empty() && !CheckSan({info.currmove}))
            return false;
        if (!info.pv.empty() && !CheckSan(info.pv))
            return false;

        // The window starts again from the analysed position after showing a bad one.
        if (badShown_) {
            lines_.NewState(position_);
            badShown_ = false;
        }
        lines_.InfoLine(line);
        const SEngineTexts& texts = lines_.Texts();
        if (!AllDigits(texts.nodes))
            return Fail("the node count shows other than digits: " + texts.nodes);
        const std::string_view current = texts.current;
        if (current != "Current Analysis" &&
            !(current.starts_with("Current Analysis  ( ") && current.ends_with(" )") &&
              Words(current.substr(20, current.size() - 22)).size() == 1))
            return Fail("the current move text is not one move: " + texts.current);
        if (++infoLines_ % 32 == 0)
            return CheckRows();
        return true;
    }

    // UciLineToSan on the analysed position must write moves that are legal, each as its notation
    // says, and stop only at a move that is not; every legal move of a position it passes must
    // be written.
    bool CheckSan(const std::vector<std::string>& uci) {
        const SUciSan result = UciLineToSan(position_.board, position_.side, uci, initials_);
        if (result.moves < 0 || static_cast<std::size_t>(result.moves) > uci.size())
            return Fail("more moves written than given");
        const std::vector<std::string_view> san = Words(result.san);
        std::string written;
        for (int i = 0; i < result.moves; ++i)
            written += uci[i] + ' ';
        if (result.uci != written || static_cast<int>(san.size()) != result.moves ||
            (result.moves > 0 && !result.san.ends_with(' ')) ||
            result.san.find("  ") != std::string::npos)
            return Fail("the written line does not hold the moves given: " + result.san);
        Board board = position_.board;
        int side = position_.side;
        for (std::size_t i = 0;; ++i) {
            const std::vector<testing::LegalMove>* legal = Legal(board, side);
            if (legal == nullptr)
                return false;
            if (i == uci.size())
                return true;
            const auto move = std::find_if(legal->begin(), legal->end(),
                                           [&](const auto& m) { return m.uci == uci[i]; });
            if (i == static_cast<std::size_t>(result.moves)) {
                if (move != legal->end())
                    return Fail("the line stops at the legal move " + uci[i] + " in " +
                                BoardToFEN(board));
                return true;
            }
            if (move == legal->end())
                return Fail("the line writes the move " + uci[i] + ", not legal in " +
                            BoardToFEN(board) + (side == kBlack ? " b" : " w"));
            if (!SanFits(san[i], *move, board))
                return Fail("the notation " + std::string(san[i]) + " does not say what " + uci[i] +
                            " does in " + BoardToFEN(board));
            board = move->after;
            side = OtherColour(side);
        }
    }

    bool SanFits(std::string_view san, const testing::LegalMove& move, const Board& board) const {
        const bool check = san.ends_with('+');
        if (check != move.check)
            return false;
        if (check)
            san.remove_suffix(1);
        if (move.castling)
            return san == (move.uci[2] == 'g' ? "O-O" : "O-O-O");
        const std::uint8_t kind =
            board[SquareIndex(move.uci[0] - 'a', '8' - move.uci[1])] & kKindBits;
        if (move.uci.size() == 5) {
            const std::size_t letter = std::string_view("qrbn").find(move.uci[4]) + 1;
            if (!san.ends_with(std::string{'=', initials_[letter]}))
                return false;
            san.remove_suffix(2);
        }
        const bool capture = san.find('x') != std::string_view::npos;
        if (capture != move.capture || !san.ends_with(std::string_view(move.uci).substr(2, 2)))
            return false;
        constexpr std::uint8_t kKinds[] = {kKing, kQueen, kRook, kBishop, kKnight};
        if (kind == kPawn)
            return san[0] == move.uci[0];
        return san[0] == initials_[std::find(kKinds, kKinds + 5, kind) - kKinds];
    }

    // The legal moves of side on board, worked out once per position; the first time, every one
    // of them must be written alone. Nothing on a fault.
    const std::vector<testing::LegalMove>* Legal(const Board& board, int side) {
        std::string key(board.begin(), board.end());
        key += static_cast<char>(side);
        const auto [known, added] = legal_.try_emplace(std::move(key));
        if (!added)
            return &known->second;
        known->second = testing::LegalMoves(board, side);
        for (const testing::LegalMove& move : known->second)
            if (UciLineToSan(board, side, {move.uci}, initials_).moves != 1) {
                Fail("the legal move " + move.uci + " is not written in " + BoardToFEN(board) +
                     (side == kBlack ? " b" : " w"));
                return nullptr;
            }
        return &known->second;
    }

    // Every row with moves holds a line of the analysed position, written as UciLineToSan writes
    // it, and can be picked.
    bool CheckRows() {
        if (badShown_)
            return true;
        const std::vector<SUCISequence>& rows = lines_.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SUCISequence& row = rows[i];
            const auto picked = lines_.Pick(i);
            if (row.uci.empty()) {
                if (picked || !row.san.empty())
                    return Fail("a row without moves can be picked or shows a line");
                continue;
            }
            const std::vector<std::string> uci = Strings(Words(row.uci));
            const SUciSan again = UciLineToSan(position_.board, position_.side, uci, initials_);
            if (again.san != row.san || again.moves != static_cast<int>(uci.size()))
                return Fail("a row shows a line that is not its moves' on the position: " +
                            row.san);
            if (row.fen != position_.fen || !(row.analysed == position_.identity))
                return Fail("a row is about another position");
            if (!picked || picked->uci != row.uci)
                return Fail("a row with moves cannot be picked");
            if (!IsScore(row.score) && !row.score.empty())
                return Fail("a row's score is not a score: " + row.score);
        }
        return true;
    }

    int wanted_;
    std::string initials_;
    SBestLines lines_;
    SUciOptions options_;
    SAnalysedPosition position_;
    bool badShown_ = false;
    int infoLines_ = 0;
    std::map<std::string, std::vector<testing::LegalMove>> legal_; // by board and side
    std::string fault_;
};

// Feeds one input through; returns the fault found, or an empty text.
std::string ReadOneOutput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return {};
    const std::uint8_t setting = data[0];
    const std::string_view output(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t droppedWanted = 0;
    const std::vector<std::string> expected = ExpectedLines(output, &droppedWanted);

    UciOutputCheck check(setting);
    if (!check.fault().empty())
        return check.fault();
    SUciLineBuffer buffer;
    std::minstd_rand blocks(setting);
    const std::size_t limit = kBlockLimits[(setting >> 5) & 3];
    std::size_t taken = 0;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t block = std::min<std::size_t>(1 + blocks() % limit, output.size() - at);
        buffer.Append(output.substr(at, block));
        at += block;
        std::string_view line;
        while (buffer.NextLine(&line)) {
            if (taken == expected.size() || line != expected[taken])
                return "the line buffer hands on another line than the output holds: " +
                       std::string(line.substr(0, 200));
            ++taken;
            if (!check.Line(line))
                return check.fault() + "\non the line: " + std::string(line.substr(0, 300));
        }
        if (buffer.size() > kMaxEngineLine)
            return "the line buffer keeps more than the longest line";
    }
    if (taken != expected.size() || buffer.droppedLines() != droppedWanted)
        return "the line buffer lost or dropped lines it should not have";
    if (!check.End())
        return check.fault();
    return {};
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneOutput(data, size));
}

#else

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace varnoth {
namespace {

// Pieces of engine output that make mutations reach the readers' corners.
constexpr std::string_view kPieces[] = {"\n",
                                        "\r\n",
                                        " ",
                                        "info ",
                                        "depth ",
                                        "multipv ",
                                        "score cp ",
                                        "score mate ",
                                        " pv ",
                                        "currmove ",
                                        "e1g1 ",
                                        "e8c8 ",
                                        "e5d6 ",
                                        "b7a8q ",
                                        "g2h1n ",
                                        "string ",
                                        "nodes ",
                                        "time ",
                                        "hashfull ",
                                        "-",
                                        "2147483647",
                                        "9999999999999999999999",
                                        "option name ",
                                        " type spin ",
                                        " min ",
                                        " max ",
                                        "uciok\n",
                                        "position fen ",
                                        {"\0", 1}};

TEST(UciOutputFuzz, MutatedEngineOutputIsReadWithoutFaults) {
    for (const char* fen : kPositions) {
        FENExtras extras;
        std::string message;
        int fatal = 0;
        ASSERT_EQ(CheckFEN(fen, &message, &extras, &fatal), 1) << fen << ": " << message;
    }
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VARNOTH_TESTDATA) +
                                                                 "fuzz/uci_output_fuzz"))
        if (std::ifstream file(entry.path(), std::ios::binary); file)
            seeds.emplace_back(std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>());
    ASSERT_GE(seeds.size(), 4u);
    // A line over the length limit, in blocks of every size.
    for (const char setting : {'\x00', '\x20', '\x40', '\x60'})
        seeds.push_back(setting + std::string("info depth 1 pv e2e4\n") +
                        std::string(kMaxEngineLine + 3, 'x') + "\ninfo depth 2 pv d2d4\n");

    std::mt19937 rng(20261214);
    for (int round = 0; round < 600; ++round) {
        std::string input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 4; m > 0; --m)
            testing::Mutate(input, rng, 24, kPieces);
        // A buffer of exactly the input's size, so that AddressSanitizer sees a read past it.
        const auto bytes = std::make_unique<std::uint8_t[]>(input.size());
        std::memcpy(bytes.get(), input.data(), input.size());
        const std::string fault = ReadOneOutput(bytes.get(), input.size());
        ASSERT_TRUE(fault.empty()) << fault << "\nin round " << round << " on:\n" << input;
    }
}

} // namespace
} // namespace varnoth

#endif
