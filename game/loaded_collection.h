// game/loaded_collection.h: LoadedCollection, the games of one loaded collection file in file
// order, with the file's text kept in memory so that games that were only scanned can be read
// from it when they are first needed.
#pragma once

#include "game/game_list.h"
#include "game/game_record.h"
#include "game/pgn_reader_session.h"
#include "support/kept_text.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace varnoth {

// Collection formats, as GetFileFormat tells them.
inline constexpr int kFormatEch = 0;
inline constexpr int kFormatPgn = 1;
inline constexpr int kFormatEmpty = 2;

class LoadedCollection final : public GameList {
  public:
    explicit LoadedCollection(ModelContext& app);
    ~LoadedCollection() override;
    LoadedCollection(const LoadedCollection&) = delete;
    LoadedCollection& operator=(const LoadedCollection&) = delete;

    /// Appends game at the end of the collection and returns it. A game with a place in keptText
    /// (a text length not 0), as loading appends them in their order, moves gamesEnd to its end.
    SGridFrame& Append(std::unique_ptr<SGridFrame> game);
    std::size_t size() const { return games_.size(); }
    /// Makes room for count games in all, so that appending up to that many moves nothing.
    void Reserve(std::size_t count) { games_.reserve(count); }
    SGridFrame& operator[](std::size_t index) const { return *games_[index]; }

    /// Inserts game before index (at the end when index is past it) and returns it; later games
    /// move one place down.
    SGridFrame& Insert(std::size_t index, std::unique_ptr<SGridFrame> game);
    /// Inserts games before index (at the end when index is past it), keeping their order, and
    /// returns the place of the first; later games move down. One pass whatever their number.
    std::size_t InsertAll(std::size_t index, std::vector<std::unique_ptr<SGridFrame>> games);
    /// Removes every game whose selected flag is set, keeping the others in order, and returns
    /// how many went. The current game becomes null when it was among them.
    std::size_t RemoveSelected();
    /// Takes every game whose selected flag is set out of the collection, keeping the others in
    /// order, and hands them over in their order, so that the caller decides when they go. The
    /// current game becomes null when it was among them. One pass whatever their number.
    std::vector<std::unique_ptr<SGridFrame>> TakeSelected();
    /// Exchanges the games at a and b. Indexes past the end change nothing.
    void Swap(std::size_t a, std::size_t b);
    /// Moves the game at from to index to, the games between moving one place towards from.
    /// Indexes past the end change nothing.
    void Move(std::size_t from, std::size_t to);
    /// Takes the game at index out of the collection and hands it over; later games move one
    /// place up. The current game becomes null when it was that game. Null for an index past
    /// the end.
    std::unique_ptr<SGridFrame> Remove(std::size_t index);
    /// Puts the games in the order order names them: the game at order[i] goes to place i.
    /// order must name every place once; otherwise nothing changes and false is returned.
    bool Reorder(const std::vector<std::size_t>& order);

    /// Packs the kept text once every game has been read (none is only scanned): it is then
    /// needed only to copy unchanged games when saving (see KeptText::Text). False when a game
    /// is still only scanned or the text stays plain.
    bool PackKeptText();

    int GetGameNumber(const SGridFrame& game) const override;
    int GetGameCount() const override { return static_cast<int>(games_.size()); }
    SGridFrame* GetCurrentGame() const override { return current; }

    ModelContext& app;
    /// The loaded file's bytes, as read; games record their text's offset and length in it.
    KeptText keptText;
    int format = kFormatPgn;
    /// Where the games read from keptText end: the end of the last one's text, 0 when none was
    /// read. What stands after it, but for blanks, was not read as games (KeptTextOutsideGames).
    std::size_t gamesEnd = 0;
    /// What the PGN reader keeps about keptText between the reads of its games.
    PgnReaderSession pgnSession;
    SGridFrame* current = nullptr;

  private:
    /// Gives the games from index first onwards their places again.
    void Renumber(std::size_t first);

    std::vector<std::unique_ptr<SGridFrame>> games_;
};

} // namespace varnoth
