// game/pgn_writer.h: the PGN writer: a game as PGN text (WritePGN) and its parts, the writer's
// layouts, tag-value escaping, the result a game is written with, and the per-game step of
// saving a collection as PGN.
#pragma once

#include "game/game_record.h"
#include "game/model_settings.h"
#include "game/pgn_extra_tags.h"
#include "support/byte_sink.h"

#include <string>
#include <string_view>

namespace varnoth {

// Layouts of the movetext.
inline constexpr int kPGNShort = 0;        // standard algebraic notation
inline constexpr int kPGNLong = 1;         // origin and destination squares ("e2-e4")
inline constexpr int kPGNShortColumns = 2; // short, each main-line move pair on a line of its own
inline constexpr int kPGNLongColumns = 3;  // long, in columns

/// The program and version named on the "%AP" line.
inline constexpr const char* kPGNProductName = "Varnoth";
inline constexpr const char* kPGNProductVersion = "16.3 Portable";

/// Writes the whole game as PGN: the tag section (WritePGNHeader, with the "%AP" line when
/// codes), the movetext from the root, then an empty line. variations 0 writes only the main
/// line; glyphs 1 writes ratings and assessments as glyphs ("!?"), 0 as NAGs ("$5"); codes 1
/// adds the program's "%" comment codes; layout is one of kPGNShort..kPGNLongColumns. fileText
/// is the loaded file's text (empty when there is none); it supplies the tag pairs that the
/// header does not keep. Lines end in CR LF. Never fails.
void WritePGN(const SGridFrame& game, ByteSink& out, int variations, int glyphs, int codes,
              int layout, std::string_view fileText);
/// Writes the tag section and the empty line after it, then, with writeAP, the line naming the
/// program that wrote the text. The game's description, when it has one, stands in the tag
/// section as a Description pair (DescriptionTagValue), after the Annotator.
void WritePGNHeader(const SGridFrame& game, ByteSink& out, int writeAP, std::string_view fileText);
/// Writes the line from start along next (the main line when start is the root, with the game's
/// termination at its end), and with variations every side line in the order they were added,
/// nested to any depth (the writer keeps its own stack, not the call stack). columns counts the
/// moves written since the last line break; it comes in from the caller and goes back out.
void WritePGNMoves(const SGridFrame& game, ByteSink& out, NodeRef start, int& columns,
                   int variations, int glyphs, int codes, int layout);

/// The last node of game's main line (its root when it has no moves).
NodeRef MainLineEnd(const SGridFrame& game);

/// Whether a Result tag's value names no result as a reader takes it back: empty, "*" or "?",
/// or a lone byte that ends a reader's text, which is written as "?".
bool ResultTagIsOpen(std::string_view tag);

/// The result that a game written as PGN states, in its Result tag and in the termination that
/// ends its movetext: 1 White won, 2 Black won, 3 drawn, 0 none ("*"). It is the Result tag's
/// when that is "1-0", "0-1" or "1/2-1/2"; when the tag is open (ResultTagIsOpen), the result on
/// the last move of the main line (0 when it has none); else (a tag of another text) 0.
int PGNResultOf(const SGridFrame& game);

/// The Result tag written for game: the result of PGNResultOf when it is not 0, else the
/// header's value as it stands, "*" when that is empty.
std::string PGNResultTag(const SGridFrame& game);

/// Writes game's tag section as WritePGNHeader does, with resultTag as the value of
/// its Result tag. refusedFen, when not empty, is a FEN pair (from its "[" through its value's
/// closing quote) whose position the game refused, its moves not read: written as it stands, with
/// a SetUp pair, in place of the FEN the game's start would give.
void WritePGNTags(const SGridFrame& game, ByteSink& out, int writeAP, std::string_view fileText,
                  std::string_view resultTag, std::string_view refusedFen = {});

/// value made fit for a quoted tag value: "\" and "\"" are escaped with a backslash as the PGN
/// standard asks, and each line end (CR LF, CR or LF, which a value read from an ECH file may
/// hold) becomes one blank, as a tag pair must stand on one line for other readers; every other
/// byte, brackets included, is written as it is.
std::string EscapeTagValue(std::string_view value);

/// Whether game holds what PGN cannot store (an irregular move or an inner composition) in
/// its main line, or anywhere in it when options include side lines: the Copy PGN command asks
/// before writing such a game.
bool PGNTextNeedsWarning(const SGridFrame& game, const PGNExportOptions& options);

/// The whole game as PGN with the export options: side lines, glyphs, "%" codes and layout as
/// options say (its preview field is not consulted). keptText is the loaded PGN file's text,
/// empty when there is none; it supplies the tag pairs the header does not keep.
std::string GamePGNText(const SGridFrame& game, const PGNExportOptions& options,
                        std::string_view keptText);

/// Writes game as saving a PGN collection does. keptText is the loaded collection's PGN text
/// (empty when there is none). A game whose text can be copied (TextCanBeCopied) and whose
/// slice lies inside keptText is copied from it byte for byte when unchanged (a NUL included,
/// WriteKeptGameText), or, when its header changed, gets a new tag section followed by its
/// movetext copied from keptText (from its movetext offset; nothing when that is 0). Any other
/// game is written whole by WritePGN with variations, NAGs, the "%" codes when the
/// "PGNExtensions" setting is on and the long layout when longAlgebraic (the "PGNLongAlgebraic"
/// setting without it); such a game must have its moves loaded (its loaded flag 1), or only its
/// root would be written.
void SaveGameAsPGN(ByteSink& out, const SGridFrame& game, std::string_view keptText);
void SaveGameAsPGN(ByteSink& out, const SGridFrame& game, std::string_view keptText,
                   bool longAlgebraic);

/// Whether SaveGameAsPGN copies game from keptText as it stands: its text can be copied, lies
/// inside keptText, and neither its moves nor its header changed.
bool CopiedAsItStands(const SGridFrame& game, std::string_view keptText);

/// Writes what game, copied as it stands (CopiedAsItStands) and just written to out, lacks for a
/// game written after it to be read as a game of its own by any reader, as the last game of a
/// file may lack it: the "}" of a comment left open, the ")" of each side line left open, and a
/// termination "*" when it has none (on a line of its own when it holds tag pairs alone). A
/// comment or side line closed so reads back as it was read. atLineStart tells whether out
/// stands at the start of a line. Writes nothing for a game that is ended.
void CloseCopiedGame(ByteSink& out, const SGridFrame& game, std::string_view keptText,
                     bool atLineStart);

} // namespace varnoth
