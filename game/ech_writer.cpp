// game/ech_writer.cpp: the ECH writer: WriteSGF, WriteSGFHeader and WriteSGFNodes,
// and EscapeText. The layout is fixed: header lines, an empty line, then up to 12 moves a line,
// each annotated node ending its line with one line per property.
#include "game/ech_writer.h"

#include "game/game_record.h"
#include "game/move_notation.h"
#include "support/byte_sink.h"
#include "support/str_format.h"

#include <string_view>
#include <vector>

namespace varnoth {

namespace {

// Appends text to out.
void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

constexpr int kMovesPerLine = 12;

constexpr const char* kRatingGlyphs[] = {"", "!", "!!", "?", "??", "!?", "?!"};
constexpr const char* kAssessmentGlyphs[] = {"", "-/+", "=/+", "=", "+/=", "+/-"};
constexpr const char* kResults[] = {"", "1-0", "0-1", "1/2-1/2"};

struct HeaderLine {
    const char* identifier;
    SSGFDetails::Field field;
};

constexpr HeaderLine kHeaderLines[] = {
    {"PW", SSGFDetails::White},    {"PB", SSGFDetails::Black}, {"WR", SSGFDetails::WhiteELO},
    {"BR", SSGFDetails::BlackELO}, {"DT", SSGFDetails::Date},  {"RE", SSGFDetails::Result},
    {"PC", SSGFDetails::Site},     {"EV", SSGFDetails::Event}, {"ED", SSGFDetails::EventDate},
    {"RO", SSGFDetails::Round},    {"BO", SSGFDetails::Board}, {"TC", SSGFDetails::TimeControl},
    {"OP", SSGFDetails::Opening},  {"EC", SSGFDetails::ECO},   {"AN", SSGFDetails::Annotator},
};

// A node's arrow entries, the first filed first, so that reading them back files them in the
// same order.
std::vector<std::string*> ArrowsOldestFirst(const ModelContext& app, NodeRef node) {
    std::vector<std::string*> arrows = app.arrows.FindAll(node);
    return {arrows.rbegin(), arrows.rend()};
}

// Whether ref, a node with from = to, is written as a set-up ("FN") rather than as a pass. A
// composed node is a set-up even when only the side to move or the rights changed: written as a
// pass it would read back as one, and the position would be lost. before and after receive the
// positions around the node (a composed node without a position record keeps the one before it).
bool WrittenAsSetUp(const SGridFrame& game, NodeRef ref, Board& before, Board& after) {
    const ModelContext& app = game.app;
    const SMoveNode& node = game.Node(ref);
    before = app.startBoard;
    GetBoardAtNode(app, node.prev(), before);
    after = before;
    GetBoardAtNode(app, ref, after);
    return node.composed() || after != before;
}

// Writes one node's move (or pass, or set-up position) and its property lines; counter is the
// number of moves on the output line so far.
void WriteNode(const SGridFrame& game, ByteSink& out, NodeRef ref, int& counter) {
    const ModelContext& app = game.app;
    const SMoveNode& node = game.Node(ref);
    if (counter == kMovesPerLine) {
        Put(out, "\r\n");
        counter = 0;
    }
    const char colour = node.whiteMoved() ? 'W' : 'B';
    const char* gap = counter == 0 ? "" : " ";
    const FileRow from = GetFromSquare(node), to = GetToSquare(node);
    if (node.fromSquare() != node.toSquare()) {
        std::string move = strformat("%s%c[%c%d%c%d", gap, colour, 'a' + from.file, 8 - from.row,
                                     'a' + to.file, 8 - to.row);
        if (node.moveKind() == kPromotion) {
            Board after{};
            GetBoardAtNode(app, ref, after);
            const std::uint8_t piece = after[node.toSquare()];
            if (piece & kQueen)
                move += "=Q";
            else if (piece & kKnight)
                move += "=N";
            else if (piece & kRook)
                move += "=R";
            else if (piece & kBishop)
                move += "=B";
        }
        Put(out, move + "]");
        ++counter;
    } else {
        Board before{}, after{};
        if (WrittenAsSetUp(game, ref, before, after)) {
            if (counter != 0)
                Put(out, "\r\n");
            Put(out, "FN[" + game.GetFENAtNode(ref, after) + "]");
            counter = kMovesPerLine;
        } else {
            Put(out, strformat("%s%c[]", gap, colour));
            ++counter;
        }
    }

    std::string lines;
    if (node.irregular())
        lines += "\r\nIR[]";
    if (node.rating() >= 1 && node.rating() <= 6)
        lines += strformat("\r\nXG[%s]", kRatingGlyphs[node.rating()]);
    if (node.assessment() >= 1 && node.assessment() <= 5)
        lines += strformat("\r\nXG[%s]", kAssessmentGlyphs[node.assessment()]);
    if (node.result() >= 1)
        lines += strformat("\r\nRS[%s]", kResults[node.result()]);
    if (ref == game.primary())
        lines += "\r\nXP[]";
    if (int number = 0; game.FindBookmark(ref, &number))
        lines += strformat("\r\nBM[%d]", number);
    if (node.stored())
        lines += strformat("\r\nXN[%d]", game.FindStoredSlot(ref));
    if (ref == game.current())
        lines += "\r\nXV[]";
    if (node.hasArrows())
        for (const std::string* arrows : ArrowsOldestFirst(app, ref))
            lines += "\r\nAR[" + RawValue(*arrows) + "]";
    if (node.diagram())
        lines += "\r\nFG[]";
    if (node.hasPreText())
        if (const std::string* text = app.preTexts.FindFirst(ref))
            lines += "\r\nC0[" + EscapeText(*text) + "]";
    if (node.hasComment())
        if (const std::string* text = app.comments.FindFirst(ref))
            lines += "\r\nC[" + EscapeText(*text) + "]";
    if (!lines.empty()) {
        Put(out, lines);
        counter = kMovesPerLine;
    }
    if (node.diagram() || node.hasPreText() || node.hasComment() || node.composed())
        counter = kMovesPerLine;
}

} // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0' || c == kEchEndMark) {
            out += c == '\0' ? kEchEscapedNul : kEchEscapedEndMark;
            continue;
        }
        // A line end that is not CR LF is kept as it is only when escaped: the readers make CR LF
        // of a bare one.
        const bool bareCR = c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        const bool bareLF = c == '\n' && (i == 0 || text[i - 1] != '\r');
        if (c == '\\' || c == ']' || bareCR || bareLF)
            out += '\\';
        out += c;
    }
    return out;
}

