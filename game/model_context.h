// game/model_context.h: ModelContext, the model's half of the application object: what every
// game of the program shares (the standard start board, and the pools, detail indexes and
// settings as they are added) and the prompts the model raises. The application owns one and
// hands it to the model; each test makes its own.
#pragma once

#include "game/board_codes.h"
#include "support/ui_services.h"

namespace varnoth {

/// The placement of the standard start position.
inline constexpr const char *kStandardStartPlacement =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

class ModelContext {
  public:
    /// ui receives the model's message boxes and prompts; it must outlive the context.
    explicit ModelContext(UiServices &ui);

    ModelContext(const ModelContext &) = delete;
    ModelContext &operator=(const ModelContext &) = delete;

    UiServices &ui;

    /// The standard start position, built once; readers copy it into their work board before
    /// each game.
    Board startBoard;
};

} // namespace varnoth
