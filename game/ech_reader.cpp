// game/ech_reader.cpp: Do_FileSGF. EchGameReader consumes the tokens of one game (ech_tokens.h)
// and turns them into moves, set-up positions and annotations; the reading modes differ only in
// which properties it acts on.
#include "game/ech_reader.h"

#include "game/ech_tokens.h"
#include "game/fen.h"
#include "game/move_entry.h"
#include "game/move_notation.h"
#include "game/pgn_writer.h"
#include "support/str_format.h"

#include <climits>
#include <utility>
#include <vector>

namespace varnoth {

namespace {

struct HeaderProperty {
    std::string_view identifier;
    SSGFDetails::Field field;
};

constexpr HeaderProperty kHeaderProperties[] = {
    {"PB", SSGFDetails::Black},       {"PW", SSGFDetails::White},
    {"BR", SSGFDetails::BlackELO},    {"WR", SSGFDetails::WhiteELO},
    {"PC", SSGFDetails::Site},        {"ED", SSGFDetails::EventDate},
    {"RE", SSGFDetails::Result},      {"AN", SSGFDetails::Annotator},
    {"DT", SSGFDetails::Date},        {"EV", SSGFDetails::Event},
    {"GC", SSGFDetails::GameComment}, {"OP", SSGFDetails::Opening},
    {"EC", SSGFDetails::ECO},         {"RO", SSGFDetails::Round},
    {"BO", SSGFDetails::Board},       {"TC", SSGFDetails::TimeControl},
};

struct GlyphValue {
    std::string_view text;
    int rating;     // 0: leaves the rating
    int assessment; // 0: leaves the assessment
};

constexpr GlyphValue kGlyphs[] = {
    {"!", 1, 0},  {"?", 3, 0},   {"=", 0, 3},   {"!!", 2, 0},  {"??", 4, 0},
    {"!?", 5, 0}, {"?!", 6, 0},  {"=+", 0, 2},  {"+=", 0, 4},  {"-+", 0, 1},
    {"+-", 0, 5}, {"=/+", 0, 2}, {"+/=", 0, 4}, {"-/+", 0, 1}, {"+/-", 0, 5},
};

constexpr std::size_t kExtractBefore = 90;
constexpr std::size_t kExtractLength = 180;

// The side to move after node: Black after a White move, else White.
std::uint8_t SideAfter(const SMoveNode& node) {
    return node.whiteMoved() ? kBlack : kWhite;
}

// The promotion piece named by a move value's last character. A lower-case letter counts as
// its capital, and "K" (no promotion piece) means a knight, as the PGN reader reads it.
std::uint8_t PromotionFromLetter(char letter) {
    switch (letter) {
    case 'Q':
    case 'q':
        return kQueen;
    case 'R':
    case 'r':
        return kRook;
    case 'B':
    case 'b':
        return kBishop;
    case 'N':
    case 'n':
    case 'K':
    case 'k':
        return kKnight;
    default:
        return 0;
    }
}

// A decimal number as atoi and "%d" read it: blanks skipped, an optional sign, the digits that
// follow; 0 when there are none. Values beyond int are held at its limits.
int ReadNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

// Properties that only a game's root carries: met first after a "(", they begin the next game,
// whose own opening bracket the game before it never closed.
bool IsGameProperty(std::string_view id) {
    if (id == "GM" || id == "AP" || id == "XT")
        return true;
    for (const HeaderProperty& property : kHeaderProperties)
        if (id == property.identifier)
            return true;
    return false;
}

// A value with its escapes resolved (EscapedByte) and every other byte as it stands.
std::string DecodeEscapes(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            if (++i == value.size())
                break;
            out += EscapedByte(value, i);
        } else {
            out += value[i];
        }
    }
    return out;
}

// A raw value ("AR") as kept: escapes stay as they stand, except those of the bytes that the
// writer never writes (NUL, 0x1A), which give the bytes back.
std::string KeepRaw(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            std::size_t at = i + 1;
            const char byte = EscapedByte(value, at);
            if (at != i + 1) {
                out += byte;
                i = at;
                continue;
            }
            out += value[i++];
        }
        out += value[i];
    }
    return out;
}

// Whether a comment value gives any text as SGridFrame::SetCommentFromECH decodes it (up to the
// first unescaped "]", CR dropped, a backslash at the end dropped). One that gives none would
// file an empty text, which is written back as an empty value and then files nothing.
bool CommentGivesText(std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == ']')
            return false;
        if (value[i] == '\\')
            return i + 1 < value.size();
        if (value[i] != '\r')
            return true;
    }
    return false;
}

