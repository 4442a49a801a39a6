// game/read_thread_context.h: the context a thread reads games into, apart from the collection's,
// whose message boxes are counted rather than shown.
#pragma once

#include "game/model_context.h"
#include "game/node_slabs.h"
#include "support/ui_services.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace varnoth {

/// The prompts of a reading thread: counted, never shown. A game that raised one is read again
/// on the calling thread, which shows it.
class CountedPrompts final : public UiServices {
  public:
    int MessageBox(std::string_view, std::string_view, unsigned) override {
        ++count;
        return IDOK;
    }
    bool ChoosePromotion(int&) override {
        ++count;
        return false;
    }

    int count = 0;
};

/// A context of one reading thread, with the settings and opening table of the one it reads
/// for. With slabs (shared by every reading thread, so that only one slab at a time is partly
/// carved), its node blocks are carved from them: a thread that reads games in full fills many
/// blocks at once, which the collection keeps.
struct ReadThreadContext {
    ReadThreadContext(const ModelContext& main, std::shared_ptr<NodeSlabs> slabs) : app(ui) {
        app.settings = main.settings;
        app.openings = main.openings;
        if (slabs != nullptr)
            app.pools.UseSlabs(std::move(slabs));
    }
    CountedPrompts ui;
    ModelContext app;
};

/// Moves every node block of from to to (NodePools::AdoptBlocks) with the node details filed
/// under them, each under its node's new name, and every line record, each filed under
/// lineKey(the serial number it is filed under in from) with its nodes renamed. Returns the
/// blocks' new ids, for NodePools::RenameNode.
std::vector<std::uint32_t>
MoveReadNodes(ModelContext& from, ModelContext& to,
              const std::function<std::uint32_t(std::uint32_t)>& lineKey);

} // namespace varnoth
