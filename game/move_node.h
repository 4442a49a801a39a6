// game/move_node.h: SMoveNode, the packed record of one move-tree node (13 bytes, or 77 with a
// board snapshot), and NodeRef, the 32-bit handle that names a node.
#pragma once

#include "game/board_codes.h"

#include <cstdint>
#include <cstring>

namespace varnoth {

/// A node's name: its pool block and slot (see NodePools). 0 names no node. Detail indexes are
/// keyed by it, and the node's links hold it.
using NodeRef = std::uint32_t;
inline constexpr NodeRef kNoNode = 0;

inline constexpr std::size_t kSmallNodeBytes = 13;
inline constexpr std::size_t kBoardNodeBytes = 77;

// Move kinds and glyph codes held in a node.
inline constexpr int kOrdinaryMove = 0;
inline constexpr int kCastling = 1;
inline constexpr int kEnPassant = 2;
inline constexpr int kPromotion = 3;

/// One node of a move tree, in its storage format. Multi-byte fields are little-endian; bit
/// numbers count from the least significant bit.
///
///   bytes 0-1 (u16)  bit 0 inUse, bits 1-6 fromSquare, bits 7-12 toSquare, bit 13 whiteMoved,
///                    bit 14 hasSnapshot, bit 15 hasPreText
///   byte 2           bit 0 hasComment, 1 hasBranches, 2 composed, 3 diagram, bits 4-5 moveKind
///   bytes 2-3 (u16)  bits 6-8 rating (0 none, 1 "!", 2 "!!", 3 "?", 4 "??", 5 "!?", 6 "?!")
///   byte 3           bits 1-3 assessment (0 none, 1 "-/+", 2 "=/+", 3 "=", 4 "+/=", 5 "+/-"),
///                    bits 4-5 result (0 none, 1 "1-0", 2 "0-1", 3 "1/2-1/2"), bit 6 capture,
///                    bit 7 check
///   byte 4           bit 0 irregular, 1 hasArrows, 2 stored, bits 3-7 unused (kept as found)
///   bytes 5-8        next: the first continuation, kNoNode at a line's end
///   bytes 9-12       prev: the parent, kNoNode at the root
///   bytes 13-76      the board after the move; only in 77-byte slots, when hasSnapshot is set
///
/// The root has no move (from = to = 0) and whiteMoved clear; from = to on any other node that is
/// not composed is a pass. Side lines are not chained through next: they are line records in the
/// branch index under the node where they leave (whose hasBranches is set), and their first node
/// has that node as prev. Each has... bit is set exactly when the matching detail index holds an
/// entry for the node.
struct SMoveNode {
    std::uint8_t bytes[kSmallNodeBytes];

    bool inUse() const { return bytes[0] & 0x01; }
    void setInUse(bool on) { SetBit(0, 0x01, on); }
    int fromSquare() const { return (Word0() >> 1) & 63; }
    int toSquare() const { return (Word0() >> 7) & 63; }
    void setSquares(int from, int to) {
        const std::uint16_t keep = Word0() & ~std::uint16_t{0x1FFE};
        SetWord0(static_cast<std::uint16_t>(keep | ((from & 63) << 1) | ((to & 63) << 7)));
    }
    bool whiteMoved() const { return bytes[1] & 0x20; }
    void setWhiteMoved(bool on) { SetBit(1, 0x20, on); }
    bool hasSnapshot() const { return bytes[1] & 0x40; }
    void setHasSnapshot(bool on) { SetBit(1, 0x40, on); }
    bool hasPreText() const { return bytes[1] & 0x80; }
    void setHasPreText(bool on) { SetBit(1, 0x80, on); }

    bool hasComment() const { return bytes[2] & 0x01; }
    void setHasComment(bool on) { SetBit(2, 0x01, on); }
    bool hasBranches() const { return bytes[2] & 0x02; }
    void setHasBranches(bool on) { SetBit(2, 0x02, on); }
    bool composed() const { return bytes[2] & 0x04; }
    void setComposed(bool on) { SetBit(2, 0x04, on); }
    bool diagram() const { return bytes[2] & 0x08; }
    void setDiagram(bool on) { SetBit(2, 0x08, on); }
    int moveKind() const { return (bytes[2] >> 4) & 3; }
    void setMoveKind(int kind) {
        bytes[2] = static_cast<std::uint8_t>((bytes[2] & ~0x30) | ((kind & 3) << 4));
    }
    int rating() const { return (bytes[2] >> 6) | ((bytes[3] & 1) << 2); }
    void setRating(int rating) {
        bytes[2] = static_cast<std::uint8_t>((bytes[2] & 0x3F) | ((rating & 3) << 6));
        bytes[3] = static_cast<std::uint8_t>((bytes[3] & ~0x01) | ((rating >> 2) & 1));
    }

    int assessment() const { return (bytes[3] >> 1) & 7; }
    void setAssessment(int value) {
        bytes[3] = static_cast<std::uint8_t>((bytes[3] & ~0x0E) | ((value & 7) << 1));
    }
    int result() const { return (bytes[3] >> 4) & 3; }
    void setResult(int value) {
        bytes[3] = static_cast<std::uint8_t>((bytes[3] & ~0x30) | ((value & 3) << 4));
    }
    bool capture() const { return bytes[3] & 0x40; }
    void setCapture(bool on) { SetBit(3, 0x40, on); }
    bool check() const { return bytes[3] & 0x80; }
    void setCheck(bool on) { SetBit(3, 0x80, on); }

    bool irregular() const { return bytes[4] & 0x01; }
    void setIrregular(bool on) { SetBit(4, 0x01, on); }
    bool hasArrows() const { return bytes[4] & 0x02; }
    void setHasArrows(bool on) { SetBit(4, 0x02, on); }
    bool stored() const { return bytes[4] & 0x04; }
    void setStored(bool on) { SetBit(4, 0x04, on); }

    NodeRef next() const { return U32At(5); }
    void setNext(NodeRef node) { SetU32At(5, node); }
    NodeRef prev() const { return U32At(9); }
    void setPrev(NodeRef node) { SetU32At(9, node); }

    /// The board after the move; only valid when hasSnapshot() (the node then lives in a
    /// 77-byte slot, whose last 64 bytes these are).
    std::uint8_t* snapshot() { return reinterpret_cast<std::uint8_t*>(this) + kSmallNodeBytes; }
    const std::uint8_t* snapshot() const {
        return reinterpret_cast<const std::uint8_t*>(this) + kSmallNodeBytes;
    }

  private:
    std::uint16_t Word0() const { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }
    void SetWord0(std::uint16_t word) {
        bytes[0] = static_cast<std::uint8_t>(word);
        bytes[1] = static_cast<std::uint8_t>(word >> 8);
    }
    void SetBit(int byte, std::uint8_t mask, bool on) {
        bytes[byte] = static_cast<std::uint8_t>(on ? bytes[byte] | mask : bytes[byte] & ~mask);
    }
    std::uint32_t U32At(int at) const {
        return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
               std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
    }
    void SetU32At(int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
};
static_assert(sizeof(SMoveNode) == kSmallNodeBytes && alignof(SMoveNode) == 1);

/// The origin of the node's move as (file, row).
inline FileRow GetFromSquare(const SMoveNode& node) {
    return {node.fromSquare() % 8, node.fromSquare() / 8};
}

/// The destination of the node's move as (file, row).
inline FileRow GetToSquare(const SMoveNode& node) {
    return {node.toSquare() % 8, node.toSquare() / 8};
}

} // namespace varnoth