// Whether anything but white space and NUL bytes stands in text from at on.
bool HoldsDataFrom(std::string_view text, std::size_t at) {
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '\0' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return true;
    }
    return false;
}

// The report of a NUL at nul that ends the text for the reader while data follows it.
std::string NulReport(int gameNumber, int line, std::size_t unread) {
    return strformat("Error in game number %d of the collection, on line number %d.\r\nThe file "
                     "holds a NUL byte here, where reading stops: the %zu bytes after it were "
                     "not read.",
                     gameNumber, line, unread);
}

class EchGameReader {
  public:
    EchGameReader(SGridFrame& game, Board& board, int mode, std::int16_t* changed,
                  std::string_view text, std::size_t gameStart, const std::string* fileName,
                  int gameNumber, SGridFrame** selectedOut, LineCounter& lines)
        : game_(game), app_(game.app), board_(board), mode_(mode), changed_(changed), text_(text),
          gameStart_(gameStart), fileName_(fileName), gameNumber_(gameNumber),
          selectedOut_(selectedOut), lines_(lines), full_(mode != kEchScan) {}

    /// Reads the game; returns where reading stopped.
    std::size_t Read();

  private:
    bool OnClose();
    void CloseAll();
    bool StartsAGame(const EchTokenizer& tokens) const;
    void ReportUnclosed(std::size_t at, bool newGame);
    bool AtGameLevel() const { return branchPoints_.empty() && !mainLineClosed_; }
    void OnProperty(const EchToken& token);
    void OnMove(std::uint8_t colour, const EchToken& token);
    bool IsRegularMove(FileRow from, FileRow to, std::uint8_t colour, std::uint8_t promotion);
    void OnSetUp(const EchToken& token);
    void ReportBadFEN(const EchToken& token, const std::string& message, bool fatal);
    void EndOfGame();
    void Report(const std::string& text);
    int GameNumber() const { return gameNumber_; }
    std::string Extract(std::size_t at) const;
    int LineAt(std::size_t at) { return lines_.LineAt(text_.data() + at); }
    void NoteMovetext(std::size_t at) {
        if (game_.movetextOffset == 0)
            game_.movetextOffset = static_cast<std::int32_t>(at - gameStart_);
    }
    SMoveNode& Current() { return game_.Node(game_.current()); }
    /// Enters move for colour as the ECH reader does; true when it was entered or followed.
    bool Enter(const MoveRequest& move, std::uint8_t colour) {
        const MoveResult result = EnterMove(app_, board_, game_, move, kEntryEch, colour);
        if (result.treeChanged)
            *changed_ = 1;
        return result.entered;
    }

    SGridFrame& game_;
    ModelContext& app_;
    Board& board_;
    const int mode_;
    std::int16_t* const changed_;
    const std::string_view text_;
    const std::size_t gameStart_;
    const std::string* const fileName_;
    const int gameNumber_;
    SGridFrame** const selectedOut_;
    LineCounter& lines_;

    std::uint8_t side_ = kWhite;
    // The current node's number of steps from the root, kept as the reader moves, so that a move
    // error does not walk the tree back to the root to report it.
    int depth_ = 0;
    /// Where a variation left from, and that node's depth. node is kNoNode for a variation
    /// opened while moves were dropped.
    struct BranchPoint {
        NodeRef node;
        int depth;
    };
    std::vector<BranchPoint> branchPoints_;
    SSGFDetails header_;
    std::string extraTags_;
    std::string pairedDescription_; // a Description pair's among the extra tags
    bool full_;
    bool movesAllowed_ = true;
    bool atRoot_ = true;
    bool noMoves_ = true;
    bool scanSkippedNodes_ = false; // a scan passed over a move or a set-up node
    bool mainLineClosed_ = false;
    NodeRef mainLast_ = kNoNode;
    SBranchDetails* mainRecord_ = nullptr;
    NodeRef viewNode_ = kNoNode;
    bool flipped_ = false;
    std::vector<EchToken> deferredRootProperties_; // skipped by a scan before any move
};

