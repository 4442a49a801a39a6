// The owner-drawn report list on a real display with 1,000,000 rows against the same list with
// 1,000 rows in the same run, in paired rounds: filling one screen (row count set, the rows in
// view painted) and scrolling and selecting (a row far down chosen, brought into view and painted,
// then a page down). The list is virtual, so neither should cost more with more rows: the ratios
// should stay near 1. Needs a display (scripts/bench.sh runs it under xvfb-run).
#include "bench/display_bench_main.h"
#include "bench/paired_rounds.h"
#include "support/ui/owner_drawn_list.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace varnoth {
namespace {

constexpr long kFewRows = 1'000;
constexpr long kManyRows = 1'000'000;

/// A list whose cell texts are made from the row number when asked, as the program's lists
/// make theirs from their records.
class NumberedList final : public SListCtrl_09 {
  public:
    explicit NumberedList(wxWindow* parent) : SListCtrl_09(parent, wxID_ANY, true) {
        AddColumn({"", 70, ListAlign::Right});
        AddColumn({"Player", 200, ListAlign::Left});
        AddColumn({"Games", 80, ListAlign::Right});
        AddColumn({"Score", 80, ListAlign::Right});
    }
    std::string GetCellText(long row, int column) const override {
        switch (column) {
        case 0:
            return std::to_string(row + 1);
        case 1:
            return "Player " + std::to_string(row * 7919 % 1'000'003);
        case 2:
            return std::to_string(row % 97 + 1);
        default:
            return std::to_string(row % 61) + ".5";
        }
    }
};

/// A list of rows rows in a window of its own, shown, with a picture of its rows' area to
/// paint onto.
struct ShownList {
    explicit ShownList(long rows) : rowCount(rows) {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(20, 20), wxSize(520, 640));
        list = new NumberedList(frame);
        frame->Show();
        list->SetSize(frame->GetClientSize());
        list->SetRowCount(rows);
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
        const wxSize size = list->RowsWindow()->GetClientSize();
        picture = std::make_unique<wxBitmap>(size.x, size.y, 24);
    }
    ~ShownList() { frame->Destroy(); }
    ShownList(const ShownList&) = delete;
    ShownList& operator=(const ShownList&) = delete;

    void PaintScreen() {
        wxMemoryDC dc(*picture);
        list->PaintRows(dc, true);
    }

    /// The row count set afresh and the first screen of rows painted, as a list filled from its
    /// records is.
    void FillOneScreen() {
        list->SetRowCount(0);
        list->SetRowCount(rowCount);
        list->EnsureVisible(0);
        PaintScreen();
    }

    /// Row chosen (the previous one given up), brought into view and painted, then the list one
    /// page further down painted.
    void SelectAndScroll(long row) {
        constexpr long kBits = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        if (selected >= 0)
            list->SetItemState(selected, 0, kBits);
        list->SetItemState(row, kBits, kBits);
        selected = row;
        list->EnsureVisible(row);
        PaintScreen();
        wxRect bounds;
        if (list->GetItemRect(list->GetTopItem(), bounds))
            list->ScrollList(0, bounds.height * list->GetCountPerPage());
        PaintScreen();
    }

    wxFrame* frame = nullptr;
    NumberedList* list = nullptr;
    std::unique_ptr<wxBitmap> picture;
    long rowCount = 0;
    long selected = -1;
};

/// Rows chosen in one run of the select and scroll benchmark.
constexpr int kSteps = 40;

/// Rows spread over the whole list, in an order that jumps back and forth.
std::vector<long> Targets(long rows) {
    std::vector<long> targets;
    for (long i = 0; i < kSteps; ++i)
        targets.push_back((i * 17 % kSteps) * (rows / kSteps) + i);
    return targets;
}

/// Paired rounds of work on the list of many rows (ours) and of few rows (the peer); besides
/// the ratios, reports each side's milliseconds a step (a run of work is steps steps).
template <typename Work>
void Compare(benchmark::State& state, const char* name, int runs, int steps, Work work) {
    ShownList few(kFewRows);
    ShownList many(kManyRows);
    if (many.list->GetItemCount() != kManyRows || many.list->GetCountPerPage() < 10) {
        bench::Fail(state, "the list was not shown with its rows");
        return;
    }
    std::vector<double> fewMs, manyMs;
    const bench::RoundTimes t = bench::PairedRounds(
        state, runs,
        [&] {
            const double start = bench::ProcessCpuSeconds();
            work(few);
            fewMs.push_back((bench::ProcessCpuSeconds() - start) * 1e3 / steps);
        },
        [&] {
            const double start = bench::ProcessCpuSeconds();
            work(many);
            manyMs.push_back((bench::ProcessCpuSeconds() - start) * 1e3 / steps);
        });
    bench::ReportRounds(state, name, "ratio_1000000_to_1000_rows", t);
    bench::Report(state, name, "ms_a_step_at_1000_rows", fewMs);
    bench::Report(state, name, "ms_a_step_at_1000000_rows", manyMs);
}

void FillOneScreen(benchmark::State& state) {
    Compare(state, "fill one screen", 10, 1, [](ShownList& shown) { shown.FillOneScreen(); });
}
BENCHMARK(FillOneScreen)
    ->Iterations(bench::kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ScrollAndSelect(benchmark::State& state) {
    Compare(state, "select, scroll to it, page down", 1, kSteps, [](ShownList& shown) {
        for (const long row : Targets(shown.rowCount))
            shown.SelectAndScroll(row);
    });
}
BENCHMARK(ScrollAndSelect)
    ->Iterations(bench::kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::DisplayBenchMain(argc, argv);
}