std::string RawValue(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0' || c == kEchEndMark) {
            out += c == '\0' ? kEchEscapedNul : kEchEscapedEndMark;
        } else if (c == '\\') {
            // An escape pair is kept whole; a backslash without a partner (one that would escape
            // the closing bracket) is written as an escape of its own.
            if (i + 1 < text.size() && text[i + 1] != '\0' && text[i + 1] != kEchEndMark) {
                out += c;
                out += text[++i];
            } else {
                out += kEchEscapedBackslash;
            }
        } else {
            if (c == ']')
                out += '\\';
            out += c;
        }
    }
    return out;
}

void WriteSGF(const SGridFrame& game, ByteSink& out, bool current) {
    WriteSGFHeader(game, out, current);
    int endedWithVariations = 0;
    WriteSGFNodes(game, out, game.root(), &endedWithVariations);
    Put(out, ")\r\n\r\n");
}

void WriteSGFHeader(const SGridFrame& game, ByteSink& out, bool current) {
    std::string text = "(\r\nGM[Chess]\r\nAP[Varnoth:16.3 Portable]\r\n";
    for (const HeaderLine& line : kHeaderLines)
        if (!game.header[line.field].empty())
            text +=
                strformat("%s[", line.identifier) + EscapeText(game.header[line.field]) + "]\r\n";
    if (!game.header[SSGFDetails::GameComment].empty())
        text += "GC[" + EscapeText(game.header[SSGFDetails::GameComment]) + "]\r\n";

    if (const std::string_view tags = game.ExtraTags(); !tags.empty())
        text += "XT[" + EscapeText(tags) + "]\r\n";

    const SMoveNode& start = game.Node(game.root());
    Board board = game.app.startBoard;
    GetBoardAtNode(game.app, game.root(), board);
    // A composed start is written even with the standard placement: its side to move, rights,
    // en-passant square and clocks would be lost otherwise. So is the start of a game whose
    // first node is a set-up: read first, that node's "FN" would set up the start instead.
    bool setUpFollows = false;
    if (const NodeRef first = start.next();
        first != kNoNode && game.Node(first).fromSquare() == game.Node(first).toSquare()) {
        Board before{}, after{};
        setUpFollows = WrittenAsSetUp(game, first, before, after);
    }
    if (board != game.app.startBoard ||
        (start.composed() && game.app.composed.FindFirst(game.root()) != nullptr) || setUpFollows)
        text += "FN[" + game.GetFENAtNode(game.root(), board) + "]\r\n";
    if (int number = 0; game.FindBookmark(game.root(), &number))
        text += strformat("BM[%d]\r\n", number);
    // The start position's stored slot, which would otherwise be lost on saving.
    if (start.stored())
        text += strformat("XN[%d]\r\n", game.FindStoredSlot(game.root()));
    if (start.diagram())
        text += "FG[]\r\n";
    if (game.flipped)
        text += "XF[]\r\n";
    if (game.primary() == game.root())
        text += "XP[]\r\n";
    if (current)
        text += "XS[]\r\n";
    if (game.current() == game.root())
        text += "XV[]\r\n";
    // Marks that a start position rarely has, but that a file may give it: written so that the
    // game reads back as it was.
    if (start.irregular())
        text += "IR[]\r\n";
    if (start.rating() >= 1 && start.rating() <= 6)
        text += strformat("XG[%s]\r\n", kRatingGlyphs[start.rating()]);
    if (start.assessment() >= 1 && start.assessment() <= 5)
        text += strformat("XG[%s]\r\n", kAssessmentGlyphs[start.assessment()]);
    if (start.result() >= 1)
        text += strformat("RS[%s]\r\n", kResults[start.result()]);
    text += "\r\n";
    if (start.hasPreText())
        if (const std::string* preText = game.app.preTexts.FindFirst(game.root()))
            text += "C0[" + EscapeText(*preText) + "]\r\n\r\n";
    if (start.hasComment())
        if (const std::string* comment = game.app.comments.FindFirst(game.root()))
            text += "C[" + EscapeText(*comment) + "]\r\n\r\n";
    if (start.hasArrows())
        for (const std::string* arrows : ArrowsOldestFirst(game.app, game.root()))
            text += "AR[" + RawValue(*arrows) + "]\r\n\r\n";
    Put(out, text);
}