std::size_t EchGameReader::Read() {
    std::size_t at = gameStart_;
    while (at < text_.size() && text_[at] != '\0' && text_[at] != '(')
        ++at;
    depth_ = GetNodeDepth(app_, game_.current());
    // The game's own "(" is not a variation: it is never pushed.
    EchTokenizer tokens(text_, at + 1);
    for (;;) {
        const EchToken token = tokens.Next();
        switch (token.kind) {
        case EchTokenKind::VariationOpen:
            if (StartsAGame(tokens)) {
                // The next game begins before this one was closed: it is read by the next call.
                ReportUnclosed(token.offset, /*newGame=*/true);
                CloseAll();
                EndOfGame();
                return token.offset;
            }
            NoteMovetext(token.offset);
            branchPoints_.push_back({movesAllowed_ ? game_.current() : kNoNode, depth_});
            break;
        case EchTokenKind::VariationClose:
            if (OnClose()) {
                EndOfGame();
                return tokens.Position();
            }
            break;
        case EchTokenKind::Property:
            if (movesAllowed_)
                OnProperty(token);
            break;
        case EchTokenKind::End: {
            // A NUL ends the text for the reader; what follows it stays in the game's extent, so
            // that a save of the unchanged game keeps it. Re-reading sees the text only up to
            // the end of the game's extent; what it finds there was reported when the file was
            // read.
            const std::size_t end = tokens.Position();
            if (mode_ != kEchReRead && end < text_.size() && HoldsDataFrom(text_, end + 1))
                Report(NulReport(GameNumber(), LineAt(end), text_.size() - end - 1));
            else if (mode_ != kEchReRead && end == text_.size())
                ReportUnclosed(end, /*newGame=*/false);
            CloseAll();
            EndOfGame();
            return text_.size();
        }
        }
    }
}

// Whether the "(" just read opens the next game rather than a variation: its first property is
// one that only a game's root carries.
bool EchGameReader::StartsAGame(const EchTokenizer& tokens) const {
    EchTokenizer ahead = tokens;
    const EchToken next = ahead.Next();
    return next.kind == EchTokenKind::Property && IsGameProperty(next.Identifier());
}

// Closes every open variation and the game itself, as the missing brackets would have.
void EchGameReader::CloseAll() {
    while (!OnClose()) {
    }
}

void EchGameReader::ReportUnclosed(std::size_t at, bool newGame) {
    Report(strformat("Error in game number %d of the collection, on line number %d.\r\nThe game "
                     "is not closed by a ')': %s\r\n\r\nThe error occurred within the following "
                     "extract from the file.\r\n\r\n%s",
                     GameNumber(), LineAt(at),
                     newGame ? "the next game begins here." : "the text ends first.",
                     Extract(at).c_str()));
}

// Returns true when the bracket closes the game.
bool EchGameReader::OnClose() {
    if (!mainLineClosed_) {
        mainLineClosed_ = true;
        mainLast_ = game_.current();
        mainRecord_ = game_.currentLine();
    }
    if (branchPoints_.empty())
        return true;
    const auto [node, depth] = branchPoints_.back();
    branchPoints_.pop_back();
    if (node == kNoNode) {
        movesAllowed_ = false;
        return false;
    }
    movesAllowed_ = true;
    depth_ = depth;
    if (node != game_.current()) {
        game_.SetCurrent(node);
        GetBoardAtNode(app_, node, board_);
        side_ = SideAfter(game_.Node(node));
    }
    game_.FindKings(board_);
    return false;
}

