// The owner-drawn report list painting itself on a real display, as a page key makes it: the view
// moved a page and its rows painted through the window's own painting, then the strip of the
// overlay scroll bar repainted frame after frame while the bar fades (the toolkit invalidates that
// strip 60 times a second for about a second). The peer draws the same page's cell texts onto a
// picture with plain text drawing, without measuring or cutting them: about the least that
// showing those rows can cost. Also measured: the page painted again unchanged (as when a window
// uncovers it) and one repaint of the scroll bar's strip, each against the same peer. Needs a
// display (scripts/bench.sh runs it under xvfb-run).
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

constexpr long kRows = 100'000;
/// Frames of the scroll bar's fade after one page key.
constexpr int kFadeFrames = 60;
/// Width of the strip the fading scroll bar invalidates at the right of the rows.
constexpr int kStripWidth = 6;

/// A games list as the collection window shows it: thirteen columns, names and places wide
/// enough that some are cut with an ellipsis, texts made from the row number when asked.
class GamesList final : public SListCtrl_09 {
  public:
    explicit GamesList(wxWindow* parent) : SListCtrl_09(parent, wxID_ANY, true) {
        const int widths[] = {50, 75, 75, 50, 50, 50, 75, 75, 75, 50, 75, 75, 120};
        const char* titles[] = {"",       "White", "Black",  "WR",    "BR",   "ECO",    "Opening",
                                "Result", "Event", "Number", "Place", "Date", "Comment"};
        for (int c = 0; c < 13; ++c) {
            const bool number = c == 3 || c == 4 || c == 9;
            AddColumn({titles[c], widths[c], number ? ListAlign::Right : ListAlign::Left});
        }
    }
    std::string GetCellText(long row, int column) const override {
        static const char* const kResults[] = {"1-0", "0-1", "1/2-1/2", "*"};
        const long n = row * 7919 % 1'000'003;
        switch (column) {
        case 0:
            return std::to_string(row + 1);
        case 1:
            return "Player " + std::to_string(n) + ", Firstname";
        case 2:
            return "Opponent " + std::to_string(n % 5003);
        case 3:
            return std::to_string(2000 + n % 800);
        case 4:
            return std::to_string(2000 + n % 700);
        case 5:
            return std::string(1, static_cast<char>('A' + n % 5)) + std::to_string(10 + n % 90);
        case 6:
            return "Opening line " + std::to_string(n % 300);
        case 7:
            return kResults[n % 4];
        case 8:
            return "Championship " + std::to_string(1950 + n % 70);
        case 9:
            return std::to_string(n % 12 + 1);
        case 10:
            return "City " + std::to_string(n % 400);
        case 11:
            return std::to_string(1950 + n % 70) + ".??.??";
        default:
            return n % 3 == 0 ? "" : "A comment on game " + std::to_string(row + 1);
        }
    }
};

/// The list in a shown window of its own, and a picture the size of its rows for the peer.
struct ShownList {
    ShownList() {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(20, 20), wxSize(860, 560));
        list = new GamesList(frame);
        frame->Show();
        list->SetSize(frame->GetClientSize());
        list->SetRowCount(kRows);
        list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
        const wxSize size = list->RowsWindow()->GetClientSize();
        picture = std::make_unique<wxBitmap>(size.x, size.y, 24);
    }
    ~ShownList() { frame->Destroy(); }
    ShownList(const ShownList&) = delete;
    ShownList& operator=(const ShownList&) = delete;

    int RowHeight() {
        wxRect bounds;
        return list->GetItemRect(list->GetTopItem(), bounds) ? bounds.height : 0;
    }

    /// The view moved a page down (back to the top near the end) and painted at once.
    void PageDown() {
        const long top = list->GetTopItem();
        const int page = list->GetCountPerPage();
        list->ScrollList(0, (top + 2 * page < kRows ? page : -top) * RowHeight());
        list->RowsWindow()->Update();
    }

    /// The rows' window invalidated and painted at once, all of it or the strip at its right.
    void Repaint(bool strip) {
        wxWindow* rows = list->RowsWindow();
        const wxSize size = rows->GetClientSize();
        const wxRect area = strip ? wxRect(size.x - kStripWidth, 0, kStripWidth, size.y)
                                  : wxRect(wxPoint(0, 0), size);
        rows->RefreshRect(area, false);
        rows->Update();
    }

    /// The peer: the cell texts of the rows in view drawn where their cells start, unmeasured.
    void DrawTextsPlainly() {
        wxMemoryDC dc(*picture);
        dc.SetFont(list->GetFont());
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const std::vector<ListColumn> columns = list->Columns();
        const long top = list->GetTopItem();
        const int height = RowHeight();
        const long end = std::min<long>(kRows, top + list->GetCountPerPage() + 1);
        for (long row = top; row < end; ++row) {
            int x = 0;
            const int y = static_cast<int>(row - top) * height;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const std::string text = list->GetCellText(row, static_cast<int>(c));
                if (!text.empty())
                    dc.DrawText(wxString::FromUTF8(text), x + 8, y);
                x += columns[c].width;
            }
        }
    }

    wxFrame* frame = nullptr;
    GamesList* list = nullptr;
    std::unique_ptr<wxBitmap> picture;
};

/// Paired rounds of ours against the peer's plain drawing of the page in view.
template <typename Work>
void Compare(benchmark::State& state, const char* name, int runs, Work work) {
    ShownList shown;
    if (shown.list->GetCountPerPage() < 10 || shown.RowHeight() <= 0) {
        bench::Fail(state, "the list was not shown with its rows");
        return;
    }
    const bench::RoundTimes t = bench::PairedRounds(
        state, runs, [&] { shown.DrawTextsPlainly(); }, [&] { work(shown); });
    bench::ReportRounds(state, name, "ratio_to_plain_text_drawing", t);
}

void PageKey(benchmark::State& state) {
    Compare(state, "page key: new page, bar fading", 4, [](ShownList& shown) {
        shown.PageDown();
        for (int frame = 0; frame < kFadeFrames; ++frame)
            shown.Repaint(true);
    });
}
BENCHMARK(PageKey)->Iterations(bench::kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

void NewPage(benchmark::State& state) {
    Compare(state, "new page painted", 10, [](ShownList& shown) { shown.PageDown(); });
}
BENCHMARK(NewPage)->Iterations(bench::kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

void SamePageAgain(benchmark::State& state) {
    Compare(state, "same page painted again", 10, [](ShownList& shown) { shown.Repaint(false); });
}
BENCHMARK(SamePageAgain)
    ->Iterations(bench::kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ScrollBarStrip(benchmark::State& state) {
    Compare(state, "scroll bar strip painted", 10, [](ShownList& shown) { shown.Repaint(true); });
}
BENCHMARK(ScrollBarStrip)
    ->Iterations(bench::kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::DisplayBenchMain(argc, argv);
}
