// game/node_comments.cpp: the texts of a node (comments and pre-move texts): setting and
// appending them (SGridFrame::SetComment), ECH comment values (SGridFrame::SetCommentFromECH)
// and movetext the PGN reader could not read (SGridFrame::StoreBadPGNText).
#include "game/ech_tokens.h"
#include "game/game_record.h"

#include <memory>
#include <string_view>

namespace varnoth {

namespace {

struct TextSlot {
    DetailIndex<std::string>& index;
    bool (SMoveNode::*has)() const;
    void (SMoveNode::*setHas)(bool);
};

TextSlot SlotOf(ModelContext& app, int kind) {
    if (kind == SGridFrame::kPreMoveText)
        return {app.preTexts, &SMoveNode::hasPreText, &SMoveNode::setHasPreText};
    return {app.comments, &SMoveNode::hasComment, &SMoveNode::setHasComment};
}

// Removes every text filed under node (the index deletes them).
void DropTexts(DetailIndex<std::string>& index, NodeRef node) {
    index.EraseAll(node);
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool HoldsText(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\t' && c != '\n')
            return true;
    return false;
}

constexpr std::string_view kTextSeparator = "\r\n\r\n";

} // namespace

void SGridFrame::SetComment(int kind, int replace, NodeRef node, std::string* text) {
    if (node == kNoNode)
        return;
    const TextSlot slot = SlotOf(app, kind);
    SMoveNode& n = Node(node);
    while (!text->empty() && IsWhiteSpace(text->back()))
        text->pop_back();

    std::string* old = nullptr;
    if ((n.*slot.has)()) {
        if (replace != 0)
            DropTexts(slot.index, node);
        else
            old = slot.index.FindFirst(node);
    }
    if (text->empty()) {
        // An empty comment read after another must not hide the first: the old text stays, with
        // its bit.
        if (old == nullptr)
            (n.*slot.setHas)(false);
        app.commentNodes.Clear();
        MarkChanged(0);
        return;
    }

    // The old text is taken over, not copied, so that a node that gathers many texts (as the
    // unreadable stretches of a text with many errors) costs time in what is added only.
    const bool holdsText = HoldsText(*text) || (old != nullptr && HoldsText(*old));
    std::string joined;
    if (old != nullptr) {
        joined = std::move(*old);
        joined += kTextSeparator;
        joined += *text;
    } else {
        joined = *text;
    }
    if (holdsText) {
        (n.*slot.setHas)(true);
        if (old != nullptr)
            *old = std::move(joined);
        else
            slot.index.Insert(node, std::make_unique<std::string>(std::move(joined)));
    } else {
        (n.*slot.setHas)(false);
        DropTexts(slot.index, node);
    }
    app.commentNodes.Clear();
    MarkChanged(0);
}

void SGridFrame::SetCommentFromECH(int kind, int replace, NodeRef node, std::string_view value) {
    if (node == kNoNode)
        return;
    if (!value.empty()) {
        const TextSlot slot = SlotOf(app, kind);
        SMoveNode& n = Node(node);
        std::string text;
        if ((n.*slot.has)() && replace == 0)
            if (std::string* old = slot.index.FindFirst(node)) {
                text = std::move(*old); // dropped below: taken over, not copied
                text += kTextSeparator;
            }
        if ((n.*slot.has)())
            DropTexts(slot.index, node);

        // The value ends at the first "]" that no backslash escapes, or with the text.
        for (std::size_t i = 0; i < value.size(); ++i) {
            char c = value[i];
            if (c == ']')
                break;
            if (c == '\\') {
                if (++i == value.size())
                    break;
                text += EscapedByte(value, i);
                continue;
            }
            if (c == '\r')
                continue;
            if (c == '\n')
                text += '\r';
            text += c;
        }
        (n.*slot.setHas)(true);
        slot.index.Insert(node, std::make_unique<std::string>(std::move(text)));
    }
    app.commentNodes.Clear();
    MarkChanged(0);
}

void SGridFrame::StoreBadPGNText(NodeRef node, std::string_view text, int limit) {
    if (node == kNoNode)
        return;
    if (!text.empty() && limit > 0) {
        // The text lies in the loaded file's text, which unchanged games are saved from: it is
        // cleaned in a copy.
        std::string_view taken = text.substr(0, static_cast<std::size_t>(limit));
        taken = taken.substr(0, taken.find('\0'));
        std::string cleaned;
        for (char c : taken) {
            if (c == '\r')
                continue;
            if (c == '\t' || c == '\n')
                c = ' ';
            if (c == ' ' && (cleaned.empty() || cleaned.back() == ' '))
                continue;
            cleaned += c;
        }
        while (!cleaned.empty() && cleaned.back() == ' ')
            cleaned.pop_back();

        SMoveNode& n = Node(node);
        std::string comment;
        if (n.hasComment()) {
            if (std::string* old = app.comments.FindFirst(node)) {
                comment = std::move(*old); // dropped below: taken over, not copied
                comment += "\r\n--\r\n";
            }
            DropTexts(app.comments, node);
        }
        comment += "Varnoth: bad PGN -\r\n\r\n[ " + cleaned + " ]";
        n.setHasComment(true);
        app.comments.Insert(node, std::make_unique<std::string>(std::move(comment)));
    }
    app.commentNodes.Clear();
    MarkChanged(0);
}

} // namespace varnoth