void EchGameReader::OnProperty(const EchToken& token) {
    const std::string_view id = token.Identifier();
    const std::string_view value = token.value;
    if (id == "B" || id == "W") {
        OnMove(id == "B" ? kBlack : kWhite, token);
        return;
    }
    const bool fullOnly = id == "C0" || id == "C" || id == "XN" || id == "BM" || id == "AR";
    if (fullOnly && !full_) {
        // Kept in case an "XS" later in the root asks for the game in full: the root's details
        // written before it must not be lost.
        if (game_.current() == game_.root())
            deferredRootProperties_.push_back(token);
        return;
    }
    if (id == "C0" || id == "C") {
        if (CommentGivesText(value))
            game_.SetCommentFromECH(id == "C0" ? SGridFrame::kPreMoveText
                                               : SGridFrame::kCommentText,
                                    /*replace=*/0, game_.current(), value);
        return;
    }
    if (id == "XN") {
        const int slot = ReadNumber(value);
        if (slot >= 0 && slot <= 9)
            game_.StorePosition('0' + slot, game_.current());
        return;
    }
    // Game properties count only in the game's root line, before any variation: met later they
    // can only be stray, and must not overwrite the header.
    for (const HeaderProperty& property : kHeaderProperties) {
        if (id == property.identifier) {
            if (mode_ != kEchReRead && AtGameLevel())
                header_.Set(property.field, UnescapeEchText(value));
            return;
        }
    }
    if (id == "XT") {
        // The tag pairs that the header has no field for, as the PGN writer writes them; only
        // well-formed pairs are kept. A description written among them (before the header had a
        // tag of its own for it) goes to the header when "GC" gives none.
        if (mode_ != kEchReRead && AtGameLevel())
            extraTags_ = CollectExtraTags(DecodeEscapes(value), &pairedDescription_);
        return;
    }
    SMoveNode& node = Current();
    if (id == "XG") {
        for (const GlyphValue& glyph : kGlyphs) {
            if (value != glyph.text)
                continue;
            if (glyph.rating != 0)
                node.setRating(glyph.rating);
            if (glyph.assessment != 0)
                node.setAssessment(glyph.assessment);
        }
    } else if (id == "IR") {
        node.setIrregular(true);
    } else if (id == "XV") {
        viewNode_ = game_.current();
    } else if (id == "XS") {
        if (selectedOut_ != nullptr)
            *selectedOut_ = &game_;
        // A scan that has already passed over moves or a set-up node (this "XS" follows a
        // variation) cannot read the game in full from here on: the nodes it passed over would
        // be lost. The game stays scanned, to be read in full when it is first shown.
        if (!full_ && !scanSkippedNodes_) {
            full_ = true;
            game_.loaded = 1;
            std::vector<EchToken> deferred;
            deferred.swap(deferredRootProperties_);
            for (const EchToken& earlier : deferred)
                OnProperty(earlier);
        }
    } else if (id == "XF") {
        flipped_ = true;
    } else if (id == "FG") {
        node.setDiagram(true);
    } else if (id == "XP") {
        game_.SetPrimary(game_.current());
    } else if (id == "BM") {
        game_.SetBookmark(game_.current(), ReadNumber(value));
    } else if (id == "AR") {
        app_.arrows.Insert(game_.current(), std::make_unique<std::string>(KeepRaw(value)));
        node.setHasArrows(true);
    } else if (id == "RS") {
        if (value.starts_with("1-0"))
            node.setResult(1);
        else if (value.starts_with("0-1"))
            node.setResult(2);
        else if (value.starts_with("1/2-1/2"))
            node.setResult(3);
    } else if (id == "FN") {
        OnSetUp(token);
    }
}

void EchGameReader::OnMove(std::uint8_t colour, const EchToken& token) {
    NoteMovetext(token.identifierStart);
    std::string move;
    move.reserve(token.value.size());
    for (char c : token.value)
        if (c != ' ')
            move += c;

    if (full_ && colour != side_) {
        // The other side's move is missing: its pass keeps the colours of the line right.
        if (Enter({{0, 0}, {0, 0}}, side_)) {
            ++depth_;
            side_ = SideAfter(Current());
            atRoot_ = false;
        }
    }
    noMoves_ = false;
    side_ = colour;
    // A scan reads no moves: the first one ends its work on the game's properties. The game
    // is past its root from here on, as in a full read, so that a set-up in a later variation
    // never lands on the root.
    if (!full_) {
        movesAllowed_ = false;
        atRoot_ = false;
        scanSkippedNodes_ = true;
        return;
    }
    if (move.starts_with("lost") || move.starts_with("resign") || move.starts_with("drawn"))
        return;

    FileRow from{0, 0}, to{0, 0};
    std::uint8_t promotion = kNoPromotion;
    bool valid = true;
    const int homeRow = colour == kWhite ? 7 : 0;
    if (move.starts_with("O-O-O")) {
        from = {4, homeRow};
        to = {2, homeRow};
    } else if (move.starts_with("O-O")) {
        from = {4, homeRow};
        to = {6, homeRow};
    } else {
        std::string_view squares = move;
        if (squares.size() == 5 || squares.size() == 6) {
            promotion = PromotionFromLetter(squares.back());
            squares = squares.substr(0, 4);
        }
        if (squares.size() == 4) {
            from = {squares[0] - 'a', '8' - squares[1]};
            to = {squares[2] - 'a', '8' - squares[3]};
            valid = OnBoard(from.file, from.row) && OnBoard(to.file, to.row);
        } else if (!squares.empty()) {
            valid = false;
        }
    }
    if (valid) {
        const bool regular = IsRegularMove(from, to, colour, promotion);
        valid = Enter({from, to, promotion}, colour);
        if (valid && !regular)
            Current().setIrregular(true);
    }
    atRoot_ = false;
    if (valid) {
        ++depth_; // the move entered, or the one already there, follows the node it was played at
        side_ = SideAfter(Current());
        return;
    }
    movesAllowed_ = false;
    const std::string description =
        strformat("( %c %s )   at sequence number %d.", colour == kBlack ? 'B' : 'W', move.c_str(),
                  depth_) +
        "\r\n\r\nThe error occurred within the following extract from the file.\r\n\r\n" +
        Extract(token.offset);
    Report(strformat("Error in game number %d of the collection, on line number %d.\r\nThe "
                     "following move caused the error.\r\n\r\n%s\r\n\r\nThe game branch was "
                     "truncated at this point.",
                     gameNumber_, LineAt(token.offset), description.c_str()));
}