void WriteSGFNodes(const SGridFrame& game, ByteSink& out, NodeRef first, int* endedWithVariations) {
    // An explicit stack of node sequences, so that deeply nested variations cannot exhaust the
    // call stack. Each frame is one sequence; after a node with side lines it holds the
    // alternatives still to write (the continuation first, then the side lines oldest first).
    struct Frame {
        explicit Frame(NodeRef start) : node(start) {}
        NodeRef node;
        int counter = 0;
        std::vector<NodeRef> alternatives;
        std::size_t nextAlternative = 0;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame(first));
    int ended = 0;         // how the sequence that just finished ended
    bool finished = false; // a sequence just finished and its parent goes on
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (finished) {
            if (!ended)
                Put(out, "\r\n");
            Put(out, ")");
            if (frame.nextAlternative < frame.alternatives.size()) {
                Put(out, "\r\n(\r\n");
                const NodeRef next = frame.alternatives[frame.nextAlternative++];
                finished = false;
                stack.push_back(Frame(next));
                continue;
            }
            // The rest of the line was written inside the first parenthesis.
            ended = 1;
            stack.pop_back();
            continue;
        }
        NodeRef ref = frame.node;
        bool opened = false;
        while (ref != kNoNode) {
            if (ref != game.root())
                WriteNode(game, out, ref, frame.counter);
            const SMoveNode& node = game.Node(ref);
            if (node.hasBranches()) {
                if (frame.counter != 0)
                    Put(out, "\r\n");
                Put(out, "(\r\n");
                frame.alternatives.assign(1, node.next());
                const std::vector<SBranchDetails*> branches = game.app.branches.FindAll(ref);
                for (auto it = branches.rbegin(); it != branches.rend(); ++it)
                    frame.alternatives.push_back((*it)->first);
                frame.nextAlternative = 1;
                const NodeRef continuation = node.next();
                stack.push_back(Frame(continuation));
                opened = true;
                break;
            }
            ref = node.next();
        }
        if (opened)
            continue;
        ended = 0;
        finished = true;
        stack.pop_back();
    }
    *endedWithVariations = ended;
}

} // namespace varnoth