// Whether the move, about to be played on the work board, is one that the board would take
// from the user: from a piece of the mover, by its rules, leaving its king out of check, naming
// a promotion piece exactly when a pawn reaches the last rank. A file's moves are played as they
// stand; any other one is marked irregular, as a move the user insists on is, so that it is not
// written as PGN (which can only name moves by the rules, and would read another move or none)
// without the warning that lines are cut at such moves.
bool EchGameReader::IsRegularMove(FileRow from, FileRow to, std::uint8_t colour,
                                  std::uint8_t promotion) {
    const int fromIndex = SquareIndex(from.file, from.row);
    if (fromIndex == SquareIndex(to.file, to.row))
        return true; // a pass, which move entry marks itself
    const std::uint8_t piece = board_[fromIndex];
    const bool reachesLastRank = (piece & kPawn) && to.row == (colour == kWhite ? 0 : 7);
    std::string ignored;
    if (!(piece & colour) || (promotion != 0) != reachesLastRank ||
        !game_.IsMoveValid(board_, colour, from, to, &ignored))
        return false;
    Board trial = board_;
    const std::uint8_t blackKing = game_.blackKing, whiteKing = game_.whiteKing;
    int kind = kOrdinaryMove, captured = 0;
    game_.MakeMove(trial, from, to, promotion, &kind, &captured);
    const bool leavesKingInCheck = game_.IsKingInCheck(colour, trial) != 0;
    game_.blackKing = blackKing;
    game_.whiteKing = whiteKing;
    return !leavesKingInCheck;
}

void EchGameReader::OnSetUp(const EchToken& token) {
    if (token.value.empty())
        return;
    if (!atRoot_) {
        // A set-up after the root is a node of the move sequence, like a move: it begins the
        // movetext that a header-only save keeps, and a scan stops at it rather than make a
        // node that the re-read would make a second time.
        NoteMovetext(token.identifierStart);
        if (!full_) {
            movesAllowed_ = false;
            scanSkippedNodes_ = true;
            return;
        }
    }
    if (!atRoot_) {
        // A FEN that cannot be used at all makes no node: a composed node without a position
        // would stand for none.
        FENExtras extras;
        std::string message;
        int fatal = 0;
        if (!CheckFEN(token.value, &message, &extras, &fatal) && fatal) {
            ReportBadFEN(token, message, /*fatal=*/true);
            return;
        }
        const NodeRef before = game_.current();
        InsertComposedNode(game_, changed_, /*asMain=*/0);
        if (game_.current() == before)
            return; // no node could be had; the user was told
        ++depth_;
    }
    SMoveNode& node = Current();
    FENExtras* record = node.composed() ? app_.composed.FindFirst(game_.current()) : nullptr;
    std::string message;
    std::uint8_t side = kWhite;
    int fatal = 0;
    if (!game_.SetPositionFromFEN(token.value, &message, &record, &side, &fatal)) {
        ReportBadFEN(token, message, fatal != 0);
        if (fatal)
            return;
    }
    if (record == nullptr)
        return;
    board_ = record->board;
    side_ = side;
    node.setWhiteMoved(side == kBlack);
    node.setComposed(true);
    if (!atRoot_)
        node.setCheck(game_.IsKingInCheck(side, board_) != 0);
    atRoot_ = false;
}

// A fatal fault also drops the rest of the branch.
void EchGameReader::ReportBadFEN(const EchToken& token, const std::string& message, bool fatal) {
    const int number = GameNumber();
    const int line = LineAt(token.offset);
    const std::string extract = Extract(token.offset);
    if (fatal) {
        movesAllowed_ = false;
        Report(strformat("Error in game number %d of the collection, on line number "
                         "%d.\r\nThe FEN string is invalid.\r\n( %s ).\r\n\r\nThe error "
                         "occurred within the following extract from the file.\r\n\r\n%s"
                         "\r\n\r\nThe game branch was truncated at this point.",
                         number, line, message.c_str(), extract.c_str()));
        return;
    }
    Report(strformat("Warning.\r\nError in game number %d of the collection, on line number "
                     "%d.\r\nThe FEN string is invalid.\r\n( %s ).\r\n\r\nThe error occurred "
                     "within the following extract from the file.\r\n\r\n%s",
                     number, line, message.c_str(), extract.c_str()));
}

void EchGameReader::EndOfGame() {
    if (flipped_)
        game_.flipped = 1;
    if (mode_ != kEchReRead) {
        if (header_[SSGFDetails::GameComment].empty() && !pairedDescription_.empty())
            header_.Set(SSGFDetails::GameComment, pairedDescription_);
        game_.header = std::move(header_);
        game_.SetExtraTags(std::move(extraTags_));
    }
    // The view node counts as soon as the game has a node after its root, a set-up as much as
    // a move.
    const bool beyondRoot = !noMoves_ || game_.Node(game_.root()).next() != kNoNode;
    if (beyondRoot && mainLineClosed_ && mainLast_ != kNoNode) {
        if (mainRecord_ != nullptr) {
            game_.SetCurrentLine(mainRecord_);
            game_.SetLink(mainRecord_->last);
        }
        NodeRef target = mainLast_;
        if (viewNode_ != kNoNode) {
            NodeRef walk = viewNode_;
            while (walk != mainLast_ && walk != kNoNode)
                walk = game_.Node(walk).next();
            if (walk == mainLast_)
                target = viewNode_;
        }
        if (target != game_.current()) {
            game_.SetCurrent(target);
            GetBoardAtNode(app_, target, board_);
        }
    }
    game_.FindKings(board_);
}

void EchGameReader::Report(const std::string& text) {
    const int number = GameNumber();
    if (app_.readErrors.IsEmpty() && fileName_ != nullptr)
        app_.readErrors.Add("\r\n" + *fileName_, number);
    app_.readErrors.Add(text, number);
}

// Up to 180 characters of the text from 90 before at, neither before the game's text nor past
// the end of the text.
std::string EchGameReader::Extract(std::size_t at) const {
    std::size_t from = at > kExtractBefore ? at - kExtractBefore : 0;
    if (from < gameStart_)
        from = gameStart_;
    std::size_t to = from;
    while (to < text_.size() && to - from < kExtractLength && text_[to] != '\0')
        ++to;
    return std::string(text_.substr(from, to - from));
}

} // namespace

bool OpensEchGame(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '(')
        return false;
    EchTokenizer tokens(text, at + 1);
    const EchToken next = tokens.Next();
    return next.kind == EchTokenKind::Property && IsGameProperty(next.Identifier());
}

int Do_FileSGF(SGridFrame& game, Board& board, int mode, std::int16_t* changed,
               std::string_view text, std::size_t* cursor, const std::string* fileName,
               int gameNumber, SGridFrame** selectedOut, LineCounter* lines) {
    const std::size_t start = *cursor;
    if (start >= text.size() || text[start] == '\0' || !HasAnyProperty(text, start)) {
        // A NUL before the next game ends the text for the reader: data after it is lost unless
        // the user is told.
        if (const std::size_t nul = text.find('\0', start < text.size() ? start : text.size());
            nul != std::string_view::npos && HoldsDataFrom(text, nul + 1)) {
            LineCounter ownLines(text.data());
            LineCounter& counter = lines != nullptr ? *lines : ownLines;
            const int number = gameNumber;
            SErrorList& errors = game.app.readErrors;
            if (errors.IsEmpty() && fileName != nullptr)
                errors.Add("\r\n" + *fileName, number);
            errors.Add(NulReport(number, counter.LineAt(text.data() + nul), text.size() - nul - 1),
                       number);
        }
        return 0;
    }
    game.loaded = mode == kEchScan ? 0 : 1;
    game.movetextOffset = 0;
    LineCounter ownLines(text.data());
    EchGameReader reader(game, board, mode, changed, text, start, fileName, gameNumber, selectedOut,
                         lines != nullptr ? *lines : ownLines);
    *cursor = reader.Read();
    return 1;
}

} // namespace varnoth
